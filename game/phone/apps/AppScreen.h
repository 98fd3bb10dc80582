#pragma once
// The base of a phone app's screen: it builds the app once inside a modal frame (the phone's
// card), and handles opening, closing, the clock's pause, Escape and the registration as an
// open window, so that an app only says what it shows.
//
// An app derives from it, builds its contents in Build (called once, with the card to put them
// on) and brings them up to date with the life in Show (called on every opening, with the
// scene's session, or null on a screen without one). The session's Run changes the life.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UiParent.h"

namespace kv {

class LifeGameSession;
class WindowFrame;

class AppScreen : public engine::Component {
public:
    // The phone's screen: a card of the size a phone in landscape shows.
    static constexpr engine::Vec2 PhoneSize{1180, 700};

    // Builds the app's frame named `name` over `parent` and its contents; hidden until Open.
    void Install(std::string name, UiParent parent, const engine::SpritePtr& corners,
                 engine::Vec2 size = PhoneSize);

    void Open();
    void Close();
    bool IsOpen() const;
    // The frame's object (null before Install).
    engine::GameObject* Window() const;

    void OnDestroy() override;

protected:
    virtual void Build(engine::RectTransform& card, const engine::SpritePtr& corners) = 0;
    virtual void Show(LifeGameSession* session) = 0;
    // After the screen closed, however it was closed.
    virtual void Closed() {}

    LifeGameSession* Session() const;

private:
    engine::Ref<WindowFrame> frame_;
};

}  // namespace kv

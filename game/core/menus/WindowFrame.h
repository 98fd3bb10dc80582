#pragma once
// The skeleton every modal window repeats, kept in one place: a dimmed backdrop over the screen
// with a centred card, the clock's pause while it is open, Escape closing it the way its own
// close button does, and its registration as an open window with the scene's session (so that
// the life stands still and the street ignores taps). The window's own contents go on Card().
//
// The frame lives on the window object: opening shows it, closing hides it, and whatever hides
// it (a scene change, the window's owner) gives the pause and the registration back.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/core/ui/UiParent.h"

namespace kv {

class LifeGameSession;

class WindowFrame final : public engine::Component, public ModalWindowSource {
public:
    // A hidden modal window `name` over `parent` (a screen's safe area) with a card of `size`.
    static WindowFrame& Modal(std::string name, UiParent parent, engine::Vec2 size,
                              const engine::SpritePtr& corners);

    // Runs after the window closed, however it was closed (its button, Escape, Close()).
    std::function<void()> onClosed;
    // Off for a window that leaves the clock running (one that only shows the time passing).
    bool pausesClock = true;

    void Open();
    void Close();
    bool IsOpen() const;
    engine::RectTransform& Card() const { return *card_.get(); }

    bool ModalWindowOpen() const override { return IsOpen(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Release(); }

private:
    // Takes the pause and the registration; both are given back by Release.
    void Hold();
    void Release();

    engine::Ref<engine::RectTransform> card_;
    engine::Ref<LifeGameSession> session_;
    bool holding_ = false;
};

}  // namespace kv

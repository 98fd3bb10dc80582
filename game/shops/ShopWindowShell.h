#pragma once
// The frame the shop windows build the same way: a canvas of their own, the dimmed modal window
// with its card sliding in, the title at the card's top and the "✕" at its corner, shown and
// hidden the same way. The window puts its own contents on Card() and keeps its rules; where its
// frame stands is one Layout row.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/ConversationPanelMotion.h"

namespace kv {

class ShopWindowShell {
public:
    struct Layout {
        const char* window;  // the modal window's object (one of the modal backdrop names)
        engine::Vec2 card;
        const char* titleName;  // the title's object and its first text
        const char* title;
        engine::Vec2 titleAt, titleSize;
        engine::Vec2 closeAt;  // the close button's centre on the card
    };

    // The root of a new canvas `name` drawn over the street; `corners` gets the rounded sprite
    // the window's boxes share.
    static engine::GameObject& Canvas(std::string name, engine::SpritePtr& corners);

    // Builds the hidden-ready frame in `root`'s safe area; `close` runs on the close button.
    void Build(engine::GameObject& root, const Layout& layout, const engine::SpritePtr& corners,
               std::function<void()> close);

    // Shows the window (noted as opened, so that hiding it plays the close sound), lets `fill`
    // bring the contents up to date, then slides the card in from the filled card.
    void Show(const std::function<void()>& fill = {});
    // Stops the slide and hides the window, with its sound when it was open.
    void Hide();
    bool IsOpen() const { return window_ && window_->activeSelf(); }
    bool IsAnimating() const { return motion_ && motion_->IsAnimating(); }

    engine::GameObject* Window() const { return window_.get(); }
    engine::RectTransform* Card() const { return card_.get(); }
    engine::Text* Title() const { return title_.get(); }
    engine::Button* Close() const { return close_.get(); }

private:
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::RectTransform> card_;
    engine::Ref<ConversationPanelMotion> motion_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Button> close_;
};

}  // namespace kv

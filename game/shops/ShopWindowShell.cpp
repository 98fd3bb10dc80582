#include "game/shops/ShopWindowShell.h"

#include <utility>

#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;

// Above the street and the HUD, below the conversation panel.
constexpr int CanvasOrder = 30;

}  // namespace

engine::GameObject& ShopWindowShell::Canvas(std::string name, engine::SpritePtr& corners) {
    engine::TexturePtr texture;
    corners = PhoneScreen::CreateRoundedSprite(texture);
    engine::RectTransform& safe = Kit::Screen(std::move(name), CanvasOrder);
    return *safe.gameObject().parent();
}

void ShopWindowShell::Build(engine::GameObject& root, const Layout& layout,
                            const engine::SpritePtr& corners, std::function<void()> close) {
    engine::RectTransform& safe =
        *root.FindChild("Safe Area")->GetComponent<engine::RectTransform>();
    engine::RectTransform& modal = Kit::ModalWindow(layout.window, safe, layout.card, corners);
    window_ = &modal.gameObject();
    card_ = modal.gameObject().FindChild("Card")->GetComponent<engine::RectTransform>();
    motion_ = &card_->gameObject().AddComponent<ConversationPanelMotion>();
    title_ = &Kit::Label(layout.titleName, *card_, layout.title, 40, Kit::Gold, layout.titleAt,
                         layout.titleSize, engine::TextAnchor::MiddleLeft, true);
    close_ = &Kit::TextButton("Close", *card_, "\u2715", layout.closeAt, {76, 76}, corners,
                              Kit::SecondaryColor, std::move(close), 34);
}

void ShopWindowShell::Show(const std::function<void()>& fill) {
    engine::GameObject* window = window_.get();
    if (window == nullptr)
        return;
    // Opened through the window sounds alone: a window already active would open unheard.
    SpeechBubbleSfx::ShowUI(window);
    if (fill)
        fill();
    if (motion_ && card_)
        motion_->Show(*card_);
}

void ShopWindowShell::Hide() {
    if (motion_)
        motion_->ResetMotion();
    // Hides it whether or not it is shown, and forgets that it was opened either way.
    SpeechBubbleSfx::HideUI(window_.get());
}

}  // namespace kv

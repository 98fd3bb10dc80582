/*
 * One modal card with two pages: a discovery with save and read buttons, and a hint with the close
 * button alone. The constructor builds the widgets once and hides them; ShowDiscovery and ShowPage
 * set the return flag and let SetPage swap texts and buttons. The close button and Escape both
 * lead to Back, which returns to the discovery or calls the owner's handler. Back does not hide
 * the card itself, so that is left to whoever calls Hide.
 */
#include "game/room/book/KeramatBookPanel.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/room/book/KeramatBook.h"

namespace kv {
namespace {

using engine::RectTransform;
using engine::Vec2;

constexpr float kButtonY = -148.0f;
// Mirrors the save button at -213, with the read button at 0. Buttons 190 wide at this spacing
// leave gaps of 23.
constexpr float kCloseX = 213.0f;
constexpr Vec2 kButtonSize{190, 58};

}  // namespace

// Takes the size before the position, while PhoneScreen::Centered wants them the other way round.
RectTransform& KeramatBookPanel::MakeRect(RectTransform& parent, const std::string& name, Vec2 size,
                                          Vec2 position) {
    return PhoneScreen::Centered(name, parent, position, size);
}

// The caption also names the enclosing object, and the text lets clicks through.
engine::Text& KeramatBookPanel::MakeText(RectTransform& parent, const std::string& caption,
                                         Vec2 size, Vec2 position, int fontSize,
                                         engine::Color color) {
    RectTransform& rect = MakeRect(parent, caption, size, position);
    engine::Text& text = PhoneScreen::Label("Label", rect, caption, fontSize, color, 0, 0, size.x,
                                            size.y, engine::TextAnchor::MiddleCenter, true);
    text.raycastTarget = false;
    return text;
}

// The caption also names the button's object. Its text child is called "Label", the name by which
// the constructor finds the close button's caption.
engine::Button& KeramatBookPanel::MakeButton(RectTransform& parent, const std::string& caption,
                                             Vec2 size, Vec2 position, Handler click) {
    RectTransform& rect = MakeRect(parent, caption, size, position);
    engine::TexturePtr texture;
    engine::Button& button = PhoneScreen::MakeButton(
        rect, PhoneScreen::CreateRoundedSprite(texture), ButtonColor, std::move(click));
    // The caption sits a little low and inside the rounded ends, as printed on a tab.
    PhoneScreen::Label("Label", rect, caption, 24, Paper, 6, 6, size.x - 12, size.y,
                       engine::TextAnchor::MiddleCenter, true);
    return button;
}

// The save and read handlers go straight to their buttons; only closing passes through Back. The
// close button and Escape capture this panel's address, so it must stay where it is while they
// exist.
KeramatBookPanel::KeramatBookPanel(RectTransform& parent, Handler onSave, Handler onRead,
                                   Handler closeHandler)
    : onClose(std::move(closeHandler)) {
    RectTransform& back = PhoneScreen::Stretch(OverlayName, parent);
    auto& shade = back.gameObject().AddComponent<engine::Image>();
    shade.color = {0, 0, 0, 0.65f};
    shade.raycastTarget = true;
    overlay = &back.gameObject();
    engine::TexturePtr texture;
    RectTransform& card = MakeRect(back, "Book Card", {730, 420}, {0, 0});
    auto& paper = card.gameObject().AddComponent<engine::Image>();
    paper.color = Paper;
    paper.sprite = PhoneScreen::CreateRoundedSprite(texture);
    paper.type = engine::ImageType::Sliced;
    paper.raycastTarget = true;
    heading = &MenuWindowKit::Label("Heading", card, Title, 36, Ink, {0, 153}, {660, 52},
                                    engine::TextAnchor::MiddleCenter, true);
    MenuWindowKit::Picture("Book Icon", card, KeramatBook::Icon(), {-248, 17}, {118, 125});
    body = &MenuWindowKit::Label("Body", card, "", 27, Ink, {70, 10}, {470, 218},
                                 engine::TextAnchor::MiddleLeft);
    save = &MakeButton(card, "Simpan Buku", kButtonSize, {-213, kButtonY}, std::move(onSave));
    read = &MakeButton(card, "Baca Buku", kButtonSize, {0, kButtonY}, std::move(onRead));
    close = &MakeButton(card, "Tutup", kButtonSize, {kCloseX, kButtonY}, [this] { Back(); });
    // Kept because SetPage rewrites this caption for each page.
    closeCaption = close->gameObject().FindChild("Label")->GetComponent<engine::Text>();
    EscapeCloses::Attach(back.gameObject(), [this] { Back(); });
    overlay->SetActive(false);
}

void KeramatBookPanel::SetPage(const char* message, const char* closeLabel, bool discovery) {
    heading->text = Title;
    body->text = message;
    discovery_ = discovery;
    save->gameObject().SetActive(discovery);
    read->gameObject().SetActive(discovery);
    closeCaption->text = closeLabel;
    auto* rect = close->gameObject().GetComponent<RectTransform>();
    // Alone on the hint page the close button moves to the middle; on the discovery page it
    // returns to the right end of the row.
    rect->SetAnchoredPosition({discovery ? kCloseX : 0.0f, kButtonY});
    overlay->transform().SetAsLastSibling();
    SpeechBubbleSfx::ShowUI(overlay.get());
}

void KeramatBookPanel::ShowDiscovery() {
    // Cleared so that Back closes from here instead of showing this same page again.
    canReturnToDiscovery_ = false;
    SetPage(DiscoveryText, "Tutup", true);
}

void KeramatBookPanel::ShowPage(bool fromRoad) {
    // Coming from the road, Back leads to the discovery and the button says "Kembali"; otherwise
    // it closes and says "Tutup".
    canReturnToDiscovery_ = fromRoad;
    SetPage(HintText, fromRoad ? "Kembali" : "Tutup", false);
}

void KeramatBookPanel::ShowSaveError() {
    // Replaces the body text only. The buttons and the return flag stay, so on the discovery page
    // saving can be tried again.
    body->text = SaveError;
}

void KeramatBookPanel::Back() {
    // ShowDiscovery clears the flag, so from a hint opened on the road the first press goes back
    // and the second closes.
    if (canReturnToDiscovery_) {
        ShowDiscovery();
        return;
    }
    if (onClose)
        onClose();
}

void KeramatBookPanel::Hide() {
    // Asked before the overlay is switched off, so HideUI is skipped for a panel that is already
    // hidden.
    if (IsOpen())
        SpeechBubbleSfx::HideUI(overlay.get());
    if (overlay)
        overlay->SetActive(false);
}

}  // namespace kv

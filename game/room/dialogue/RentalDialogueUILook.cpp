// The panel's look: a warm dark card along the bottom of the screen, the player's face on its
// left and the other party's on its right, both standing out over the card's top edge, the
// speaker's name in gold over the line, a large Next button and a round close button; the
// choices stack as wide buttons over the middle of the screen, easy to hit with a thumb.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kFooter{0.13f, 0.10f, 0.08f, 0.96f};
constexpr Color kFrame{0.29f, 0.21f, 0.14f, 1.0f};
constexpr Color kFrameInk{0.98f, 0.86f, 0.62f, 1.0f};
constexpr Color kNext{0.84f, 0.52f, 0.16f, 1.0f};
constexpr Color kChoice{0.20f, 0.27f, 0.25f, 0.98f};
constexpr Color kClose{0.36f, 0.24f, 0.18f, 1.0f};
constexpr int kOrder = 26;

engine::Image& Portrait(const char* name, engine::RectTransform& footer, float x,
                        const engine::SpritePtr& corners) {
    // A round-cornered frame sits on the card; the face stands on the frame's lower edge.
    Kit::Card(std::string(name) + " Frame", footer, {x, 0}, {230, 230}, corners, kFrame);
    engine::Image& face = Kit::Picture(name, footer, engine::SpritePtr(), {x, 60}, {250, 250});
    face.preserveAspect = true;
    face.raycastTarget = false;
    return face;
}

}  // namespace

RentalDialogueUI& RentalDialogueUI::Install(engine::GameObject& owner) {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    engine::RectTransform& safe = Kit::Screen("Conversation UI", kOrder);

    Widgets w;
    engine::RectTransform& window = PhoneScreen::Stretch("Conversation", safe);
    w.window = &window.gameObject();

    // Standing on the screen's bottom edge, and shrunk on a narrow screen so both portraits stay
    // in view.
    engine::RectTransform& footer = Kit::Rect("Footer", window, {0, -435}, {1520, 270});
    footer.SetPivot({0.5f, 0.0f});
    footer.gameObject().AddComponent<UIPanelSafeFit>();
    engine::Image& card = Kit::Card("Card", footer, {0, 0}, {1520, 270}, corners, kFooter);
    card.raycastTarget = true;  // taps on the card never reach the street behind it
    Kit::Card("Edge", footer, {0, 131}, {1380, 6}, corners, kFrameInk);

    w.footer = &footer;
    w.playerPortrait = &Portrait("Player Portrait", footer, -615, corners);
    w.motherPortrait = &Portrait("Other Portrait", footer, 615, corners);
    w.speaker = &Kit::Label("Speaker", footer, "", 34, Kit::Gold, {-60, 92}, {900, 52},
                            TextAnchor::MiddleLeft, true);
    w.dialogue =
        &Kit::Label("Line", footer, "", 34, Kit::Ink, {-60, -4}, {900, 136}, TextAnchor::UpperLeft);
    w.dialogue->raycastTarget = true;

    engine::Button& next = Kit::TextButton("Next", footer, DefaultNextCaption, {300, -92},
                                           {250, 72}, corners, kNext, {}, 32);
    w.next = &next;
    w.nextLabel = next.gameObject().FindChild("Label")->GetComponent<engine::Text>();
    engine::Button& close =
        Kit::TextButton("Close", footer, "\u00D7", {445, 92}, {72, 72}, corners, kClose, {}, 44);
    w.close = &close;

    engine::RectTransform& choices = Kit::Rect("Choices", window, {0, 0}, {720, 290});
    w.choiceParent = &choices;
    for (int i = 0; i < ChoiceCount; ++i) {
        engine::Button& b = Kit::TextButton("Choice " + std::to_string(i + 1), choices, "",
                                            {0, 96.0f - 96.0f * static_cast<float>(i)}, {700, 80},
                                            corners, kChoice, {}, 32);
        w.choices[i] = &b;
        w.choiceLabels[i] = b.gameObject().FindChild("Label")->GetComponent<engine::Text>();
        w.choiceLabels[i]->alignment = TextAnchor::MiddleLeft;
    }

    auto& ui = owner.AddComponent<RentalDialogueUI>();
    ui.Bind(w);
    ui.cornerTexture_ = texture;
    if (engine::Resources::HasLoader<engine::Sprite>()) {
        ui.SetLandladyPortrait(KeeperPortrait(engine::LoadSprite("world/keepers/BuRatna")));
        ui.SetPlayerPortrait(engine::Resources::Load<engine::Sprite>("ui/hud/Portrait"));
    }
    return ui;
}

}  // namespace kv

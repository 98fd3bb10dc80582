/*
 * Builds the main menu as a tree of UI objects and hands the finished widgets to one controller.
 * Build makes the screen first, then the backdrop, the buttons, the death list and the three
 * windows, and in the last step passes pointers to these parts to MainMenuController::Configure.
 * Each window has its own helper, which returns its widgets in a small struct. The order of
 * creation matters, because a later sibling draws over an earlier one. The helpers share one
 * rounded sprite for cards and buttons.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/menus/DeathHistoryView.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv {

namespace {

using engine::Button;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using Kit = MenuWindowKit;

// At 62 high and 71 apart, neighbouring buttons keep a gap of 9 units.
constexpr Vec2 kMenuButton{440, 62};
// Centre of the left column. The title, 720 wide, ends at -400 + 360 = -40, and the death list's
// card starts at 370 - 350 = 20, so the two do not meet.
constexpr float kMenuX = -400;
constexpr float kMenuSpacing = 71;  // the leaderboard's button is copied this far below Settings

// Pointers into the scene tree, which owns the objects. The helper fills the struct by position,
// so its return list must keep this order: start and cancel have the same type and would compile
// when swapped.
struct NicknameParts {
    engine::GameObject* window;
    engine::InputField* input;
    engine::Text* error;
    Button* start;
    Button* cancel;
};

// Filled by position as well; swapping replace and keep would turn the cancel button into the one
// that confirms.
struct OverwriteParts {
    engine::GameObject* window;
    Button* replace;
    Button* keep;
};

// Each slider is paired with the text for its value. Both texts are created empty, and nothing in
// the builder writes to them.
struct SettingsParts {
    engine::GameObject* window;
    engine::Slider* effects;
    engine::Text* effectsValue;
    engine::Slider* music;
    engine::Text* musicValue;
    Button* close;
};

// Hangs from the canvas and not from the safe area, so the colour and the skyline reach the
// screen's real edges. Neither image is a raycast target, which keeps touches for the controls.
void Backdrop(engine::GameObject& canvas) {
    RectTransform& sky = PhoneScreen::Stretch("Background", canvas);
    auto& fill = sky.gameObject().AddComponent<engine::Image>();
    fill.color = {0.07f, 0.12f, 0.12f, 1};
    fill.raycastTarget = false;
    // The outskirts at dusk along the bottom edge, as wide as the screen.
    RectTransform& skyline = PhoneScreen::Stretch("Skyline", canvas);
    // Both anchors lie on the bottom edge and span its width, so the offsets below give a band 330
    // units high that widens with the screen.
    skyline.SetAnchors({0, 0}, {1, 0});
    skyline.SetPivot({0.5f, 0});
    skyline.SetOffsetMin({0, 0});
    skyline.SetOffsetMax({0, 330});
    auto& art = skyline.gameObject().AddComponent<engine::Image>();
    art.sprite = engine::Resources::Load<engine::Sprite>("ui/menu/Skyline");
    // An image without a sprite would show as a plain block of its colour, so a missing picture
    // makes the band transparent.
    art.color = art.sprite ? engine::Color::White() : engine::Color::Clear();
    art.raycastTarget = false;
}

NicknameParts NicknameWindow(RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = Kit::ModalWindow("Nickname Window", safe, {780, 440}, corners);
    // The widgets go on this child, not on the window itself, so the name must match the one
    // ModalWindow gives its card.
    auto* card = window.gameObject().FindChild("Card");
    Kit::Label("Title", *card, "Nama karakter", 40, Kit::Gold, {0, 160}, {700, 56},
               TextAnchor::MiddleCenter, true);
    Kit::Label("Hint", *card, "Nama ini tampil di HUD dan di riwayat kematian.", 26, Kit::Muted,
               {0, 108}, {700, 36});
    engine::InputField& input =
        Kit::TextInput("Nickname", *card, "Nama panggilan", {0, 32}, {660, 78}, corners);
    // Empty until there is something to report. It takes -60 to -20, between the input's lower
    // edge at -7 and the buttons' upper edge at -105, so a message moves nothing.
    engine::Text& error =
        Kit::Label("Nickname Error", *card, "", 26, Kit::ErrorColor, {0, -40}, {700, 40});
    Button& start = Kit::TextButton("Start", *card, "Mulai", {150, -140}, {280, 70}, corners,
                                    Kit::PrimaryColor);
    Button& cancel = Kit::TextButton("Cancel", *card, "Batal", {-150, -140}, {280, 70}, corners,
                                     Kit::SecondaryColor);
    return {&window.gameObject(), &input, &error, &start, &cancel};
}

OverwriteParts OverwriteWindow(RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = Kit::ModalWindow("Overwrite Window", safe, {780, 420}, corners);
    auto* card = window.gameObject().FindChild("Card");
    Kit::Label("Title", *card, "Ganti karakter tersimpan?", 40, Kit::Gold, {0, 140}, {700, 56},
               TextAnchor::MiddleCenter, true);
    Kit::Label("Message", *card,
               "Permainan baru menggantikan karakter yang tersimpan. Riwayat kematian tetap "
               "disimpan.",
               28, Kit::Ink, {0, 30}, {680, 130});
    // The button that gives up the saved character has the danger colour, and the one that backs
    // out the secondary colour.
    Button& replace = Kit::TextButton("Replace", *card, "Ganti", {150, -130}, {280, 70}, corners,
                                      Kit::DangerColor);
    Button& keep = Kit::TextButton("Keep", *card, "Batal", {-150, -130}, {280, 70}, corners,
                                   Kit::SecondaryColor);
    return {&window.gameObject(), &replace, &keep};
}

// Both rows use the same three columns: caption from -350 to -150, slider from -130 to 210, value
// from 235 to 345. They stay inside the card, which reaches 390 to either side.
SettingsParts SettingsWindow(RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = Kit::ModalWindow("Settings Window", safe, {780, 460}, corners);
    auto* card = window.gameObject().FindChild("Card");
    Kit::Label("Title", *card, "Pengaturan", 40, Kit::Gold, {0, 170}, {700, 56},
               TextAnchor::MiddleCenter, true);
    Kit::Label("Effects Caption", *card, "Efek suara", 30, Kit::Ink, {-250, 80}, {200, 44},
               TextAnchor::MiddleLeft);
    engine::Slider& effects = Kit::VolumeSlider("Effects", *card, {40, 80}, {340, 44}, corners);
    engine::Text& effectsValue = Kit::Label("Effects Value", *card, "", 30, Kit::Gold, {290, 80},
                                            {110, 44}, TextAnchor::MiddleRight);
    Kit::Label("Music Caption", *card, "Musik", 30, Kit::Ink, {-250, -10}, {200, 44},
               TextAnchor::MiddleLeft);
    engine::Slider& music = Kit::VolumeSlider("Music", *card, {40, -10}, {340, 44}, corners);
    engine::Text& musicValue = Kit::Label("Music Value", *card, "", 30, Kit::Gold, {290, -10},
                                          {110, 44}, TextAnchor::MiddleRight);
    Button& close =
        Kit::TextButton("Close", *card, "Tutup", {0, -150}, {300, 70}, corners, Kit::PrimaryColor);
    return {&window.gameObject(), &effects, &effectsValue, &music, &musicValue, &close};
}

// The nesting is card, masked view, content, rows. The content is what the scroll view moves, and
// a single text under it shows the entries.
void DeathList(RectTransform& safe, const engine::SpritePtr& corners) {
    engine::Image& panel = Kit::Card("Death History", safe, {370, -30}, {700, 700}, corners);
    Kit::Label("Heading", panel.gameObject(), "Riwayat kematian", 36, Kit::Gold, {0, 300},
               {620, 50}, TextAnchor::MiddleLeft, true);
    RectTransform& view = Kit::Rect("Scroll View", panel.gameObject(), {0, -36}, {640, 590});
    // Invisible, but still a raycast target, unlike the text below: a drag that starts anywhere in
    // the list reaches the scroll view.
    auto& viewImage = view.gameObject().AddComponent<engine::Image>();
    viewImage.color = engine::Color::Clear();
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = PhoneScreen::Box("Entries", view, 0, 0, 640, 530);
    // Stretched along the view's top edge. With a width delta of 0 it is as wide as the view, and
    // only the height is its own.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetSizeDelta({0, DeathHistoryView::MinimumHeight});
    // The entries in view only; the list places this text where they fall in the content.
    RectTransform& rows = PhoneScreen::Box("Rows", content, 0, 0, 640, 530);
    rows.SetAnchors({0, 1}, {1, 1});
    rows.SetSizeDelta({0, DeathHistoryView::MinimumHeight});
    auto& text = rows.gameObject().AddComponent<engine::Text>();
    text.fontSize = 27;
    text.color = Kit::Ink;
    text.alignment = TextAnchor::UpperLeft;
    text.raycastTarget = false;
    // Every entry keeps its five lines, so that the list can tell where each one lies; a line
    // too long for the panel is clipped by the scroll view.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    scroll.content.Reset(&content);
    auto& list = panel.gameObject().AddComponent<DeathHistoryView>();
    list.Configure(&text);
}

}  // namespace

// The picture paths named in this file all start with this folder; a picture loaded from elsewhere
// needs its folder added here.
std::vector<std::string> MainMenuScene::PictureFolders() {
    return {"ui/menu"};
}

void MainMenuScene::Build(engine::Scene& /*scene*/) {
    engine::TexturePtr cornerTexture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(cornerTexture);

    RectTransform& safe = Kit::Screen("Main Menu", 0);
    // Screen returns the safe area; its parent is the canvas, which carries the backdrop and the
    // controller.
    engine::GameObject& root = *safe.gameObject().parent();
    Backdrop(root);
    // The backdrop was created after the safe area and would draw over it; moving the safe area to
    // the end puts the menu in front.
    safe.SetAsLastSibling();

    Kit::Label("Title", safe, "KALVANOR", 104, Kit::Gold, {kMenuX, 300}, {720, 130},
               TextAnchor::MiddleCenter, true);
    // The buttons sit at 106.5, 35.5 and -35.5. The next step down, -106.5, stays free for the
    // leaderboard's copy, and with it the four are centred on this box.
    RectTransform& menu = Kit::Rect("Menu", safe, {kMenuX, -10}, {kMenuButton.x, 300});
    Button& resume = Kit::TextButton("CONTINUE", menu, "Lanjutkan", {0, 1.5f * kMenuSpacing},
                                     kMenuButton, corners, Kit::PrimaryColor, {}, 32);
    // Light text on the warm orange does not read: the caption is dark, as on the room's button.
    resume.gameObject().FindChild("Label")->GetComponent<engine::Text>()->color = {0.23f, 0.115f,
                                                                                   0.05f, 1.0f};
    Button& newGame = Kit::TextButton("NEW GAME", menu, "Mulai Baru", {0, 0.5f * kMenuSpacing},
                                      kMenuButton, corners, Kit::SecondaryColor, {}, 32);
    Button& settings = Kit::TextButton("SETTINGS", menu, "Pengaturan", {0, -0.5f * kMenuSpacing},
                                       kMenuButton, corners, Kit::SecondaryColor, {}, 32);
    engine::Text& menuError =
        Kit::Label("Menu Error", safe, "", 26, Kit::ErrorColor, {kMenuX, -250}, {660, 70});

    RectTransform& gearRect = Kit::Rect("Gear", safe, {-60, -60}, {84, 84});
    // Anchored to the top right corner, the offset of -60 counts from there: half of 84 is 42,
    // which leaves a margin of 18 units.
    gearRect.SetAnchors({1, 1}, {1, 1});
    Button& gear = PhoneScreen::MakeButton(gearRect, corners, Kit::SecondaryColor, {});
    Kit::Picture("Icon", gearRect, "ui/menu/Gear", {0, 0}, {56, 56});

    DeathList(safe, corners);
    // The windows come after the buttons and the death list, so that an open one covers them.
    const NicknameParts name = NicknameWindow(safe, corners);
    const OverwriteParts overwrite = OverwriteWindow(safe, corners);
    const SettingsParts audio = SettingsWindow(safe, corners);

    auto& controller = root.AddComponent<MainMenuController>();
    // The public fields are set ahead of Configure, so they already hold their values while it
    // runs.
    controller.leaderboardTrophy = engine::Resources::Load<engine::Sprite>("ui/menu/Trophy");
    controller.leaderboardNotebook = engine::Resources::Load<engine::Sprite>("ui/menu/Notebook");
    controller.weeklyLeaderboardId = "kalvanor_pejuang_mingguan";
    controller.showLeaderboardMoneyBreakdown = true;
    // Matched by position, with newGame before resume although the screen shows them the other way
    // round. Many neighbours share a type, so the compiler does not catch a swap.
    controller.Configure(&newGame, &resume, &settings, &gear, name.window, name.input, name.error,
                         name.start, name.cancel, overwrite.window, overwrite.replace,
                         overwrite.keep, audio.window, audio.effects, audio.effectsValue,
                         audio.music, audio.musicValue, audio.close, &menuError);
}

}  // namespace kv

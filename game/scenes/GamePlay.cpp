/*
 * Assembles a playable scene: the session object with its controllers, the day-night shade and the
 * touch HUD. Build puts the outskirts' street under them and BuildWithoutStreet leaves it out;
 * both end in BuildHud as a deferred build step. BuildHud passes one temporary Hud record through
 * the builders, which store in it the widgets the controllers will need, and then hands those to
 * the session, the vitals and the overlay. The controllers therefore have to exist before the HUD,
 * and with a street the player does too, since the stick and the smoking button are tied to him.
 */
#include "game/scenes/GamePlay.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/hud/DayNightOverlay.h"
#include "game/core/hud/GameplaySoundscape.h"
#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/hud/SaveNoticePlacement.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/settings/GameplaySettingsUI.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/controls/HorizontalJoystick.h"
#include "game/player/controls/SprintToggle.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/scenes/street/OutskirtsStreet.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

// The HUD's palette: dark green-black panels (the title label's colour), warm light ink.
constexpr Color kPanel{0.08f, 0.11f, 0.105f, 0.86f};
constexpr Color kInk{1.0f, 0.92f, 0.78f, 1.0f};
constexpr Color kMuted{0.74f, 0.78f, 0.72f, 1.0f};
constexpr Color kGold{0.95f, 0.75f, 0.30f, 1.0f};
constexpr Color kTrack{0.02f, 0.04f, 0.04f, 0.9f};
// Used for the first tint of the weather icon and again for the overlay's day colour, so the icon
// does not change shade when the overlay takes over.
constexpr Color kDayIcon{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color kNoticeBack{0.55f, 0.13f, 0.11f, 0.92f};

struct MeterLook {
    const char* icon;  // under "Icons/"
    Color fill;
};
// BuildMeters pairs these rows with PlayerVitalsHUD::Meters by index, so both tables must keep the
// same order. A row too few still compiles but leaves a null icon, and appending null to a
// std::string is undefined.
constexpr std::array<MeterLook, PlayerStatusView::MeterCount> kMeterLooks = {{
    {"Health", {0.91f, 0.28f, 0.31f, 1.0f}},
    {"Energy", {0.96f, 0.77f, 0.19f, 1.0f}},
    {"Hunger", {0.94f, 0.54f, 0.17f, 1.0f}},
    {"Hydration", {0.23f, 0.70f, 0.91f, 1.0f}},
    {"Stamina", {0.37f, 0.82f, 0.41f, 1.0f}},
}};

// Lives only on BuildHud's stack. The pointers own nothing: they refer to widgets in the scene and
// are copied into the controllers before the record goes away.
struct Hud {
    engine::SpritePtr rounded;
    engine::Text* date = nullptr;
    engine::Text* time = nullptr;
    engine::Text* money = nullptr;
    engine::Image* weather = nullptr;
    engine::GameObject* deathScreen = nullptr;
    RectTransform* deathCard = nullptr;
    engine::GameObject* saveNotice = nullptr;
    SaveNoticePlacement* noticePlacement = nullptr;
    engine::Button* deathButton = nullptr;
};

// Decoration stays out of touch handling unless asked: the flag is set on each call, so an icon
// drawn over a button does not swallow the button's touches.
engine::Image& Paint(RectTransform& rect, Color color, bool touchable = false,
                     engine::SpritePtr sprite = nullptr) {
    engine::Image& image = PhoneScreen::Fill(rect, color, std::move(sprite));
    image.raycastTarget = touchable;
    return image;
}

// A root canvas after the kit's screen recipe, with its "Safe Area".
RectTransform& Screen(std::string name, int order, bool touchable) {
    engine::GameObject& root = engine::GameObject::Create(std::move(name));
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    root.AddComponent<engine::CanvasScaler>();
    if (touchable)
        root.AddComponent<engine::GraphicRaycaster>();
    // The safe area is returned, not the root. A caller that needs the whole canvas goes up
    // through parentRect(), as BuildHud does for the death screen.
    RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();
    return safe;
}

// Anchored to the parent's top-right corner: `right` and `top` are the margins.
RectTransform& TopRight(std::string name, RectTransform& parent, float right, float top, float w,
                        float h) {
    RectTransform& rect = PhoneScreen::Centered(std::move(name), parent, {}, {w, h});
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // With anchor and pivot both in the top-right corner, the margins run left and down, hence the
    // minus signs: right 24 and top 20 become (-24, -20).
    rect.SetAnchoredPosition({-right, -top});
    return rect;
}

// Meant for a rect that fills its parent, as those from Stretch do; the margin is then taken off
// each side. The run icon, inset by 26 in a button of 132, ends up 80 square.
void Inset(RectTransform& rect, float by) {
    rect.SetOffsetMin({by, by});
    rect.SetOffsetMax({-by, -by});
}

// Anchored to the parent's bottom-left (or, with `right`, bottom-right) corner: `side` and
// `bottom` are the margins.
RectTransform& Corner(std::string name, RectTransform& parent, bool right, float side, float bottom,
                      float w, float h) {
    RectTransform& rect = PhoneScreen::Centered(std::move(name), parent, {}, {w, h});
    // One value serves as anchor and pivot, so the rect is held by its own corner and its size
    // does not change the margins. Only the side margin flips sign: the run button's 40 and 128
    // give (-40, 128).
    const float x = right ? 1.0f : 0.0f;
    rect.SetAnchors({x, 0}, {x, 0});
    rect.SetPivot({x, 0});
    rect.SetAnchoredPosition({right ? -side : side, bottom});
    return rect;
}

engine::Image& Picture(RectTransform& rect, const char* path, Color color, bool touchable) {
    engine::Image& image = Paint(rect, color, touchable);
    image.sprite = engine::Resources::Load<engine::Sprite>(path);
    image.preserveAspect = true;
    return image;
}

// The stick (bottom left), the run toggle and the smoking button (bottom right).
void BuildTouchControls(RectTransform& safe, PlayerLocomotion2D* player, PlayerSmoking* smoking) {
    RectTransform& controls = PhoneScreen::Stretch("Touch Controls", safe);
    RectTransform& stick = Corner("Movement Joystick", controls, false, 56, 44, 250, 250);
    Picture(stick, "ui/hud/StickBase", Color::White(), true);
    auto& joystick = stick.gameObject().AddComponent<HorizontalJoystick>();
    joystick.radius = 78.0f;
    RectTransform& knob = PhoneScreen::Centered("Knob", stick, {}, {112, 112});
    Picture(knob, "ui/hud/StickKnob", Color::White(), false);
    joystick.Configure(&knob, nullptr);

    RectTransform& run = Corner("Run Button", controls, true, 40, 128, 132, 132);
    // The one touchable picture of this button; the ring and icon drawn over it let touches
    // through to it.
    engine::Image& ring = Picture(run, "ui/hud/Round", kPanel, true);
    auto& runButton = run.gameObject().AddComponent<engine::Button>();
    runButton.targetGraphic = &ring;
    RectTransform& runRing = PhoneScreen::Stretch("Ring", run);
    Inset(runRing, 6);
    Picture(runRing, "ui/hud/Round", {1, 1, 1, 0.10f}, false);
    RectTransform& runIcon = PhoneScreen::Stretch("Icon", run);
    Inset(runIcon, 26);
    Picture(runIcon, "ui/hud/Run", kInk, false);
    auto& sprint = run.gameObject().AddComponent<SprintToggle>();

    // The run button reaches 40 + 132 = 172 from the right edge, so starting at 190 leaves a gap
    // of 18 between the two.
    RectTransform& actions = Corner("Action Buttons", safe, true, 190, 118, 132, 132);
    RectTransform& smoke = PhoneScreen::Stretch("Smoking", actions);
    // Makes the button 132 - 24 = 108 square, the same as the bag's. Their centres are 140 apart,
    // which leaves 32 between them.
    Inset(smoke, 12);
    engine::Image& back = Picture(smoke, "ui/hud/Round", PlayerSmoking::IdleButton, true);
    auto& smokeButton = smoke.gameObject().AddComponent<engine::Button>();
    smokeButton.targetGraphic = &back;
    RectTransform& smokeIcon = PhoneScreen::Stretch("Icon", smoke);
    Inset(smokeIcon, 22);
    Picture(smokeIcon, "ui/hud/Cigarette", PlayerSmoking::IdleIcon, false);

    // The bag's button, beside the cigarette's; the bag window shows it when the scene has one.
    // The phone's launcher stands above it.
    RectTransform& bag = PhoneScreen::Centered("Inventory", actions, {-140, -6}, {108, 108});
    engine::Image& bagBack = Picture(bag, "ui/hud/Round", kPanel, true);
    auto& bagButton = bag.gameObject().AddComponent<engine::Button>();
    bagButton.targetGraphic = &bagBack;
    RectTransform& bagIcon = PhoneScreen::Stretch("Icon", bag);
    Inset(bagIcon, 24);
    Picture(bagIcon, "ui/hud/Bag", kInk, false);
    bag.gameObject().SetActive(false);
    // Where the phone's charge button is placed from: the bag button's square, so the charge
    // button stands left of the bag and clear of the launcher above it.
    PhoneScreen::Centered("Sprint", actions, {-140, -6}, {108, 108});

    // The player may be null in a scene built without the street; the controls are still made but
    // stay unconnected.
    if (player != nullptr)
        player->Configure(&joystick, &sprint);
    // The notice exists only when there is a PlayerSmoking to show it, while the button itself is
    // built either way.
    if (smoking != nullptr) {
        RectTransform& notice = PhoneScreen::Centered("Smoking Notice", safe, {0, 250}, {760, 70});
        // Tied to the middle of the bottom edge, so it keeps its distance from the touch controls
        // on a taller screen.
        notice.SetAnchors({0.5f, 0}, {0.5f, 0});
        Paint(notice, kPanel, false);
        engine::Text& text = PhoneScreen::Label("Notice Text", notice, "", 26, kInk, 20, 0, 720, 70,
                                                TextAnchor::MiddleCenter);
        notice.gameObject().SetActive(false);
        smoking->ConfigureNotice(&text, &notice.gameObject());
        // Configure takes the smoke sprite as well, so the one the component already holds is
        // passed back to keep it.
        smoking->Configure(&smokeButton, nullptr, smoking->SmokeSprite());
    }
}

void BuildShade(DayNightOverlay& overlay) {
    engine::GameObject& root = engine::GameObject::Create("Day Night Overlay");
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Below the HUD's canvas at order 0, so night darkens the world but not the panels. There is
    // no raycaster and no safe area here: the shade takes no touches and has to reach the screen's
    // edges.
    canvas.sortingOrder = -50;
    root.AddComponent<engine::CanvasScaler>();
    RectTransform& shade = PhoneScreen::Stretch("Shade", root);
    overlay.root = &root;
    overlay.canvas = &canvas;
    // Starts fully clear in the night's colour, so nothing is darkened before the overlay sets the
    // alpha.
    overlay.shade = &Paint(shade, overlay.nightColor.WithAlpha(0.0f));
}

// No pointer to these parts goes into Hud, so code that drives the meters can reach them only
// through the object names built here. Renaming a suffix such as " Fill" means changing its users
// too.
void BuildMeters(RectTransform& status) {
    for (std::size_t i = 0; i < PlayerVitalsHUD::Meters.size(); ++i) {
        const std::string name = PlayerVitalsHUD::Meters[i].name;
        // Rows start below the portrait, which ends at 98. The fifth starts at 112 + 4 * 34 = 248
        // and ends at 280, inside the panel's 292; a sixth would need a taller panel.
        const float y = 112.0f + 34.0f * static_cast<float>(i);
        RectTransform& icon = PhoneScreen::Box(name + " Icon", status, 16, y + 2, 28, 28);
        engine::Image& iconImage = Paint(icon, Color::White());
        iconImage.sprite =
            engine::Resources::Load<engine::Sprite>(std::string("Icons/") + kMeterLooks[i].icon);
        iconImage.preserveAspect = true;
        PhoneScreen::Label(name + " Label", status, name, 20, kMuted, 52, y, 104, 32,
                           TextAnchor::MiddleLeft);

        RectTransform& track = PhoneScreen::Box(name + " Track", status, 160, y + 7, 196, 18);
        Paint(track, kTrack);
        RectTransform& fill = PhoneScreen::Stretch(name + " Fill", track);
        engine::Image& bar = Paint(fill, kMeterLooks[i].fill);
        // A filled image shows part of itself without resizing its rect, so the bar can shrink
        // towards its left end while the track stays put.
        bar.type = engine::ImageType::Filled;
        bar.fillMethod = engine::FillMethod::Horizontal;
        bar.fillOrigin = 0;
        Paint(PhoneScreen::Stretch("Highlight", fill), {1, 1, 1, 0.3f});
        // Placed relative to the track: 204 is 8 past its width of 196, so the number stands to
        // the right of the bar. Starting at -5 with a height of 28 centres it on the track's 18.
        PhoneScreen::Label("Value", track, "", 20, kInk, 204, -5, 56, 28, TextAnchor::MiddleRight,
                           true);
    }
}

void BuildStatus(RectTransform& safe, Hud& hud) {
    // Other scene parts look this panel up by its path under the HUD, as the debt balloons do with
    // the clock and money panels too. They skip a path that is not found, so a rename would fail
    // silently.
    RectTransform& status = PhoneScreen::Box("Player Status", safe, 24, 20, 430, 292);
    // The block takes touches: it is the button that opens the player's profile.
    Paint(status, kPanel, true, hud.rounded);

    RectTransform& frame = PhoneScreen::Box("Portrait Frame", status, 14, 14, 84, 84);
    Paint(frame, kGold, false, hud.rounded);
    RectTransform& mask = PhoneScreen::Stretch("Portrait Mask", frame);
    // Leaves the frame visible as a gold border 4 wide around a square of 76.
    Inset(mask, 4);
    Paint(mask, kTrack);
    engine::Image& portrait = Paint(PhoneScreen::Stretch("Player Portrait", mask), Color::White());
    portrait.sprite = engine::Resources::Load<engine::Sprite>("ui/hud/Portrait");

    PhoneScreen::Label("Nickname", status, "", 26, kInk, 112, 18, 304, 38, TextAnchor::MiddleLeft,
                       true);
    // Holds the outskirts' name at first. NameTheArea in CityAreaScenes.cpp finds this label by
    // its path in a later build step and writes the other areas' names over it.
    PhoneScreen::Label("Area Name", status, SceneDisplayNames::ForScene(GamePlay::SceneName), 20,
                       kMuted, 112, 58, 304, 30, TextAnchor::MiddleLeft);
    BuildMeters(status);
}

void BuildClock(RectTransform& safe, Hud& hud) {
    RectTransform& clock = TopRight("Clock Panel", safe, 24, 20, 320, 124);
    Paint(clock, kPanel, false, hud.rounded);
    RectTransform& badge = PhoneScreen::Box("Weather Badge", clock, 16, 22, 80, 80);
    Paint(badge, {0.86f, 0.90f, 0.94f, 1.0f}, false, hud.rounded);
    RectTransform& icon = PhoneScreen::Stretch("Weather Icon", badge);
    Inset(icon, 8);
    hud.weather = &Paint(icon, kDayIcon);
    hud.weather->preserveAspect = true;
    hud.time = &PhoneScreen::Label("Time Text", clock, "", 46, kInk, 108, 8, 196, 60,
                                   TextAnchor::MiddleRight, true);
    hud.date = &PhoneScreen::Label("Date Text", clock, "", 20, kMuted, 108, 66, 196, 50,
                                   TextAnchor::MiddleRight);

    // The right-hand column keeps gaps of 12: the clock ends at 20 + 124 = 144 and the money
    // starts at 156, ends at 216, and the notice follows at 228.
    RectTransform& wallet = TopRight("Money Panel", safe, 24, 156, 320, 60);
    Paint(wallet, kPanel, false, hud.rounded);
    hud.money = &PhoneScreen::Label("Money Text", wallet, "", 32, kGold, 16, 0, 288, 60,
                                    TextAnchor::MiddleRight, true);

    // Shown by the life controller while saves fail (a full or locked disk).
    // Under the money on the street; over an open window, a slim strip at the top edge.
    RectTransform& notice = TopRight(GamePlay::SaveNoticeObject, safe, 24, 228, 320, 46);
    auto& above = notice.gameObject().AddComponent<engine::Canvas>();
    // Without the override the nested canvas would sort with the HUD at order 0, and a window on a
    // higher canvas would cover the warning.
    above.overrideSorting = true;
    above.sortingOrder = GamePlay::SaveNoticeSortingOrder;
    auto& placement = notice.gameObject().AddComponent<SaveNoticePlacement>();
    // Repeats the margins and size given to TopRight above; change both together, or the notice
    // will jump when the placement is applied.
    placement.street = {{1, 1}, {-24, -228}, {320, 46}};
    placement.overWindow = {{0.5f, 1}, {0, -2}, {320, 38}};
    hud.noticePlacement = &placement;
    Paint(notice, kNoticeBack, false, hud.rounded);
    engine::Text& text =
        PhoneScreen::Label("Notice Text", notice, LifeGameSession::SaveFailedNotice, 20, kInk, 12,
                           0, 296, 38, TextAnchor::MiddleCenter);
    // Stretched to the notice with 12 at each side, because the notice changes height between its
    // two placements, 46 on the street and 38 over a window.
    RectTransform& textRect = *text.rectTransform();
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetOffsetMin({12, 0});
    textRect.SetOffsetMax({-12, 0});
    notice.gameObject().SetActive(false);
    hud.saveNotice = &notice.gameObject();
}

// Takes the canvas root instead of the safe area, so the dimming also covers the strips outside
// it. BuildHud calls this last, which puts the screen after its siblings and so over them.
void BuildDeathScreen(RectTransform& canvasRect, Hud& hud) {
    RectTransform& screen = PhoneScreen::Stretch("Death Screen", canvasRect);
    // Touchable on purpose: the backdrop catches touches that would otherwise reach the stick and
    // buttons beneath it.
    Paint(screen, {0.02f, 0.01f, 0.01f, 0.8f}, true);
    RectTransform& card = PhoneScreen::Centered("Death Card", screen, {0, 0}, {660, 380});
    Paint(card, {0.17f, 0.07f, 0.07f, 0.97f}, true, hud.rounded);
    PhoneScreen::Label("Death Title", card, "HP habis", 46, {1.0f, 0.47f, 0.42f, 1.0f}, 30, 34, 600,
                       66, TextAnchor::MiddleCenter, true);
    // The same constant is the object's name and its first text, so the label can be found again
    // by PlayerVitalsHUD::MessageLabel.
    PhoneScreen::Label(PlayerVitalsHUD::MessageLabel, card, PlayerVitalsHUD::MessageLabel, 28, kInk,
                       40, 116, 580, 100);
    // Centred by hand: (660 - 300) / 2 = 180.
    RectTransform& button = PhoneScreen::Box("Menu Button", card, 180, 252, 300, 88);
    hud.deathButton =
        &PhoneScreen::MakeButton(button, hud.rounded, {0.72f, 0.23f, 0.17f, 1.0f}, {});
    PhoneScreen::Label("Label", button, GamePlay::DeathButtonCaption, 30, Color::White(), 0, 0, 300,
                       88, TextAnchor::MiddleCenter, true);
    hud.deathScreen = &screen.gameObject();
    hud.deathCard = &card;
    hud.deathScreen->SetActive(false);
}

}  // namespace

// The folders shared by scenes on the outskirts' street; an area lists only its extra ones in
// Areas.cpp. A builder that starts reading from another folder needs it added to one of the two
// lists.
std::vector<std::string> GamePlay::PictureFolders() {
    return {"Icons",         "player/motor", "player/sprites", "ui/bag",
            "ui/hud",        "ui/Sprites",   "ui/travel",      "world/areas",
            "world/keepers", "world/room",   "world/street"};
}

// Returns before the street and HUD are complete, since parts of them are queued as build steps. A
// caller that wants to change them must queue its own step with BuildLater after this call, as
// CityAreaScenes does.
void GamePlay::Build(engine::Scene& /*scene*/) {
    // The controller comes first, so that it has the life before any other part of the scene
    // wakes and asks for it.
    engine::GameObject& sessionObject = engine::GameObject::Create(SessionObject);
    auto& session = sessionObject.AddComponent<LifeGameSession>();
    // After the controller, so that it starts on a placed player.
    sessionObject.AddComponent<GameplaySoundscape>();
    auto& vitals = sessionObject.AddComponent<PlayerVitalsHUD>();
    auto& overlay = sessionObject.AddComponent<DayNightOverlay>();

    // The HUD is a build step of its own, so that a window spreads the scene over frames.
    OutskirtsStreet::Build([&session, &vitals, &overlay](const OutskirtsStreet& street) {
        BuildShade(overlay);
        // The street is captured by value because the callback's reference need not outlive the
        // callback. The three components belong to the session object in the scene, so references
        // to them still hold when the step runs.
        engine::SceneManager::Get().BuildLater(
            [&session, &vitals, &overlay, street](engine::Scene&) {
                BuildHud(session, vitals, overlay, street);
            });
    });
}

// The same session object and HUD without a street or its player. The shade is made at once, as
// there is no street callback to wait for.
void GamePlay::BuildWithoutStreet(engine::Scene& /*scene*/) {
    engine::GameObject& sessionObject = engine::GameObject::Create(SessionObject);
    auto& session = sessionObject.AddComponent<LifeGameSession>();
    sessionObject.AddComponent<GameplaySoundscape>();
    auto& vitals = sessionObject.AddComponent<PlayerVitalsHUD>();
    auto& overlay = sessionObject.AddComponent<DayNightOverlay>();
    BuildShade(overlay);
    engine::SceneManager::Get().BuildLater([&session, &vitals, &overlay](engine::Scene&) {
        // An empty street stands in for the real one, so BuildHud must cope with having no player.
        BuildHud(session, vitals, overlay, OutskirtsStreet{});
    });
}

void GamePlay::BuildHud(LifeGameSession& session, PlayerVitalsHUD& vitals, DayNightOverlay& overlay,
                        const OutskirtsStreet& street) {
    Hud hud;
    engine::TexturePtr corners;
    hud.rounded = PhoneScreen::CreateRoundedSprite(corners);
    RectTransform& safe = Screen(HudObject, 0, true);
    BuildStatus(safe, hud);
    BuildClock(safe, hud);
    engine::GameObject* player = street.player;
    // PlayerSmoking is looked up only when there is a player, and a player without one gives null,
    // which the controls accept.
    BuildTouchControls(safe, street.locomotion,
                       player != nullptr ? player->GetComponent<PlayerSmoking>() : nullptr);
    GameplaySettingsUI::Build(safe);
    // The safe area's parent is the canvas root made in Screen.
    BuildDeathScreen(*safe.parentRect(), hud);

    // From here the widgets gathered in `hud` pass to the controllers; a widget left out of this
    // block is still drawn but not updated through them.
    session.Configure(hud.date, hud.time, hud.money);
    session.saveNotice = hud.saveNotice;
    hud.noticePlacement->session = &session;
    vitals.deathScreen = hud.deathScreen;
    // Receives the card's rect, which is the parent of the message label, and not a text
    // component.
    vitals.deathText = hud.deathCard;
    vitals.deathButton = hud.deathButton;
    overlay.weather = hud.weather;
    overlay.dayIcon = engine::Resources::Load<engine::Sprite>("ui/hud/Sun");
    overlay.moonIcon = engine::Resources::Load<engine::Sprite>("ui/hud/Moon");
    overlay.dayIconColor = kDayIcon;
    // Gives the badge its sun at once, so it is not a plain coloured square before the overlay
    // first picks an icon.
    hud.weather->sprite = overlay.dayIcon;
}

}  // namespace kv

#include "game/scenes/GamePlay.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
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
#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/settings/GameplaySettingsUI.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"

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
constexpr Color kDayIcon{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color kNoticeBack{0.55f, 0.13f, 0.11f, 0.92f};

struct MeterLook {
    const char* icon;  // under "Icons/"
    Color fill;
};
constexpr std::array<MeterLook, PlayerStatusView::MeterCount> kMeterLooks = {{
    {"Health", {0.91f, 0.28f, 0.31f, 1.0f}},
    {"Energy", {0.96f, 0.77f, 0.19f, 1.0f}},
    {"Hunger", {0.94f, 0.54f, 0.17f, 1.0f}},
    {"Hydration", {0.23f, 0.70f, 0.91f, 1.0f}},
    {"Stamina", {0.37f, 0.82f, 0.41f, 1.0f}},
}};

struct Hud {
    engine::SpritePtr rounded;
    engine::Text* date = nullptr;
    engine::Text* time = nullptr;
    engine::Text* money = nullptr;
    engine::Image* weather = nullptr;
    engine::GameObject* deathScreen = nullptr;
    RectTransform* deathCard = nullptr;
    engine::GameObject* saveNotice = nullptr;
    engine::Button* deathButton = nullptr;
};

engine::Image& Paint(RectTransform& rect, Color color, bool touchable = false,
                     engine::SpritePtr sprite = nullptr) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = touchable;
    if (sprite) {
        image.sprite = std::move(sprite);
        image.type = engine::ImageType::Sliced;
    }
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
    rect.SetAnchoredPosition({-right, -top});
    return rect;
}

void Inset(RectTransform& rect, float by) {
    rect.SetOffsetMin({by, by});
    rect.SetOffsetMax({-by, -by});
}

void BuildBackdrop() {
    RectTransform& safe = Screen("Street Backdrop", -100, false);
    // The backdrop fills the whole screen, not only its safe part.
    RectTransform& whole = *safe.parentRect();
    Paint(PhoneScreen::Stretch("Sky", whole), {0.55f, 0.76f, 0.88f, 1.0f});
    RectTransform& kerb = PhoneScreen::Stretch("Kerb", whole);
    kerb.SetAnchors({0, 0}, {1, 0.31f});
    Paint(kerb, {0.72f, 0.70f, 0.64f, 1.0f});
    RectTransform& road = PhoneScreen::Stretch("Road", whole);
    road.SetAnchors({0, 0}, {1, 0.28f});
    Paint(road, {0.30f, 0.31f, 0.33f, 1.0f});
    RectTransform& line = PhoneScreen::Stretch("Lane Line", whole);
    line.SetAnchors({0, 0.135f}, {1, 0.145f});
    Paint(line, {0.93f, 0.91f, 0.82f, 0.8f});
}

void BuildShade(DayNightOverlay& overlay) {
    engine::GameObject& root = engine::GameObject::Create("Day Night Overlay");
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = -50;
    root.AddComponent<engine::CanvasScaler>();
    RectTransform& shade = PhoneScreen::Stretch("Shade", root);
    overlay.root = &root;
    overlay.canvas = &canvas;
    overlay.shade = &Paint(shade, overlay.nightColor.WithAlpha(0.0f));
}

void BuildMeters(RectTransform& status) {
    for (std::size_t i = 0; i < PlayerVitalsHUD::Meters.size(); ++i) {
        const std::string name = PlayerVitalsHUD::Meters[i].name;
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
        bar.type = engine::ImageType::Filled;
        bar.fillMethod = engine::FillMethod::Horizontal;
        bar.fillOrigin = 0;
        Paint(PhoneScreen::Stretch("Highlight", fill), {1, 1, 1, 0.3f});
        PhoneScreen::Label("Value", track, "", 20, kInk, 204, -5, 56, 28, TextAnchor::MiddleRight,
                           true);
    }
}

void BuildStatus(RectTransform& safe, Hud& hud) {
    RectTransform& status = PhoneScreen::Box("Player Status", safe, 24, 20, 430, 292);
    // The block takes touches: it is the button that opens the player's profile.
    Paint(status, kPanel, true, hud.rounded);

    RectTransform& frame = PhoneScreen::Box("Portrait Frame", status, 14, 14, 84, 84);
    Paint(frame, kGold, false, hud.rounded);
    RectTransform& mask = PhoneScreen::Stretch("Portrait Mask", frame);
    Inset(mask, 4);
    Paint(mask, kTrack);
    engine::Image& portrait = Paint(PhoneScreen::Stretch("Player Portrait", mask), Color::White());
    portrait.sprite = engine::Resources::Load<engine::Sprite>("ui/hud/Portrait");

    PhoneScreen::Label("Nickname", status, "", 26, kInk, 112, 18, 304, 38, TextAnchor::MiddleLeft,
                       true);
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

    RectTransform& wallet = TopRight("Money Panel", safe, 24, 156, 320, 60);
    Paint(wallet, kPanel, false, hud.rounded);
    hud.money = &PhoneScreen::Label("Money Text", wallet, "", 32, kGold, 16, 0, 288, 60,
                                    TextAnchor::MiddleRight, true);

    // Shown by the life controller while saves fail (a full or locked disk).
    RectTransform& notice = TopRight(GamePlay::SaveNoticeObject, safe, 24, 228, 320, 52);
    Paint(notice, kNoticeBack, false, hud.rounded);
    PhoneScreen::Label("Notice Text", notice, LifeGameSession::SaveFailedNotice, 21, kInk, 14, 0,
                       292, 52, TextAnchor::MiddleCenter);
    notice.gameObject().SetActive(false);
    hud.saveNotice = &notice.gameObject();
}

void BuildDeathScreen(RectTransform& canvasRect, Hud& hud) {
    RectTransform& screen = PhoneScreen::Stretch("Death Screen", canvasRect);
    Paint(screen, {0.02f, 0.01f, 0.01f, 0.8f}, true);
    RectTransform& card = PhoneScreen::Centered("Death Card", screen, {0, 0}, {660, 380});
    Paint(card, {0.17f, 0.07f, 0.07f, 0.97f}, true, hud.rounded);
    PhoneScreen::Label("Death Title", card, "HP habis", 46, {1.0f, 0.47f, 0.42f, 1.0f}, 30, 34, 600,
                       66, TextAnchor::MiddleCenter, true);
    PhoneScreen::Label(PlayerVitalsHUD::MessageLabel, card, PlayerVitalsHUD::MessageLabel, 28, kInk,
                       40, 116, 580, 100);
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

void GamePlay::Build(engine::Scene& /*scene*/) {
    // The controller comes first, so that it has the life before any other part of the scene
    // wakes and asks for it.
    engine::GameObject& sessionObject = engine::GameObject::Create(SessionObject);
    auto& session = sessionObject.AddComponent<LifeGameSession>();
    auto& vitals = sessionObject.AddComponent<PlayerVitalsHUD>();
    auto& overlay = sessionObject.AddComponent<DayNightOverlay>();

    BuildBackdrop();
    BuildShade(overlay);

    Hud hud;
    engine::TexturePtr corners;
    hud.rounded = PhoneScreen::CreateRoundedSprite(corners);
    RectTransform& safe = Screen(HudObject, 0, true);
    BuildStatus(safe, hud);
    BuildClock(safe, hud);
    GameplaySettingsUI::Build(safe);
    BuildDeathScreen(*safe.parentRect(), hud);

    session.Configure(hud.date, hud.time, hud.money);
    session.saveNotice = hud.saveNotice;
    vitals.deathScreen = hud.deathScreen;
    vitals.deathText = hud.deathCard;
    vitals.deathButton = hud.deathButton;
    overlay.weather = hud.weather;
    overlay.dayIcon = engine::Resources::Load<engine::Sprite>("ui/hud/Sun");
    overlay.moonIcon = engine::Resources::Load<engine::Sprite>("ui/hud/Moon");
    overlay.dayIconColor = kDayIcon;
    hud.weather->sprite = overlay.dayIcon;
}

}  // namespace kv

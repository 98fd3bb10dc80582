#include "game/core/session/LifeGameSession.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/Calendar.h"
#include "engine/base/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/hud/DayNightOverlay.h"
#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/TravelArrivalSlot.h"
#include "game/core/sound/GameplaySoundscape.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/InventoryWeight.h"
#include "game/player/effects/PlayerNicknameLabel.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"

namespace kv {
namespace {

constexpr const char* kRoomScene = "KontrakanInterior";
constexpr const char* kStreetScene = "GamePlay";
constexpr const char* kMenuScene = "MainMenu";

constexpr engine::Color kTitleBack{0.08f, 0.11f, 0.105f, 0.92f};
constexpr engine::Color kTitleInk{1.0f, 0.79f, 0.31f, 1.0f};
constexpr engine::Color kCharmBox{0.08f, 0.22f, 0.17f, 0.95f};
constexpr engine::Color kCharmTrack{0.13f, 0.34f, 0.28f, 1.0f};
constexpr engine::Color kCharmFill{0.35f, 0.86f, 0.55f, 1.0f};

bool PositiveFinite(double v) {
    return v > 0.0 && std::isfinite(v);
}

// ---- UTF-8 text as the rest of the game counts it (in UTF-16 units)

struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 1;
};

// The code point starting at `at`; a malformed byte counts as one unit of its own.
CodePoint Decode(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (n == 0 || at + n > s.size())
        return {lead, 1};
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xC0) != 0x80)
            return {lead, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, n};
}

// White space as the platform's string trimming knows it.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; at < s.size();) {
        const CodePoint cp = Decode(s, at);
        if (!IsWhiteSpace(cp.value)) {
            if (end == 0)
                begin = at;
            end = at + cp.bytes;
        }
        at += cp.bytes;
    }
    return end == 0 ? std::string_view() : s.substr(begin, end - begin);
}

// The longest prefix of at most `units` UTF-16 units that ends between two characters.
std::string_view FirstUnits(std::string_view s, int units) {
    int used = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        const CodePoint cp = Decode(s, at);
        const int width = cp.value > 0xFFFF ? 2 : 1;
        if (used + width > units)
            break;
        used += width;
        at += cp.bytes;
    }
    return s.substr(0, at);
}

std::int64_t MinuteNumber(const engine::DateTime& t) {
    return t.Ticks() / engine::DateTime::kTicksPerMinute;
}

}  // namespace

void LifeGameSession::Configure(engine::Text* date, engine::Text* time, engine::Text* money) {
    dateText = date;
    timeText = time;
    moneyText = money;
}

LifeGameSession* LifeGameSession::FindInScene(const engine::Scene* scene) {
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        if (auto* found = scene->GetRoot(i)->GetComponentInChildren<LifeGameSession>(true)) {
            return found;
        }
    }
    return nullptr;
}

void LifeGameSession::AddModalWindow(const ModalWindowSource* window) {
    if (window != nullptr &&
        std::find(modalWindows_.begin(), modalWindows_.end(), window) == modalWindows_.end())
        modalWindows_.push_back(window);
}

void LifeGameSession::RemoveModalWindow(const ModalWindowSource* window) {
    std::erase(modalWindows_, window);
}

bool LifeGameSession::ModalOpen() const {
    return std::any_of(modalWindows_.begin(), modalWindows_.end(),
                       [](const ModalWindowSource* w) { return w->ModalWindowOpen(); });
}

bool LifeGameSession::IsGameplayScene(std::string_view scene) {
    static constexpr std::array<std::string_view, 5> kScenes = {
        "GamePlay", "Perumahan", "HighwaySilver", "HighwayUTurnTopDown", "Derode"};
    for (std::string_view s : kScenes) {
        if (s == scene)
            return true;
    }
    return false;
}

std::string LifeGameSession::Rupiah(std::int64_t amount) {
    return engine::FormatRupiah(amount);
}

const std::string& LifeGameSession::SceneName() const {
    static const std::string kNone;
    const engine::Scene* scene = gameObject().scene();
    return scene ? scene->name() : kNone;
}

// ---- waking and starting

void LifeGameSession::Awake() {
    if (std::optional<RentalGameState> arrived = TravelArrivalSlot::Take(SceneName())) {
        state_ = std::move(*arrived);
    } else if (saveEnabled) {
        try {
            LifeSaveStore store = LifeSaveStore::Default();
            state_ = store.Load();
        } catch (const std::exception& e) {
            state_ = RentalGameState();
            engine::Log::Warning(std::string("Save tidak dapat dibaca: ") + e.what(), this);
        }
    } else {
        state_ = RentalGameState();
    }
    state_.RentalRoomOccupied = SceneName() == kRoomScene;
    // A mob chase never survives a change of scene.
    if (!state_.vitals.IsDead())
        state_.caughtPickpocket = false;
}

void LifeGameSession::Start() {
    MakeTitleLabel();
    if (!GetComponent<GameplaySoundscape>())
        gameObject().AddComponent<GameplaySoundscape>();
    if (auto* hud = GetComponent<PlayerVitalsHUD>()) {
        vitalsHUD_ = hud;
        hud->Initialize(*this);
    }
    PlacePlayer();
    if (auto* overlay = GetComponent<DayNightOverlay>()) {
        dayNightOverlay_ = overlay;
        overlay->Initialize(*this);
    }
    Refresh();
    arrivalInitialized_ = true;
    MakeNicknameLabel();
}

PlayerLocomotion2D* LifeGameSession::SideViewPlayer() const {
    const engine::Scene* scene = gameObject().scene();
    return scene != nullptr ? scene->FindFirstObjectOfType<PlayerLocomotion2D>(true) : nullptr;
}

void LifeGameSession::PlacePlayer() {
    PlayerLocomotion2D* player = SideViewPlayer();
    if (player == nullptr || !persistPlayerPosition || !state_.hasPlayerPosition)
        return;
    engine::Vec2 at{state_.playerX, state_.playerY};
    if (const RoadBounds2D* road = player->Road())
        at = road->Clamp(at);
    if (engine::Rigidbody2D* body = player->Body())
        body->SetPosition(at);
    const engine::Vec3 p = player->transform().position();
    player->transform().SetPosition({at.x, at.y, p.z});
    if (engine::SpriteRenderer* visual = player->Visual())
        visual->SetFlipX(state_.facingLeft);
    if (engine::WorldCamera* camera = engine::WorldCamera::Main()) {
        if (auto* follow = camera->GetComponent<RoadCameraFollow2D>())
            follow->SnapToTarget();
    }
}

void LifeGameSession::MakeNicknameLabel() {
    if (SceneName() != kStreetScene)
        return;
    PlayerLocomotion2D* player = SideViewPlayer();
    engine::Text* date = dateText.get();
    if (player == nullptr || date == nullptr ||
        player->gameObject().scene() != gameObject().scene())
        return;
    // The root canvas of the HUD: the canvas on the topmost object above the date text.
    engine::GameObject* top = &date->gameObject();
    while (top->parent() != nullptr)
        top = top->parent();
    if (auto* root = top->GetComponent<engine::Canvas>())
        nicknameLabel_ = PlayerNicknameLabel::Create(this, player, root);
}

void LifeGameSession::MakeTitleLabel() {
    engine::Text* date = dateText.get();
    engine::GameObject* parent = date ? date->gameObject().parent() : nullptr;
    engine::GameObject* grand = parent ? parent->parent() : nullptr;
    engine::GameObject* status = grand ? grand->Find(StatusPath) : nullptr;
    if (!status || !status->GetComponent<engine::RectTransform>())
        return;

    engine::RectTransform& rect = engine::RectTransform::Create("Player Title", status);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({238, 38});
    rect.SetAnchoredPosition({0, -8});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = kTitleBack;
    image.raycastTarget = false;

    engine::RectTransform& textRect = PhoneScreen::Stretch("Title Text", rect);
    textRect.SetOffsetMin({12, 0});
    textRect.SetOffsetMax({-12, 0});
    auto& text = textRect.gameObject().AddComponent<engine::Text>();
    text.font = date->font;
    text.fontSize = 21;
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.color = kTitleInk;
    text.raycastTarget = false;
    titleImage_ = &image;
    titleText_ = &text;
}

engine::RectTransform* LifeGameSession::TitleAnchor() const {
    engine::Image* image = titleImage_.get();
    if (!image)
        return nullptr;
    engine::GameObject* parent = image->gameObject().parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

// ---- the main loop

void LifeGameSession::Update() {
    if (!pausedByApplication_ && !ModalOpen() && !sleepInProgress_ && !state_.vitals.IsDead()) {
        AdvanceActivity(engine::Time::deltaTime());
        if (engine::Time::timeScale() > 0.0f)
            ApplyCarryWeight(engine::Time::unscaledDeltaTime());
    }
    if (state_.dating.Advance(state_.gameSeconds))
        TrySave();
    Refresh();
    const float now = engine::Time::unscaledTime();
    if (now > lastSave_ + AutosaveSeconds) {
        TrySave();
        lastSave_ = now;
    }
}

void LifeGameSession::LateUpdate() {
    UpdateCharmGauge();
}

void LifeGameSession::AdvanceActivity(double realSeconds) {
    if (!PositiveFinite(realSeconds) || engine::Time::timeScale() <= 0.0f || pausedByApplication_ ||
        sleepInProgress_ || state_.vitals.IsDead()) {
        return;
    }
    const LifeActivity activity = CurrentMotion().Activity();
    state_.AdvanceLife(realSeconds * GameSecondsPerPlaySecond, activity, true);
}

void LifeGameSession::ApplyCarryWeight(double realSeconds) {
    if (state_.BatuBacanActive())
        return;
    InventoryWeight::Apply(state_.vitals, InventoryWeight::Kilograms(state_), realSeconds);
}

// ---- refresh

void LifeGameSession::Refresh() {
    const std::string& scene = SceneName();
    state_.RefreshRentalParking(false, false);
    state_.showroom.ObserveMotorsOutsideScene(state_.gameSeconds, scene);
    state_.phoneMessages.ForgetChangedDebts(state_);
    RefreshTexts();
    if (PlayerVitalsHUD* hud = vitalsHUD_.get())
        hud->Refresh(state_.vitals);
    RefreshTitle();
    if (DayNightOverlay* overlay = dayNightOverlay_.get())
        overlay->Refresh();
    RefreshDeath();
}

void LifeGameSession::RefreshTexts() {
    const engine::DateTime now = state_.Now();
    if (engine::Text* date = dateText.get(); date && now.DayNumber() != displayedDate_) {
        displayedDate_ = now.DayNumber();
        date->text = engine::FormatDate(now, "dd/MM/yyyy") + "\n" + engine::FormatDate(now, "dddd");
    }
    if (engine::Text* time = timeText.get(); time && MinuteNumber(now) != displayedMinute_) {
        displayedMinute_ = MinuteNumber(now);
        time->text = engine::FormatDate(now, "HH:mm");
    }
    if (engine::Text* money = moneyText.get(); money && state_.money != displayedMoney_) {
        displayedMoney_ = state_.money;
        money->text = Rupiah(state_.money);
    }
}

void LifeGameSession::RefreshTitle() {
    engine::Text* title = titleText_.get();
    if (!title)
        return;
    const TitleInputs inputs{state_.halalIncome,
                             state_.haramIncome,
                             state_.theftIncome,
                             state_.policeReleaseAt,
                             state_.pedestrianDuelWins,
                             state_.titleCreditLocations,
                             state_.policeEncounterResolved};
    if (inputs == shownTitle_)
        return;
    shownTitle_ = inputs;
    std::string active = state_.ActiveTitle();
    if (title->text != active)
        title->text = std::move(active);
}

void LifeGameSession::RefreshDeath() {
    if (!state_.vitals.IsDead()) {
        deathHandled_ = false;
        return;
    }
    if (deathHandled_)
        return;
    deathHandled_ = true;
    TrySave();  // records the death in the history
}

// ---- saving

bool LifeGameSession::TrySave() {
    // Once this record is handed to a trip, every save of it (the quit save during the
    // loading card included) names the destination: the costs are paid, so the trip holds.
    if (TravelArrivalSlot::Pending() && TravelArrivalSlot::Scene() != SceneName())
        return TrySaveAt(TravelArrivalSlot::Scene());
    return TrySaveAt(SceneName());
}

bool LifeGameSession::TrySaveAt(const std::string& scene) {
    if (!saveEnabled || !engine::Application::isPlaying())
        return false;
    const bool dead = state_.vitals.IsDead();
    // The room and the burglary are never a place to continue in, except as the place of death.
    if (dead || IsGameplayScene(scene))
        state_.savedScene = scene;
    if (arrivalInitialized_ && persistPlayerPosition) {
        if (const PlayerLocomotion2D* player = SideViewPlayer()) {
            const engine::Vec3 p = player->transform().position();
            state_.hasPlayerPosition = true;
            state_.playerX = p.x;
            state_.playerY = p.y;
            const engine::SpriteRenderer* visual = player->Visual();
            state_.facingLeft = visual != nullptr && visual->flipX();
        }
    }

    try {
        LifeSaveStore store = LifeSaveStore::Default();
        if (dead) {
            DeathHistoryStore::Finish(store, state_);
        } else {
            store.Save(state_, false);
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Gagal menyimpan progres: ") + e.what(), this);
        return false;
    }
}

void LifeGameSession::ReplaceRecord(RentalGameState replacement) {
    state_ = std::move(replacement);
    ++recordGeneration_;
    Refresh();
}

bool LifeGameSession::TryApplyTravelState(RentalGameState replacement,
                                          const std::string& destination) {
    RentalGameState previous = std::move(state_);
    state_ = std::move(replacement);
    ++recordGeneration_;
    const bool saved = destination.empty() ? TrySave() : TrySaveAt(destination);
    if (!saved) {
        state_ = std::move(previous);
        ++recordGeneration_;
    }
    Refresh();
    return saved;
}

void LifeGameSession::BeginCaughtPickpocket() {
    if (state_.vitals.IsDead() || state_.caughtPickpocket)
        return;
    state_.caughtPickpocket = true;
    TrySave();
}

void LifeGameSession::OnApplicationFocus(bool hasFocus) {
    pausedByApplication_ = !hasFocus;
    if (!hasFocus)
        TrySave();
}

void LifeGameSession::OnApplicationPause(bool paused) {
    pausedByApplication_ = paused;
    if (paused)
        TrySave();
}

void LifeGameSession::OnApplicationQuit() {
    TrySave();
}

// ---- sleep and nickname

bool LifeGameSession::AdvanceSleep(double seconds) {
    if (state_.vitals.IsDead() || !state_.DoorOpen())
        return false;
    if (!PositiveFinite(seconds) || seconds > MaxSleepSeconds)
        return false;
    engine::DateTime end;
    if (!state_.Now().TryAddSeconds(seconds, end))
        return false;
    state_.AdvanceLife(seconds, LifeActivity::Sleeping, true);
    Refresh();
    TrySave();
    return true;
}

void LifeGameSession::SetNickname(std::string_view value) {
    const std::string_view trimmed = Trim(value);
    state_.nickname = trimmed.empty() ? std::string(DefaultNickname)
                                      : std::string(FirstUnits(trimmed, NicknameUnits));
    TrySave();
    Refresh();
}

// ---- the charm gauge

void LifeGameSession::UpdateCharmGauge() {
    const bool show = state_.BatuBacanActive() && !state_.vitals.IsDead();
    if (!charmRoot_) {
        if (!show || SceneName() == kMenuScene)
            return;
        BuildCharmGauge();
    }
    engine::Canvas* canvas = charmCanvas_.get();
    if (!canvas)
        return;
    if (canvas->enabled() != show)
        canvas->SetEnabled(show);
    if (!show)
        return;

    // The motorbike's fuel gauge would push the box 155 units right; this scene shows none.
    const float x = 0.0f;
    if (engine::RectTransform* box = charmBox_.get()) {
        if (box->anchoredPosition() != engine::Vec2{x, 44})
            box->SetAnchoredPosition({x, 44});
    }
    const double left = state_.BatuBacanSecondsLeft();
    if (engine::RectTransform* fill = charmFill_.get()) {
        const float fraction = static_cast<float>(left / RentalGameState::CharmSeconds);
        if (fill->anchorMax().x != fraction)
            fill->SetAnchorMax({fraction, 1});
    }
    const auto minutes = static_cast<std::int32_t>(std::ceil(left / 60.0));
    if (minutes != displayedBatuBacanMinutes_) {
        displayedBatuBacanMinutes_ = minutes;
        if (engine::Text* label = charmLabel_.get()) {
            label->text = "Batu Bacan  " + engine::FormatTwoDigits(minutes / 60) + ":" +
                          engine::FormatTwoDigits(minutes % 60);
        }
    }
}

void LifeGameSession::BuildCharmGauge() {
    engine::GameObject& root = gameObject().CreateChild("Batu Bacan HUD");
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = 1;
    root.AddComponent<engine::CanvasScaler>();  // 1600 x 900, matched on height
    engine::RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();

    engine::RectTransform& box =
        PhoneScreen::Centered("Batu Bacan Durability", safe, {0, 44}, {294, 58});
    box.SetAnchors({0.5f, 0}, {0.5f, 0});
    auto& back = box.gameObject().AddComponent<engine::Image>();
    back.color = kCharmBox;
    back.raycastTarget = false;

    engine::RectTransform& track = PhoneScreen::Box("Track", box, 18, 10, 258, 8);
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.color = kCharmTrack;
    trackImage.raycastTarget = false;
    engine::RectTransform& fill = PhoneScreen::Stretch("Fill", track);
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.color = kCharmFill;
    fillImage.raycastTarget = false;

    engine::Text& label =
        PhoneScreen::Label("Time Remaining", box, "", 20, engine::Color::White(), 8, 21, 278, 31,
                           engine::TextAnchor::MiddleCenter, true);
    charmRoot_ = &root;
    charmCanvas_ = &canvas;
    charmBox_ = &box;
    charmFill_ = &fill;
    charmLabel_ = &label;
}

}  // namespace kv

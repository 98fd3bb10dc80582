/*
 * Carries one scene's life record from waking to destruction: Awake fills it, Start places the
 * player and shows the views, and Update advances it by the frame's time, redraws it and queues
 * the autosave. There are two save paths, both prepared by NoteSavedScene. TrySaveAt writes at
 * once and reports the result, while QueueSave hands a copy to the background writer, whose
 * outcome a later call of TakeSaveOutcomes collects. The immediate path flushes the queue first,
 * so that an older snapshot cannot land on top of a newer save. A dead record takes the immediate
 * path even when the autosave asks.
 */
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
#include "engine/files/FileSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/NicknameRules.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/TravelArrivalSlot.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/CarriedWeight.h"
#include "game/phone/CreditorDebts.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/player/effects/PlayerNicknameLabel.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"

namespace kv {
namespace {

constexpr const char* kRoomScene = areas::Room;
constexpr const char* kStreetScene = areas::Outskirts;
constexpr const char* kMenuScene = areas::MainMenu;

constexpr engine::Color kTitleBack{0.08f, 0.11f, 0.105f, 0.92f};
constexpr engine::Color kTitleInk{1.0f, 0.79f, 0.31f, 1.0f};
constexpr engine::Color kCharmBox{0.08f, 0.22f, 0.17f, 0.95f};
constexpr engine::Color kCharmTrack{0.13f, 0.34f, 0.28f, 1.0f};
constexpr engine::Color kCharmFill{0.35f, 0.86f, 0.55f, 1.0f};

// NaN and values up to zero fail the comparison; infinity passes it and needs the second test.
bool PositiveFinite(double v) {
    return v > 0.0 && std::isfinite(v);
}

// Cuts the seconds off, so 12:30:00 and 12:30:59 of one day give the same number and the clock
// text is left alone between them.
std::int64_t MinuteNumber(const engine::DateTime& t) {
    return t.Ticks() / engine::DateTime::kTicksPerMinute;
}

}  // namespace

// The date text is also the way into the HUD: MakeTitleLabel and MakeNicknameLabel climb from it
// during Start, so it has to be set before then or neither label is made.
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

// The windows are held as plain pointers and asked anew on each call, which is why one must be
// removed before it is destroyed.
bool LifeGameSession::ModalOpen() const {
    return std::any_of(modalWindows_.begin(), modalWindows_.end(),
                       [](const ModalWindowSource* w) { return w->ModalWindowOpen(); });
}

bool LifeGameSession::IsGameplayScene(std::string_view scene) {
    return AreaTable::IsGameplay(scene);
}

std::string LifeGameSession::Rupiah(std::int64_t amount) {
    return engine::FormatRupiah(amount);
}

// Returns a reference, so the empty fallback is a static that outlives the call.
const std::string& LifeGameSession::SceneName() const {
    static const std::string kNone;
    const engine::Scene* scene = gameObject().scene();
    return scene ? scene->name() : kNone;
}

// ---- waking and starting

void LifeGameSession::Awake() {
    // A record handed over by a trip to this scene goes before the disk, even where saving is off.
    if (std::optional<RentalGameState> arrived = TravelArrivalSlot::Take(SceneName())) {
        state_ = std::move(*arrived);
    } else if (saveEnabled) {
        try {
            LifeSaveStore store = LifeSaveStore::Default();
            state_ = store.Load();
        } catch (const std::exception& e) {
            // A save that cannot be loaded gives a new life instead of stopping the scene from
            // waking.
            state_ = RentalGameState();
            engine::Log::Warning(std::string("Save tidak dapat dibaca: ") + e.what(), this);
        }
    } else {
        state_ = RentalGameState();
    }
    // Worked out from the scene on each wake, whatever the record held before.
    state_.RentalRoomOccupied = SceneName() == kRoomScene;
    // A mob chase never survives a change of scene.
    if (!state_.vitals.IsDead())
        state_.caughtPickpocket = false;
}

// The order matters. The title label exists before Refresh fills it, and the player is placed
// before the views look at the life. The arrival flag comes after Refresh because NoteSavedScene
// stores the player's position once it is set: a save made earlier, such as that of a life that
// wakes dead, keeps the position already in the record.
void LifeGameSession::Start() {
    MakeTitleLabel();
    PlacePlayer();
    std::vector<LifeView*> views;
    gameObject().GetComponents(views);
    views_.clear();
    for (LifeView* view : views) {
        // A cast across from the view interface to the component behind it. Should it give null,
        // Refresh passes over the view.
        views_.push_back({dynamic_cast<engine::Component*>(view), view});
        view->BeginShowing(*this);
    }
    Refresh();
    arrivalInitialized_ = true;
    MakeNicknameLabel();
}

// Searches the scene again on each call, inactive objects included. Null stands both for no player
// and for one seen from above, so callers then try PlayerControlLock.
PlayerLocomotion2D* LifeGameSession::SideViewPlayer() const {
    const engine::Scene* scene = gameObject().scene();
    return scene != nullptr ? scene->FindFirstObjectOfType<PlayerLocomotion2D>(true) : nullptr;
}

// Without a stored position the player stays where the scene put him.
void LifeGameSession::PlacePlayer() {
    if (!persistPlayerPosition || !state_.hasPlayerPosition)
        return;
    PlayerLocomotion2D* player = SideViewPlayer();
    if (player == nullptr) {
        // Seen from above: that player knows where on his ground he may stand.
        if (PlayerControlLock* other = PlayerControlLock::Find(gameObject().scene()))
            other->PlaceAt({state_.playerX, state_.playerY});
        return;
    }
    engine::Vec2 at{state_.playerX, state_.playerY};
    if (const RoadBounds2D* road = player->Road())
        at = road->Clamp(at);
    // The body and the transform are both moved so that they agree. The record holds just x and y,
    // so the depth comes from the transform.
    if (engine::Rigidbody2D* body = player->Body())
        body->SetPosition(at);
    const engine::Vec3 p = player->transform().position();
    player->transform().SetPosition({at.x, at.y, p.z});
    if (engine::SpriteRenderer* visual = player->Visual())
        visual->SetFlipX(state_.facingLeft);
    // Follows the move, so that the snap works from the new position.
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
    // A canvas further down is not looked for: when the topmost object has none, there is no
    // label.
    if (auto* root = top->GetComponent<engine::Canvas>())
        nicknameLabel_ = PlayerNicknameLabel::Create(this, player, root);
}

// The status block is reached from the date text, by going up two parents and down StatusPath. A
// HUD nested in another way gets no title, and RefreshTitle then returns at once.
void LifeGameSession::MakeTitleLabel() {
    engine::Text* date = dateText.get();
    engine::GameObject* parent = date ? date->gameObject().parent() : nullptr;
    engine::GameObject* grand = parent ? parent->parent() : nullptr;
    engine::GameObject* status = grand ? grand->Find(StatusPath) : nullptr;
    if (!status || !status->GetComponent<engine::RectTransform>())
        return;

    engine::RectTransform& rect = engine::RectTransform::Create("Player Title", status);
    // Anchored at the block's lower left corner with the pivot at the strip's own upper left, so
    // the strip hangs under the block with a gap of 8 units.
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
    // The life stands still in each of these cases. A night's hours are added by AdvanceSleep
    // instead, so counting frames during the sleep sequence would add time twice.
    if (!pausedByApplication_ && !ModalOpen() && !sleepInProgress_ && !state_.vitals.IsDead()) {
        AdvanceActivity(engine::Time::deltaTime());
        // The load is counted in unscaled time, so a faster clock does not make it weigh more, and
        // the test keeps a stopped clock from counting it at all.
        if (engine::Time::timeScale() > 0.0f)
            ApplyCarryWeight(engine::Time::unscaledDeltaTime());
    }
    // Read before Advance, which may change the status: a missed meeting is recognised by the step
    // from accepted and not met to another status.
    const bool waitingForMeeting =
        state_.dating.status == DatingAppointment::Accepted && !state_.dating.met;
    if (state_.dating.Advance(state_.gameSeconds)) {
        if (waitingForMeeting && state_.dating.status != DatingAppointment::Accepted &&
            datingMeetingMissed)
            datingMeetingMissed();
        QueueSave();
    }
    if (refreshDatingVisitor)
        refreshDatingVisitor();
    Refresh();
    // Unscaled, so the autosave keeps its rhythm while the clock is paused. Other saves do not
    // move lastSave_: after an autosave at second 20 the next is due once second 30 has passed,
    // whatever was saved between. The field starts at 0, so a scene first updated later than
    // second 10 queues a save at once.
    const float now = engine::Time::unscaledTime();
    if (now > lastSave_ + AutosaveSeconds) {
        QueueSave();
        lastSave_ = now;
    }
    TakeSaveOutcomes();
}

void LifeGameSession::LateUpdate() {
    UpdateCharmGauge();
}

// Can be called from outside the main loop, so it repeats Update's guards and adds one for a
// stopped clock. The open-window test is not among them and stays with Update.
void LifeGameSession::AdvanceActivity(double realSeconds) {
    if (!PositiveFinite(realSeconds) || engine::Time::timeScale() <= 0.0f || pausedByApplication_ ||
        sleepInProgress_ || state_.vitals.IsDead()) {
        return;
    }
    const LifeActivity activity = CurrentMotion().Activity();
    state_.AdvanceLife(realSeconds * GameSecondsPerPlaySecond, activity, true);
}

// While the charm is active the load's effect on the vitals is skipped, and the skipped time is
// not made up afterwards.
void LifeGameSession::ApplyCarryWeight(double realSeconds) {
    if (state_.BatuBacanActive())
        return;
    CarriedWeight::Apply(state_.vitals, CarriedWeight::Kilograms(state_), realSeconds);
}

// ---- refresh

void LifeGameSession::Refresh() {
    // The record's own upkeep comes first, so that the texts, the title and the views show its
    // result.
    const std::string& scene = SceneName();
    state_.RefreshRentalParking(false, false);
    state_.showroom.ObserveMotorsOutsideScene(state_.gameSeconds, scene);
    CreditorDebts::ForgetChangedReceipts(state_);
    RefreshTexts();
    RefreshTitle();
    for (const View& v : views_) {
        if (v.component.get() != nullptr)
            v.view->ShowLife(state_);
    }
    // Last, because it may save, and the record has been brought up to date by then. TrySave does
    // not call Refresh, so the two cannot run in a circle.
    RefreshDeath();
}

// Runs every frame, so a text is formatted only when the number behind it moved: the date with the
// day, the clock with the minute, the money with the amount.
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
    // These have to cover what ActiveTitle reads. A value it depends on that is left out here
    // could change without the label following.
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
    // Set before the save, so a failing disk is not tried again on every frame; the autosave comes
    // back to a dead record at its own pace. A living record clears the flag, so a later death is
    // handled anew.
    deathHandled_ = true;
    TrySave();  // records the death in the history
}

// ---- saving

const std::string& LifeGameSession::SaveSceneName() const {
    // Once this record is handed to a trip, every save of it (the quit save during the
    // loading card included) names the destination: the costs are paid, so the trip holds.
    if (TravelArrivalSlot::Pending() && TravelArrivalSlot::Scene() != SceneName())
        return TravelArrivalSlot::Scene();
    return SceneName();
}

// Run before both kinds of save. It writes the scene and the position into the live record, from
// which the stored data is then taken, and false means that nothing was touched and the caller
// must not save.
bool LifeGameSession::NoteSavedScene(const std::string& scene) {
    if (!saveEnabled || !engine::Application::isPlaying())
        return false;
    // The room and the burglary are never a place to continue in, except as the place of death.
    if (state_.vitals.IsDead() || IsGameplayScene(scene))
        state_.savedScene = scene;
    if (arrivalInitialized_ && persistPlayerPosition) {
        if (const PlayerLocomotion2D* player = SideViewPlayer()) {
            const engine::Vec3 p = player->transform().position();
            state_.hasPlayerPosition = true;
            state_.playerX = p.x;
            state_.playerY = p.y;
            const engine::SpriteRenderer* visual = player->Visual();
            // Without a sprite he is recorded as facing right.
            state_.facingLeft = visual != nullptr && visual->flipX();
            // The taxi street keeps its own place, counted from its origin block.
            if (SceneName() == areas::Derode) {
                state_.hasDerodePosition = true;
                state_.derodePosition = player->DerodeSavePosition();
                state_.derodeFacingLeft = state_.facingLeft;
            }
        } else if (const PlayerControlLock* other = PlayerControlLock::Find(gameObject().scene())) {
            // This player gives a place but no facing, so facingLeft keeps its former value.
            const engine::Vec2 p = other->StandingPosition();
            state_.hasPlayerPosition = true;
            state_.playerX = p.x;
            state_.playerY = p.y;
        }
    }
    return true;
}

bool LifeGameSession::TrySave() {
    return TrySaveAt(SaveSceneName());
}

// RunOn calls the store function once the change is in state_, so `changed` stays false after a
// refusal or when there was nothing to change, and the refresh is skipped. For a change that can
// roll back the refresh waits until RunOn returns: by then state_ holds either the saved change or
// the restored record, and an undone change is not drawn from here.
LifeActionResult LifeGameSession::Run(const LifeAction& action) {
    const bool plain = action.saving == LifeAction::Saving::Plain;
    bool changed = false;
    const LifeActionResult result = action.RunOn(state_, [&] {
        changed = true;
        // Counted before the save is tried and not taken back when it fails, so the number grows
        // by one even if the previous record returns.
        if (action.replacesRecord)
            ++recordGeneration_;
        // A change kept whatever the disk says is on the screen before the disk is tried.
        if (plain)
            Refresh();
        return action.savedAs.empty() ? TrySave() : TrySaveAt(action.savedAs);
    });
    if (changed && !plain)
        Refresh();
    return result;
}

bool LifeGameSession::TrySaveAt(const std::string& scene) {
    if (!NoteSavedScene(scene))
        return false;
    // What was queued before is older than this save: its outcome comes first.
    LifeSaveWriter::Shared().Flush();
    // Read later, an old failure would turn the notice on again over this save's success.
    TakeSaveOutcomes();
    // The store reports failure by throwing. Here that becomes false, the answer on which a
    // LifeAction decides to roll back.
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        if (state_.vitals.IsDead()) {
            DeathHistoryStore::Finish(store, state_);
        } else {
            store.Save(state_, false);
        }
        NoteSaveOutcome(true, {});
        return true;
    } catch (const std::exception& e) {
        NoteSaveOutcome(false, e.what());
        return false;
    }
}

void LifeGameSession::QueueSave() {
    if (state_.vitals.IsDead()) {
        TrySave();  // a death is recorded once, at once
        return;
    }
    if (!NoteSavedScene(SaveSceneName()))
        return;
    // The frame only takes the snapshot; the writer thread does the rest.
    state_.ExpireBatuBacan();
    // The writer gets a copy, so the main loop can go on changing state_ meanwhile. The path and
    // the file system are also fetched here, at the time of queueing. Nothing is known of the
    // result yet, so the notice stays as it is.
    LifeSaveWriter::Shared().Queue(engine::PersistentDataPath(), engine::SharedFileSystem(),
                                   state_.Copy());
}

void LifeGameSession::TakeSaveOutcomes() {
    LifeSaveWriter& writer = LifeSaveWriter::Shared();
    if (writer.Finished() == seenSaves_)
        return;
    // The count is noted before the outcomes are fetched. A save finishing between the two steps
    // then costs at most one more look, whereas in the other order its outcome could lie unread
    // until another save finished.
    seenSaves_ = writer.Finished();
    writer.TakeOutcomes(outcomes_);
    for (LifeSaveWriter::Outcome& o : outcomes_) {
        for (const std::string& w : o.warnings)
            engine::Log::Warning(w, this);
        // With several outcomes at once, the one handled last decides whether the notice shows.
        NoteSaveOutcome(o.ok, o.error);
    }
    outcomes_.clear();
}

void LifeGameSession::NoteSaveOutcome(bool ok, const std::string& error) {
    if (!ok)
        engine::Log::Warning(std::string("Gagal menyimpan progres: ") + error, this);
    saveFailing_ = !ok;
    // The notice should be active exactly when the save failed, and it is switched only if it
    // differs from that. Each failure is logged, even while the notice is already up.
    if (engine::GameObject* notice = saveNotice.get(); notice && notice->activeSelf() != !ok)
        notice->SetActive(!ok);
}

void LifeGameSession::OnDestroy() {
    // The files a queued save writes to may go with the scene (tests swap them): finish it.
    LifeSaveWriter::Shared().Flush();
    // No later frame of this controller would collect what the flush finished.
    TakeSaveOutcomes();
}

void LifeGameSession::BeginCaughtPickpocket() {
    if (state_.vitals.IsDead() || state_.caughtPickpocket)
        return;
    state_.caughtPickpocket = true;
    TrySave();
}

// Saves at once instead of queueing, since the system may suspend or end a process in the
// background. The flag is shared with OnApplicationPause, so the later of the two events decides
// it.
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
    // Asks only whether the calendar can hold the end, and the computed time is not used. Near the
    // calendar's last instant even a span within MaxSleepSeconds can fail here, before the record
    // is touched.
    if (!state_.Now().TryAddSeconds(seconds, end))
        return false;
    // The night is lived in one step. Its seconds are already game time, so the factor that
    // AdvanceActivity applies is left out.
    state_.AdvanceLife(seconds, LifeActivity::Sleeping, true);
    Refresh();
    // The result is not passed on: the night has been lived even if the disk failed, and the
    // notice tells of the failure.
    TrySave();
    return true;
}

// A failed save does not undo the name; it stays in the live record for the next save to store.
void LifeGameSession::SetNickname(std::string_view value) {
    state_.nickname = NicknameRules::Stored(value);
    TrySave();
    Refresh();
}

// ---- the charm gauge

void LifeGameSession::UpdateCharmGauge() {
    const bool show = state_.BatuBacanActive() && !state_.vitals.IsDead();
    // The gauge is built the first time the charm is active, then kept and merely switched on and
    // off.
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
    // While hidden, its place, fill and label go stale; the first frame that shows it again passes
    // this point and corrects them.
    if (!show)
        return;

    // The motorbike's fuel gauge takes the bottom centre while it shows: the box moves right.
    const float x = bottomCentreTaken && bottomCentreTaken() ? 155.0f : 0.0f;
    if (engine::RectTransform* box = charmBox_.get()) {
        if (box->anchoredPosition() != engine::Vec2{x, 44})
            box->SetAnchoredPosition({x, 44});
    }
    const double left = state_.BatuBacanSecondsLeft();
    if (engine::RectTransform* fill = charmFill_.get()) {
        // The fill's right anchor is the share of the charm's time that is left: at half of
        // CharmSeconds it is 0.5 and the bar ends in the middle of the track.
        const float fraction = static_cast<float>(left / RentalGameState::CharmSeconds);
        if (fill->anchorMax().x != fraction)
            fill->SetAnchorMax({fraction, 1});
    }
    // Rounded up, so the label does not read 00:00 while time is left: 61 seconds give 2 minutes
    // and "00:02", 3601 seconds give 61 minutes and "01:01".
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
    // A child of the controller's own object, so the gauge goes when that object does.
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
    // With the anchors at the bottom centre of the safe area, the 44 that UpdateCharmGauge sets
    // counts upwards from its lower edge, and an x of 0 is the middle.
    box.SetAnchors({0.5f, 0}, {0.5f, 0});
    auto& back = box.gameObject().AddComponent<engine::Image>();
    back.color = kCharmBox;
    // The box, the track and the fill take no pointer hits, so they do not block what lies
    // beneath.
    back.raycastTarget = false;

    engine::RectTransform& track = PhoneScreen::Box("Track", box, 18, 10, 258, 8);
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.color = kCharmTrack;
    trackImage.raycastTarget = false;
    // Starts over the full track; UpdateCharmGauge then moves just the right anchor.
    engine::RectTransform& fill = PhoneScreen::Stretch("Fill", track);
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.color = kCharmFill;
    fillImage.raycastTarget = false;

    // Left empty here: the minutes shown start at -1, so the update that asked for the gauge
    // writes the text in the same call.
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

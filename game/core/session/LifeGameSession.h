#pragma once
// The life controller of a gameplay scene: the one component that owns the live life record.
// It takes the record when the scene wakes (from the save store), runs the main loop that turns
// real time into game time, keeps the HUD texts current, saves (every 10 real seconds, when the
// application loses focus, pauses or quits, and when a window asks), notices death and shows the
// time left on the charm.
//
// It is not global: a component finds the controller of its own scene (FindInScene), reads the
// record through State() and changes it through Run(LifeAction): checked, applied, saved (and
// rolled back when the change says so), refreshed.
//
// The scene builds the HUD texts and the views on the controller's object (LifeView: the
// meters, the night's shade); the controller knows them only through that hook, and every one
// of them may be missing.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/life/NicknameRules.h"
#include "game/core/life/PlayerMotion.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/ClockPause.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeView.h"
#include "game/core/session/ModalWindowSource.h"

// The HUD's parts are only held here, so that a change to the UI toolkit does not rebuild every
// file that reads the life.
namespace engine {
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D;

class LifeGameSession final : public engine::Component {
public:
    static constexpr double GameSecondsPerPlaySecond = RentalGameState::GameSecondsPerPlaySecond;
    static constexpr double AutosaveSeconds = 10.0;
    // Ten 365-day years: the longest night AdvanceSleep accepts.
    static constexpr double MaxSleepSeconds = 315'360'000.0;
    static constexpr const char* DefaultNickname = NicknameRules::DefaultNickname;
    // UTF-16 units kept by SetNickname.
    static constexpr int NicknameUnits = NicknameRules::StoredUnits;
    static constexpr const char* StatusPath = "Player Status";
    // What the save notice says: the progress since the last good save is not on the disk.
    static constexpr const char* SaveFailedNotice = LifeAction::SaveFailedNotice;

    // ---- set when the scene is built (read only by the controller)
    engine::Ref<engine::Text> dateText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> moneyText;
    // Shown while saves fail, hidden again by the next save that succeeds (optional).
    engine::Ref<engine::GameObject> saveNotice;
    // True while something else holds the bottom centre of the screen (the motorbike's fuel
    // gauge), so that the charm's gauge moves aside; set by that window, optional.
    std::function<bool()> bottomCentreTaken;
    // The street's date, run by the main loop after the appointment moved on: the pick-up of a
    // date just stood up (before that move is saved), then her refresh, every frame.
    std::function<void()> datingMeetingMissed;
    std::function<void()> refreshDatingVisitor;
    // Off in a scene that must never write the save (a new life is used instead of the saved).
    bool saveEnabled = true;
    // Off in a scene that must not place the player where the save says, nor store where he is.
    bool persistPlayerPosition = true;

    void Configure(engine::Text* date, engine::Text* time, engine::Text* money);

    // The first controller on the roots of a loaded scene (each searched with its children,
    // inactive ones included); null for a missing or unloaded scene.
    static LifeGameSession* FindInScene(const engine::Scene* scene);
    // The scenes whose name is recorded as the place to continue a saved life.
    static bool IsGameplayScene(std::string_view scene);
    // "Rp" and the amount with Indonesian digit grouping: Rupiah(1250000) is "Rp1.250.000".
    static std::string Rupiah(std::int64_t amount);

    // The live record (shared, not a copy).
    RentalGameState& State() { return state_; }
    const RentalGameState& State() const { return state_; }
    // Grows whenever an action replaces the whole record (a travelled copy taken or given
    // back), so work begun on the old record can tell.
    std::uint64_t RecordGeneration() const { return recordGeneration_; }

    // Checks, applies and saves one change, then refreshes: see LifeAction. A refused change
    // touches nothing; a rolled-back one leaves the record as it was before.
    LifeActionResult Run(const LifeAction& action);

    // Brings the HUD and the record-driven state of the scene up to date; runs every frame and
    // after every change a window makes.
    void Refresh();
    // Saves the live record and waits for it (after any autosave still being written); false
    // (logged as a warning) when it was not stored. A window that changed the life runs a
    // LifeAction instead; this is for storing the life as it stands (before leaving a scene).
    bool TrySave();
    // A theft pursuit started: the mark is saved once per life and scene.
    void BeginCaughtPickpocket();
    // A night in the rented room; false with nothing changed when the player is dead, the room
    // is closed, the span is not a positive finite number up to MaxSleepSeconds, or the
    // calendar cannot hold its end.
    bool AdvanceSleep(double seconds);
    // Blank gives "Udin"; otherwise trimmed and cut to its first 24 UTF-16 units (never inside
    // a character). Saves and refreshes.
    void SetNickname(std::string_view value);
    // The game time of one frame lived with the player's current activity.
    void AdvanceActivity(double realSeconds);
    // The player whose motion chooses the body's rates; a source clears itself when it goes.
    void SetMotionSource(const PlayerMotionSource* source) { motionSource_ = source; }
    void ClearMotionSource(const PlayerMotionSource* source) {
        if (motionSource_ == source)
            motionSource_ = nullptr;
    }

    // The clock's counted pause: it stands still while any owner holds it and runs on, at the
    // speed it had, once the last owner resumed. Windows pause through these and never set the
    // time scale themselves; an owner resumes before it goes.
    static void Pause(const void* owner) { ClockPause::Shared().Pause(owner); }
    static void Resume(const void* owner) { ClockPause::Shared().Resume(owner); }
    // A faster clock for as long as `owner` asks (a night's sleep); a pause still stops it.
    static void SpeedUp(const void* owner, float scale) {
        ClockPause::Shared().SpeedUp(owner, scale);
    }
    static void NormalSpeed(const void* owner) { ClockPause::Shared().Normal(owner); }

    // Windows that stop the clock while open; a window removes itself before it goes.
    void AddModalWindow(const ModalWindowSource* window);
    void RemoveModalWindow(const ModalWindowSource* window);
    bool ModalOpen() const;

    // The nickname floating over the player of the outskirts street, or null.
    engine::Component* NicknameLabel() const { return nicknameLabel_.get(); }
    // The rectangle the title label lies in (the status block), or null.
    engine::RectTransform* TitleAnchor() const;
    engine::Text* TitleText() const { return titleText_.get(); }
    engine::GameObject* CharmGauge() const { return charmRoot_.get(); }
    engine::Text* CharmLabel() const { return charmLabel_.get(); }
    engine::RectTransform* CharmFill() const { return charmFill_.get(); }
    engine::RectTransform* CharmBox() const { return charmBox_.get(); }

    // Set by the sleep popup while its sequence runs.
    bool SleepInProgress() const { return sleepInProgress_; }
    void SetSleepInProgress(bool value) { sleepInProgress_ = value; }
    // True once the scene has taken the record and placed the player.
    bool ArrivalInitialized() const { return arrivalInitialized_; }
    bool PausedByApplication() const { return pausedByApplication_; }
    // Unscaled real time of the last autosave.
    float LastSave() const { return lastSave_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // True from a failed save (the autosave's included) until a save succeeds again.
    bool SaveFailing() const { return saveFailing_; }

private:
    // Saves the live record as if the player stood in `scene` (an action's `savedAs`).
    bool TrySaveAt(const std::string& scene);
    // The autosave: a snapshot handed to the background writer; its outcome arrives later.
    void QueueSave();
    // The scene a save names: the trip's destination while a trip holds this record.
    const std::string& SaveSceneName() const;
    // Records the scene to continue in; false when this controller does not save.
    bool NoteSavedScene(const std::string& scene);
    void TakeSaveOutcomes();
    void NoteSaveOutcome(bool ok, const std::string& error);
    // How the scene's player moves this frame; a scene without a player lives standing still.
    PlayerMotion CurrentMotion() const {
        return motionSource_ != nullptr ? motionSource_->CurrentMotion() : PlayerMotion{};
    }
    const std::string& SceneName() const;
    PlayerLocomotion2D* SideViewPlayer() const;
    // The saved position (clamped to the road strip), facing and the camera with him.
    void PlacePlayer();
    void MakeNicknameLabel();
    void MakeTitleLabel();
    void RefreshTexts();
    void RefreshTitle();
    void RefreshDeath();
    void UpdateCharmGauge();
    void BuildCharmGauge();
    void ApplyCarryWeight(double realSeconds);

    RentalGameState state_;
    const PlayerMotionSource* motionSource_ = nullptr;
    std::vector<const ModalWindowSource*> modalWindows_;
    std::uint64_t recordGeneration_ = 0;
    bool pausedByApplication_ = false;
    float lastSave_ = 0.0f;
    bool deathHandled_ = false;
    bool sleepInProgress_ = false;
    bool arrivalInitialized_ = false;
    bool saveFailing_ = false;
    std::uint64_t seenSaves_ = 0;
    std::vector<LifeSaveWriter::Outcome> outcomes_;

    // The views on this object, each with the component it is, so that a destroyed one drops.
    struct View {
        engine::Ref<engine::Component> component;
        LifeView* view = nullptr;
    };
    std::vector<View> views_;
    engine::Ref<engine::Component> nicknameLabel_;
    engine::Ref<engine::Image> titleImage_;
    engine::Ref<engine::Text> titleText_;
    engine::Ref<engine::GameObject> charmRoot_;
    engine::Ref<engine::Canvas> charmCanvas_;
    engine::Ref<engine::RectTransform> charmBox_;
    engine::Ref<engine::RectTransform> charmFill_;
    engine::Ref<engine::Text> charmLabel_;

    // What the texts show now; values no record holds, so that the first refresh writes them.
    std::int64_t displayedDate_ = -1;
    std::int64_t displayedMinute_ = -1;
    std::int64_t displayedMoney_ = std::numeric_limits<std::int64_t>::min();
    std::int32_t displayedBatuBacanMinutes_ = -1;

    // The record values the title depends on, so that it is worked out again only when one of
    // them changed.
    struct TitleInputs {
        std::int64_t halal = -1, haram = -1, theft = -1;
        double policeReleaseAt = -1;
        std::int32_t duelWins = -1, creditLocations = -1;
        bool policeResolved = false;
        friend bool operator==(const TitleInputs&, const TitleInputs&) = default;
    };
    TitleInputs shownTitle_;
};

}  // namespace kv

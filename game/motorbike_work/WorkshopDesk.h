#pragma once
// The rules of Pak Ujang's window, apart from drawing: the conversation's stages and texts, the
// work panel's texts, starting a job, the main button, the burst's pause before the result, the
// debt conversation, how often drags save, and the player's own bike repaired. The window
// (WorkshopUI) moves panels, boards and sounds around these answers.
//
// Everything here counts unscaled seconds handed in by the caller, so the puzzles keep moving
// while the game clock stands still.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/motorbike_work/EngineGearPuzzle.h"
#include "game/motorbike_work/WorkshopAccount.h"

namespace kv {

class RentalGameState;
struct LifeAction;
struct LifeActionResult;

class WorkshopDesk {
public:
    static constexpr std::int32_t PersonalRepairPrice = 100'000;
    static constexpr int AskForWork = 0;
    static constexpr int JobList = 1;
    static constexpr int JobBrief = 2;
    static constexpr int JobResult = 10;
    static constexpr int ResultReply = 11;
    static constexpr int AskAboutDebt = 20;
    static constexpr int DebtStatement = 21;
    static constexpr int HandOver = 22;
    static constexpr int Receipt = 23;
    static constexpr int CheckOnRider = 30;
    static constexpr int RiderReply = 31;
    static constexpr int RepairOffer = 32;
    static constexpr int RepairComplete = 33;
    // A burst tyre stays on screen this long before Pak Ujang speaks.
    static constexpr float BurstDelay = 0.65f;
    static constexpr float EntranceSeconds = 0.28f;
    // Drags that change nothing but numbers write the life at most this often.
    static constexpr float GestureSaveInterval = 0.5f;
    static constexpr const char* RepairSaveFailed = "Perbaikan belum bisa disimpan. Coba lagi, ya.";
    static constexpr const char* ResumedNotice =
        "Pekerjaan dilanjutkan. Posisi garis dan progres sebelumnya tetap tersimpan.";
    static constexpr const char* IdleNotice = "Bicara dengan Pak Ujang untuk mencari pekerjaan.";

    // Runs one action on the life (the session's Run, or LifeAction::RunOn on a plain record).
    using RunFn = std::function<LifeActionResult(const LifeAction&)>;

    // What the window lends the rules: the clock-free outside world.
    struct Host {
        // The job steps store the life as it stands (a plain save); the personal repair runs
        // as a change that a failed save takes back.
        RunFn run;
        // Closes the place through its dispatcher (forced when the player died).
        std::function<void(bool forced)> close;
        std::function<void(std::string_view clip, float cooldown, bool varied)> play;
        // The player stands here pushing his own damaged motorbike.
        std::function<bool()> pushingDamagedMotor;
        std::function<void()> stopPushing;
        // The HUD after the life changed.
        std::function<void()> refresh;
    };

    // Which face slides in next; the window runs the animation and takes it.
    enum class Entrance { None, Conversation, Panel };
    enum class Board { Tire, Carburetor, Engine };

    struct Control {
        bool shown = false;
        bool usable = true;
        std::string caption;
    };
    struct ConversationView {
        std::string speaker;
        bool playerSpeaks = false;
        std::string line;
        Control next, back, debt;
        std::array<Control, 3> options;
        std::string tapHint;
        bool tapHintShown = false;
    };
    struct PanelView {
        Board board = Board::Tire;
        std::string wallet, step, heading, body, status;
        Control primary, reviewDebt, left, right, mark;
    };

    explicit WorkshopDesk(Host host);

    // ---- the window's life
    void Open(RentalGameState& state, float now);
    void Hide();
    // One frame while open: `dt` unscaled seconds. `animating` says an entrance is running.
    void Tick(RentalGameState& state, float now, float dt, bool animating);

    // ---- conversation
    // `hole` is where a new tyre job hides its leak (a random angle the window draws).
    void AdvanceDialogue(RentalGameState& state, float now, float hole);
    void SelectJob(RentalGameState& state, int index, float now);
    void Back(RentalGameState& state, float now);
    void OpenDebtConversation(RentalGameState& state);
    void ReturnFromDebt(RentalGameState& state, float now);

    // ---- work panel
    void Act(RentalGameState& state, float now);
    void Commit(RentalGameState& state, std::string message, bool save, float now);
    void Rotate(RentalGameState& state, float degrees);
    void MarkLeak(RentalGameState& state, float now);
    void Rub(RentalGameState& state, float distance, float now);
    void Patch(RentalGameState& state, float now);
    void PlaceEngineGear(RentalGameState& state, int gear, int shaft, float now);
    void RejectEngineGearDrop(const RentalGameState& state);
    void MoveCarburetorWire(RentalGameState& state, float horizontal, float vertical, float now);
    void SaveCarburetorGesture();
    // The gear board's hand: the gear being dragged, or -1.
    void SetDraggedGear(int gear) { draggedGear_ = gear; }
    int DraggedGear() const { return draggedGear_; }
    EngineGearPuzzle::Drive Preview(const RentalGameState& state) const;

    // ---- the own bike
    bool CanRepairPersonalMotor() const;
    void RepairPersonalMotor(RentalGameState& state, bool onCredit);

    // ---- what is shown
    bool IsOpen() const { return open_; }
    bool InConversation() const { return open_ && inConversation_; }
    int Stage() const { return stage_; }
    int Selected() const { return selected_; }
    bool ResultPending() const { return resultPending_; }
    const std::string& Notice() const { return notice_; }
    const std::string& RepairFeedback() const { return repairFeedback_; }
    bool RepairedOnCredit() const { return repairOnCredit_; }
    bool CanPlay(const RentalGameState& state) const;
    bool CanCleanCarb(const RentalGameState& state) const;
    bool CanArrangeEngine(const RentalGameState& state) const;
    float BurstAnimation(const RentalGameState& state, float now) const;
    Entrance TakeEntrance();
    ConversationView Conversation(RentalGameState& state) const;
    PanelView Panel(const RentalGameState& state);
    // Rebuilt only when its rounded numbers move, so a steady frame allocates nothing.
    const std::string& CarburetorStatus(const WorkshopAccount& account);
    const std::string& EngineStatus(const EngineGearPuzzle::Drive& preview);

    // The texts the conversation builds from the record, apart for the tests.
    static std::string JobListLine(const WorkshopAccount& account);
    static std::string JobBriefLine(RentalGameState& state, WorkshopJob kind);
    static std::string ResultLine(const RentalGameState& state);
    static std::string DebtLine(const RentalGameState& state);

private:
    bool Alive(const RentalGameState& state) const;
    bool Animating() const { return animating_; }
    void ShowConversation(int stage, Entrance entrance);
    void ShowPanel();
    void OpenResult();
    void StartJob(RentalGameState& state, float now, float hole);
    void ActOnRepair(RentalGameState& state, float now);
    void ActOnPump(RentalGameState& state, float now);
    void Play(std::string_view clip, float cooldown, bool varied = false) const;
    void Save() const;
    void Refresh() const;
    void Close(bool forced) const;
    // Notes a drag's save when the state changed or the interval has passed.
    bool GestureSaveDue(bool changed, float now);
    void FillTyrePanel(const WorkshopAccount& account, PanelView& view) const;
    void FillRepairPanel(const RentalGameState& state, PanelView& view);

    Host host_;
    bool open_ = false;
    bool inConversation_ = false;
    bool animating_ = false;
    int stage_ = AskForWork;
    int selected_ = 0;
    bool resultPending_ = false;
    float resultConversationAt_ = 0.0f;
    bool debtReturnToWork_ = false;
    int debtReturnStage_ = AskForWork;
    std::int32_t paidDebt_ = 0;
    std::int32_t remainingDebt_ = 0;
    float burstTime_ = -1.0f;
    float lastGestureSave_ = -1.0e9f;
    std::string repairFeedback_;
    bool repairOnCredit_ = false;
    std::string notice_;
    int draggedGear_ = -1;
    Entrance entrance_ = Entrance::None;
    int shownClean_ = -1, shownRisk_ = -1, shownRotating_ = -1;
    bool shownJammed_ = false;
    std::string cachedCarbStatus_, cachedEngineStatus_;
};

}  // namespace kv

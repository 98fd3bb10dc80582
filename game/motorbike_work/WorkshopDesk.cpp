/*
 * Runs the player's visit to the workshop as two modes of one window: a conversation, driven by
 * stage_, and a work panel, driven by the job in the WorkshopAccount. Input arrives as calls that
 * check the mode and the account, change one of them, and mostly finish in Commit, which sets the
 * notice, refreshes, saves and moves on to the result talk. Tick must keep running while the
 * window is open, since the pump needle, the carburettor and the delayed result after a burst
 * depend on it. Conversation and Panel then turn the current state into text and buttons. Sound,
 * saving, refreshing and closing go through the Host callbacks.
 */
#include "game/motorbike_work/WorkshopDesk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/motorbike_work/EngineGearBoard.h"
#include "game/motorbike_work/WorkshopShift.h"

namespace kv {

namespace {

using engine::FormatRupiah;

constexpr const char* kUjang = "PAK UJANG";
constexpr const char* kNext = "Lanjut";

// Changes the text byte by byte, so only single-byte letters can change. The cast to unsigned char
// is needed because the cctype functions have undefined behaviour for negative char values.
std::string Cased(std::string text, int (*change)(int)) {
    for (char& c : text)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

// Rounds to a whole number before printing. In the default rounding mode a half goes to the even
// neighbour, so 2.5 reads 2 and 3.5 reads 4.
std::string Whole(double value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

// Button positions double as WorkshopJob values, so the order of the options must follow the enum.
// The clamp keeps a stray index inside it: -1 becomes Tire and 5 becomes Engine.
WorkshopJob KindOf(int index) {
    return static_cast<WorkshopJob>(std::clamp(index, 0, 2));
}

// The stages in which the player talks. Any stage left out here is shown under Pak Ujang's name,
// so a new player line has to be added to this list.
bool Speaker(int stage) {
    return stage == WorkshopDesk::AskForWork || stage == WorkshopDesk::ResultReply ||
           stage == WorkshopDesk::AskAboutDebt || stage == WorkshopDesk::HandOver ||
           stage == WorkshopDesk::RiderReply;
}

// The damages in these texts are written out by hand and have to be changed along with
// WorkshopAccount::Damage.
const char* BriefIntro(WorkshopJob kind) {
    switch (kind) {
        case WorkshopJob::Tire:
            return "Tolong tambal ban pelanggan ini. Cari bocornya, gosok, tempel tambalan, lalu "
                   "pompa. "
                   "Kalau meledak, ganti rugi Rp20.000, ya.";
        case WorkshopJob::Carburetor:
            return "Motor ini susah langsam. Bersihkan spuyernya pakai kawat tipis. Sejajarkan "
                   "dengan "
                   "lubang dan tarik jika tersangkut. Kalau dipaksa sampai rusak, ganti rugi "
                   "Rp20.000.";
        default:
            return "Pasang empat roda gigi dengan diameter berbeda di poros yang pas. Sambungkan "
                   "penggerak sampai semua roda, termasuk keluaran, berputar. Setelah itu rakit "
                   "lagi "
                   "mesinnya.";
    }
}

// The instruction fills the body of the work panel and the action becomes the caption of its main
// button.
struct RepairStepText {
    const char* instruction;
    const char* action;
};

// Texts for the first and the last step only. FillRepairPanel handles the cleaning and gear boards
// before it asks here, so a step other than 0 gets the closing words.
RepairStepText RepairStep(WorkshopJob kind, int step) {
    if (kind == WorkshopJob::Carburetor) {
        if (step == 0)
            return {"Lepas karbu dan buka mangkuknya. Simpan baut di nampan supaya tidak hilang.",
                    "Lepas karbu"};
        return {"Spuyer sudah bersih! Pasang kembali karbu, lalu setel langsam dan tes mesin.",
                "Setel dan tes"};
    }
    if (step == 0)
        return {
            "Kuras oli dan buka penutup mesin. Ada empat roda gigi lepas yang harus kamu pasang "
            "sesuai diameternya.",
            "Buka penutup mesin"};
    return {"Semua roda gigi sudah berputar! Tutup kembali mesin, isi oli, lalu tes mesin.",
            "Rakit dan tes"};
}

// An option made here is shown even when it cannot be used, so the player sees that the choice
// exists. Hidden options come from the reset at the start of Conversation.
WorkshopDesk::Control Option(std::string caption, bool usable) {
    return {true, usable, std::move(caption)};
}

}  // namespace

// The host may leave callbacks empty: each one is tested before it is called.
WorkshopDesk::WorkshopDesk(Host host) : host_(std::move(host)) {}

// ---- the window's life

void WorkshopDesk::Open(RentalGameState& state, float now) {
    // A result still waiting from the last visit is dropped, because the stage chosen below
    // already leads to it.
    resultPending_ = false;
    open_ = true;
    burstTime_ = now - 0.7f;  // a burst is not replayed on reopening
    // -1 stands for no gear in the hand, here and in the argument of Evaluate.
    draggedGear_ = -1;
    // A new day is saved at once, so the fresh job pool is stored even if the player leaves
    // without doing anything.
    if (WorkshopShift::RefreshDay(state))
        Save();
    repairFeedback_.clear();
    const WorkshopAccount& account = state.workshop;
    // Arriving with a damaged bike comes first, even with a job under way or a result not yet
    // talked over.
    if (CanRepairPersonalMotor()) {
        stage_ = CheckOnRider;
        inConversation_ = true;
    } else {
        // A finished job is reported before new work is offered. With a job under way the panel
        // opens instead, and stage_ stays unseen until a conversation starts.
        stage_ = account.Result() ? JobResult : AskForWork;
        inConversation_ = !account.Active();
    }
    notice_ = account.Active() ? ResumedNotice : IdleNotice;
    entrance_ = inConversation_ ? Entrance::Conversation : Entrance::Panel;
}

// The resets run even when the window is already closed, but the save happens only on the change
// from open to closed. That save also catches wire or sanding progress that the gesture throttle
// had held back.
void WorkshopDesk::Hide() {
    resultPending_ = false;
    entrance_ = Entrance::None;
    draggedGear_ = -1;
    if (!open_)
        return;
    open_ = false;
    Save();
}

void WorkshopDesk::Tick(RentalGameState& state, float now, float dt, bool animating) {
    // Stored before the early return, because CanCleanCarb and CanArrangeEngine read it for input
    // that comes in between ticks.
    animating_ = animating;
    if (!open_)
        return;
    // A dead player is put out with a forced close, and nothing else advances in this tick.
    if (!Alive(state)) {
        Close(true);
        return;
    }
    // Checked before the boards, so once the delay is over the conversation is already open below
    // and the play checks fail.
    if (resultPending_ && now >= resultConversationAt_)
        OpenResult();
    WorkshopAccount& account = state.workshop;
    // The needle stands still while the window animates or a conversation is open, so a talk about
    // debt does not cost the player the right moment.
    if (CanPlay(state) && !animating && account.stage == TireJobStage::Pump)
        account.AdvancePump(dt);
    if (CanCleanCarb(state))
        account.AdvanceCarburetor(dt);
}

// ---- conversation

void WorkshopDesk::AdvanceDialogue(RentalGameState& state, float now, float hole) {
    // Follows the fixed line of the talk, one stage per tap. Stages that offer choices, such as
    // JobList and DebtStatement, fall through to the default and wait for SelectJob.
    if (!InConversation() || !Alive(state))
        return;
    switch (stage_) {
        case AskForWork:
            stage_ = JobList;
            break;
        case JobResult:
            stage_ = ResultReply;
            break;
        case AskAboutDebt:
            stage_ = DebtStatement;
            break;
        case HandOver:
            stage_ = Receipt;
            break;
        case CheckOnRider:
            stage_ = RiderReply;
            break;
        case RiderReply:
            stage_ = RepairOffer;
            break;
        case Receipt:
            ReturnFromDebt(state, now);
            break;
        case RepairComplete:
            Close(false);
            break;
        case JobBrief:
            StartJob(state, now, hole);
            break;
        default:
            break;
    }
}

// Uses the kind picked in JobList; hole matters only to a tyre job. When the shift refuses, the
// brief stays up and nothing is saved.
void WorkshopDesk::StartJob(RentalGameState& state, float now, float hole) {
    const WorkshopJob kind = KindOf(selected_);
    const bool started = kind == WorkshopJob::Tire ? WorkshopShift::Begin(state, hole)
                                                   : WorkshopShift::BeginRepair(state, kind);
    if (!started)
        return;
    // Has to come before Commit, so that the refresh it asks for already finds the panel mode.
    inConversation_ = false;
    Commit(state, "Ikuti arahan Pak Ujang untuk menyelesaikan pekerjaan.", true, now);
    entrance_ = Entrance::Panel;
}

// What index means depends on the stage: it is the position in the options that Conversation lays
// out for it. Changing the order there means changing the branches here.
void WorkshopDesk::SelectJob(RentalGameState& state, int index, float now) {
    if (!InConversation() || !Alive(state) || index < 0 || index > 2)
        return;
    WorkshopAccount& account = state.workshop;
    switch (stage_) {
        case JobList:
            // The button for an empty kind is already unusable; this keeps a direct call from
            // reaching a brief for work that is gone.
            if (account.Remaining(KindOf(index)) <= 0)
                return;
            selected_ = index;
            stage_ = JobBrief;
            return;
        case ResultReply:
            // Paying comes before Acknowledge on purpose: the result stays open, and
            // ReturnFromDebt brings the player back to this same reply.
            if (index == 1) {
                if (account.debt > 0)
                    OpenDebtConversation(state);
                return;
            }
            // Both looking for more work and leaving settle the result, and the save stores that
            // before the window can close.
            account.Acknowledge();
            Save();
            if (index == 2)
                Close(false);
            else
                stage_ = AskForWork;
            return;
        case DebtStatement:
            if (index == 2) {
                Close(false);
            } else if (index == 1) {
                // Pay both takes the money and reports how much it took. With nothing paid the
                // statement simply stays on screen.
                ReturnFromDebt(state, now);
            } else if (const std::int32_t paid = WorkshopShift::Pay(state); paid > 0) {
                // Both amounts are kept for the HandOver and Receipt lines, since the account
                // itself holds only the debt that is left.
                paidDebt_ = paid;
                remainingDebt_ = account.debt;
                stage_ = HandOver;
                Refresh();
                Save();
            }
            return;
        // Index 0 pays in cash, 1 goes on credit and 2 leaves.
        case RepairOffer:
            if (index == 2)
                Close(false);
            else
                RepairPersonalMotor(state, index == 1);
            return;
        default:
            return;
    }
}

void WorkshopDesk::Back(RentalGameState& state, float now) {
    if (!InConversation() || !Alive(state))
        return;
    // Relies on the order of the stage values: everything from AskAboutDebt upwards is treated as
    // a side talk to return from. Conversation makes the same comparison for the back caption and
    // the debt button, so a new stage has to be placed with both in mind.
    if (stage_ >= AskAboutDebt)
        ReturnFromDebt(state, now);
    else if (stage_ == JobBrief)
        stage_ = JobList;
}

void WorkshopDesk::OpenDebtConversation(RentalGameState& state) {
    if (!open_ || !Alive(state))
        return;
    // Where to return must be noted before ShowConversation overwrites both the mode and the
    // stage.
    debtReturnToWork_ = !inConversation_;
    debtReturnStage_ = stage_;
    // Stops Tick from cutting into the debt talk with the result. It is not lost: ReturnFromDebt
    // asks the account for it again.
    resultPending_ = false;
    ShowConversation(AskAboutDebt, Entrance::Conversation);
}

void WorkshopDesk::ReturnFromDebt(RentalGameState& state, float) {
    // A talk that began inside another conversation goes back to the stage it left.
    if (!debtReturnToWork_) {
        stage_ = debtReturnStage_;
        return;
    }
    // The debt talk may have been opened from the panel while a burst was waiting to be discussed,
    // so the result goes ahead of the panel.
    if (state.workshop.Result()) {
        OpenResult();
        return;
    }
    ShowPanel();
}

void WorkshopDesk::ShowConversation(int stage, Entrance entrance) {
    stage_ = stage;
    inConversation_ = true;
    entrance_ = entrance;
}

// stage_ keeps its old value; it has no effect on the panel, and the next conversation sets its
// own.
void WorkshopDesk::ShowPanel() {
    inConversation_ = false;
    entrance_ = Entrance::Panel;
}

void WorkshopDesk::OpenResult() {
    // Cleared first, otherwise Tick would open the same result again once its time came.
    resultPending_ = false;
    ShowConversation(JobResult, Entrance::Conversation);
}

// ---- work panel

void WorkshopDesk::Act(RentalGameState& state, float now) {
    // One button serves the whole panel, and the account decides what it does: advance a repair,
    // open the talk about work, or work the pump. A job with a result is left alone, as its
    // conversation takes over from there.
    const WorkshopAccount& account = state.workshop;
    if (!open_ || inConversation_ || !Alive(state) || account.Result())
        return;
    // job holds a value even with nothing under way, so the kind alone does not prove that a
    // repair is running.
    if (account.job != WorkshopJob::Tire && account.Active()) {
        ActOnRepair(state, now);
    } else if (account.stage == TireJobStage::Idle) {
        ShowConversation(AskForWork, Entrance::Conversation);
    } else if (account.stage == TireJobStage::Pump && CanPlay(state)) {
        ActOnPump(state, now);
    }
}

void WorkshopDesk::ActOnRepair(RentalGameState& state, float now) {
    // A reference to the live account, so the checks after AdvanceRepair see what that call
    // changed.
    const WorkshopAccount& account = state.workshop;
    // The train is tested only as it stands, never with a gear still in the hand.
    if (account.ArrangingEngine() && draggedGear_ >= 0)
        return;
    // A refused step ends here, with no sound, notice or save.
    if (!WorkshopShift::AdvanceRepair(state))
        return;
    const bool finished = account.Result();
    if (finished)
        Play("RepairSuccess", 0.08f);
    else
        Play("Tool", 0.15f, true);
    Commit(state,
           finished ? "Pekerjaan selesai. Upah sudah diterima."
                    : "Langkah selesai. Ikuti arahan berikutnya.",
           true, now);
}

void WorkshopDesk::ActOnPump(RentalGameState& state, float now) {
    WorkshopAccount& account = state.workshop;
    // The same button stops and retries: after a stop that was too early, the next press sets the
    // pump going again.
    if (account.pumpStopped) {
        account.RetryPump();
        Commit(state, "Coba lagi. Tekan Stop di area hijau.", true, now);
        return;
    }
    // The outcome is read from the stage afterwards. The green runs from 70 to 85 with both ends
    // included, so 78 lies in it, while 60 falls short and keeps the message set below.
    if (!WorkshopShift::StopPump(state))
        return;
    // Stands unless the stage turned to Failed or Success. The rupiah amounts in the other two
    // messages are fixed text and have to match Damage and Wage.
    const char* message = "Berhenti sebelum hijau. Tekan Ulangi untuk mencoba lagi.";
    if (account.stage == TireJobStage::Failed) {
        Play("Burst", 0.2f);
        // Set before Commit asks for a refresh, because BurstAnimation measures from this moment
        // and would otherwise count from an older one.
        burstTime_ = now;
        message = "Berhenti di merah! Ban meledak, ganti rugi Rp20.000 dicatat.";
    } else if (account.stage == TireJobStage::Success) {
        Play("RepairSuccess", 0.2f);
        message = "Pas di hijau! Upah Rp15.000 sudah diterima.";
    } else {
        Play("Empty", 0.2f);
    }
    Commit(state, message, true, now);
}

// The shared ending of a move on the panel. The notice comes first so the refresh can show it, and
// the save comes before any switch to the result, so the outcome is already handed over when Pak
// Ujang starts talking.
void WorkshopDesk::Commit(RentalGameState& state, std::string message, bool save, float now) {
    notice_ = std::move(message);
    Refresh();
    if (save)
        Save();
    const WorkshopAccount& account = state.workshop;
    // Without the test for resultPending_, another commit during the burst would push the
    // conversation further back.
    if (!account.Result() || inConversation_ || resultPending_)
        return;
    if (account.job == WorkshopJob::Tire && account.stage == TireJobStage::Failed) {
        // The burst is drawn on the board before Pak Ujang comes to look.
        resultPending_ = true;
        // Tick opens the result once this time is reached. Other results skip the wait and open
        // below.
        resultConversationAt_ = now + BurstDelay;
        return;
    }
    OpenResult();
}

void WorkshopDesk::Rotate(RentalGameState& state, float degrees) {
    // Turning the tyre goes without notice, refresh or save, as it can happen many times during
    // one drag.
    if (CanPlay(state) && state.workshop.stage == TireJobStage::FindLeak)
        state.workshop.Rotate(degrees);
}

void WorkshopDesk::MarkLeak(RentalGameState& state, float now) {
    WorkshopAccount& account = state.workshop;
    if (!CanPlay(state) || account.stage != TireJobStage::FindLeak)
        return;
    // A miss changes only the notice; there is no sound and no save.
    if (!account.MarkLeak()) {
        notice_ = "Belum ketemu. Putar sampai gelembung terlihat di air.";
        return;
    }
    Play("Tool", 0.08f);
    Commit(state, "Lubang ditemukan. Gosok area yang ditandai.", true, now);
}

void WorkshopDesk::Rub(RentalGameState& state, float distance, float now) {
    WorkshopAccount& account = state.workshop;
    if (!CanPlay(state) || !account.Rub(distance))
        return;
    Play("Sand", 0.16f, true);
    // Rub itself moves the stage on when the spot is clean, so the new stage tells whether this
    // stroke was the last one.
    const bool clean = account.stage == TireJobStage::Patch;
    // The finishing stroke is saved at once, the ones before it only now and then.
    const bool save = GestureSaveDue(clean, now);
    Commit(state,
           clean ? "Sudah bersih. Seret tambalan ke lubang." : "Gosok terus area yang ditandai.",
           save, now);
}

void WorkshopDesk::Patch(RentalGameState& state, float now) {
    // PlacePatch checks for its own stage, so a patch dropped too early is ignored. Success starts
    // the needle, which is why the message already explains Stop.
    if (!CanPlay(state) || !state.workshop.PlacePatch())
        return;
    Play("Patch", 0.15f, true);
    Commit(state, "Tambalan terpasang! Garis mulai bergerak. Tekan Stop di area hijau.", true, now);
}

void WorkshopDesk::PlaceEngineGear(RentalGameState& state, int gear, int shaft, float now) {
    if (!CanArrangeEngine(state) || !WorkshopShift::PlaceEngineGear(state, gear, shaft))
        return;
    // Evaluated with -1, so the sound and notice judge the train as it now stands, whereas Preview
    // passes on the gear being dragged.
    const EngineGearPuzzle::Drive drive = state.workshop.engineGears.Evaluate(-1);
    Play(drive.jammed ? "GearJam" : "Gear", 0.12f, true);
    Commit(state, EngineGearBoard::PlacementNotice(drive), true, now);
}

// The account is const here: a rejected drop changes only the notice, so nothing needs saving.
void WorkshopDesk::RejectEngineGearDrop(const RentalGameState& state) {
    if (CanArrangeEngine(state))
        notice_ = EngineGearBoard::RejectedDrop;
}

// Handles one piece of a drag on the wire. The account decides what the movement does; this
// compares the state before and after to choose the sound, the message and whether to save.
void WorkshopDesk::MoveCarburetorWire(RentalGameState& state, float horizontal, float vertical,
                                      float now) {
    if (!CanCleanCarb(state))
        return;
    const WorkshopAccount& account = state.workshop;
    // Must be read before the move, as account refers to the live state and would otherwise show
    // only the new value.
    const bool wasSnagged = account.wireSnagged;
    if (!WorkshopShift::MoveWire(state, horizontal, vertical))
        return;
    const bool ended = account.Result();
    // Tiny movements stay silent: 0.0004 across and 0.0003 down add up to 0.0007, below the limit.
    // The notice is still updated.
    if (std::abs(horizontal) + std::abs(vertical) > 0.001f)
        Play(ended || account.wireSnagged ? "Snag" : "Wire", 0.16f, true);
    const bool cleaning = account.CleaningCarb();
    const char* message;
    // The first match wins, from the most final to the least: a broken jet, a clean one, a snag, a
    // snag just released, and last the hints about alignment.
    if (ended)
        message = "Spuyer rusak! Utang ganti rugi Rp20.000 dicatat.";
    else if (!cleaning)
        message = "Lubang spuyer sudah bersih. Pasang karbu dan tes mesin.";
    else if (account.wireSnagged)
        message = "TERSANGKUT! Tarik kawat ke kiri. Jangan terus didorong.";
    else if (wasSnagged)
        message = "Kawat sudah bebas. Sejajarkan lagi sebelum mendorong.";
    else if (account.WireAligned())
        message = "Posisi pas. Dorong ke kanan perlahan.";
    else
        message = "Sejajarkan kawat ke tengah lubang dengan gerakan atas/bawah.";
    // Finishing the step, snagging and coming free are saved right away; plain movement waits for
    // the interval.
    const bool changed = !cleaning || wasSnagged != account.wireSnagged;
    Commit(state, message, GestureSaveDue(changed, now), now);
}

// Saves without asking GestureSaveDue, so movement held back by the throttle can be stored, for
// instance at the end of a drag.
void WorkshopDesk::SaveCarburetorGesture() {
    Save();
}

// Answering true also restarts the wait, so ask only when a save will follow. Rubbing and wire
// work share this one clock, and exactly the interval is still too soon.
bool WorkshopDesk::GestureSaveDue(bool changed, float now) {
    if (!changed && now - lastGestureSave_ <= GestureSaveInterval)
        return false;
    lastGestureSave_ = now;
    return true;
}

// Shows the train with the dragged gear taken into account, so the panel can respond before the
// gear is dropped.
EngineGearPuzzle::Drive WorkshopDesk::Preview(const RentalGameState& state) const {
    return state.workshop.engineGears.Evaluate(draggedGear_);
}

// ---- the own bike

bool WorkshopDesk::CanRepairPersonalMotor() const {
    // Without this callback the player counts as not pushing a bike, and the talk about repairing
    // it does not come up.
    return host_.pushingDamagedMotor && host_.pushingDamagedMotor();
}

void WorkshopDesk::RepairPersonalMotor(RentalGameState& state, bool onCredit) {
    // Checked again although the offer greys out its buttons, since the bike or the player may
    // have changed since the view was built.
    if (!CanRepairPersonalMotor() || !Alive(state))
        return;
    const std::optional<ShowroomMotor> motor = state.ActiveMotor();
    WorkshopAccount& account = state.workshop;
    // Cash needs the full price in hand, while credit asks the account whether there is room for
    // more debt.
    if (!motor || (onCredit ? !account.CanRepairOnCredit() : state.money < PersonalRepairPrice))
        return;
    // The repair is the one workshop change a failed write must not keep: the bike, the
    // credit places, and the money or debt go back together.
    const LifeAction repair = LifeAction::RollBack(
        [motor = *motor, onCredit](RentalGameState& life) {
            // The repair goes first: if it refuses this bike, the action returns false before any
            // money or debt has moved. The changes go to life, the state the action is given, and
            // not to the state outside.
            if (!life.showroom.RepairActiveMotor(motor))
                return false;
            if (onCredit) {
                life.workshop.debt += PersonalRepairPrice;
                life.RecordTitleCredit(RentalGameState::CreditLocation::Workshop);
            } else {
                life.money -= PersonalRepairPrice;
            }
            return true;
        },
        RepairSaveFailed);
    const LifeActionResult result = host_.run ? host_.run(repair) : LifeActionResult{};
    // Only a completed action ends the pushing and moves the talk on. Doing this earlier would
    // leave a player with a broken bike no longer pushing it if the save failed.
    if (result.Done()) {
        if (host_.stopPushing)
            host_.stopPushing();
        // Kept for the closing line, which differs between credit and cash.
        repairOnCredit_ = onCredit;
        repairFeedback_.clear();
        stage_ = RepairComplete;
        Refresh();
        Play("RepairSuccess", 0.08f);
        return;
    }
    // A failure leaves the player at the offer, with the reason added beneath it, free to choose
    // again.
    if (!result.text.empty()) {
        repairFeedback_ = result.text;
        Refresh();
    }
}

// ---- what is shown

bool WorkshopDesk::Alive(const RentalGameState& state) const {
    return !state.vitals.IsDead();
}

// Covers tyre work only and does not look at animating_, so Tick tests that separately for the
// pump.
bool WorkshopDesk::CanPlay(const RentalGameState& state) const {
    const WorkshopAccount& account = state.workshop;
    return open_ && !inConversation_ && account.job == WorkshopJob::Tire && account.Active() &&
           Alive(state);
}

// Unlike CanPlay, this and CanArrangeEngine also refuse input while the window animates.
bool WorkshopDesk::CanCleanCarb(const RentalGameState& state) const {
    return open_ && !inConversation_ && !animating_ && state.workshop.CleaningCarb() &&
           Alive(state);
}

bool WorkshopDesk::CanArrangeEngine(const RentalGameState& state) const {
    return open_ && !inConversation_ && !animating_ && state.workshop.ArrangingEngine() &&
           Alive(state);
}

// Runs from 0 to 1 over BurstDelay, the same span Commit waits before the result, so the burst
// ends as the conversation opens. Without a failed job it reports 1, an animation already over.
float WorkshopDesk::BurstAnimation(const RentalGameState& state, float now) const {
    if (state.workshop.stage != TireJobStage::Failed)
        return 1.0f;
    return std::clamp((now - burstTime_) / BurstDelay, 0.0f, 1.0f);
}

// Hands out the pending entrance once and clears it; asking again gives None until a new one is
// set.
WorkshopDesk::Entrance WorkshopDesk::TakeEntrance() {
    return std::exchange(entrance_, Entrance::None);
}

// Rebuilds the text only when a rounded percentage changes: 0.424 and 0.421 both read 42, while
// 0.426 makes it 43. The returned reference is to the cache, so a later call can change its
// contents.
const std::string& WorkshopDesk::CarburetorStatus(const WorkshopAccount& account) {
    const int clean = static_cast<int>(std::nearbyint(double{account.carbCleaned} * 100.0));
    const int risk = static_cast<int>(std::nearbyint(double{account.wireStrain} * 100.0));
    if (clean != shownClean_ || risk != shownRisk_) {
        shownClean_ = clean;
        shownRisk_ = risk;
        cachedCarbStatus_ =
            "Bersih " + std::to_string(clean) + "% | Risiko " + std::to_string(risk) + "%";
    }
    return cachedCarbStatus_;
}

// The empty test forces the first build, when the remembered values might already match. The cache
// watches only rotating and jammed, so a Status text that used more of the drive would need more
// checks here.
const std::string& WorkshopDesk::EngineStatus(const EngineGearPuzzle::Drive& preview) {
    if (preview.rotating != shownRotating_ || preview.jammed != shownJammed_ ||
        cachedEngineStatus_.empty()) {
        shownRotating_ = preview.rotating;
        shownJammed_ = preview.jammed;
        cachedEngineStatus_ = EngineGearBoard::Status(preview);
    }
    return cachedEngineStatus_;
}

std::string WorkshopDesk::JobListLine(const WorkshopAccount& account) {
    const int jobs = account.JobCount();
    // An empty pool gets its own answer, with no question about which job to take.
    if (jobs <= 0)
        return "Kerjaan hari ini sudah habis, Din. Coba mampir lagi besok, ya. Siapa tahu ada "
               "motor masuk.";
    std::string line = jobs == 1 ? "Lagi sepi, Din. Tinggal satu kerjaan hari ini."
                                 : "Ada, Din. Hari ini masih ada " + std::to_string(jobs) +
                                       " kerjaan yang bisa kamu bantu.";
    line += "\nTambal ban: " + std::to_string(account.tireJobs) +
            " • Benerin karbu: " + std::to_string(account.carburetorJobs) +
            " • Bongkar mesin: " + std::to_string(account.engineJobs) + ".\n";
    if (account.engineJobs <= 0)
        line += "Belum ada yang perlu bongkar mesin. ";
    return line + "Mau ambil yang mana?";
}

std::string WorkshopDesk::JobBriefLine(RentalGameState& state, WorkshopJob kind) {
    const PlayerVitals& vitals = state.vitals;
    std::string line = BriefIntro(kind);
    line += "\nUpah " + FormatRupiah(WorkshopAccount::JobWage(kind));
    // The account gives the base cost and the vitals scale it, so the brief names what the job
    // really takes: a cost of 10 at a multiplier of 1.25 comes to 12.5.
    line += "\nEnergi -" +
            engine::FormatNumber(WorkshopAccount::JobEnergy(kind) * vitals.LossMultiplier(), "0.#");
    line += " | Kenyang -" +
            engine::FormatNumber(WorkshopAccount::JobHunger(kind) * vitals.HungerLossMultiplier(),
                                 "0.#");
    line += "\nMinimal energi " + std::to_string(WorkshopAccount::RequiredEnergy(kind)) + ".";
    // CanBegin alone decides. The tests after it only look for a reason to show, with an empty
    // pool ahead of low energy, and the final line covers other causes such as too much debt.
    if (WorkshopShift::CanBegin(state, kind))
        return line;
    line += "\n";
    if (state.workshop.Remaining(kind) <= 0)
        return line + "Pekerjaan ini sudah habis.";
    if (vitals.energy < WorkshopAccount::RequiredEnergy(kind))
        return line + "Kamu kelihatan capek. Makan atau istirahat dulu, Din.";
    return line + "Pekerjaan belum bisa dimulai.";
}

std::string WorkshopDesk::ResultLine(const RentalGameState& state) {
    const WorkshopAccount& account = state.workshop;
    // Anything but Success is described as a failure below, so this is meant to be asked only once
    // the job has a result.
    if (account.stage == TireJobStage::Success) {
        return "Kerjaan " + Cased(WorkshopAccount::JobName(account.job), std::tolower) +
               " sudah beres, " + state.nickname + ". Ini upahmu " +
               FormatRupiah(WorkshopAccount::JobWage(account.job)) +
               ", sudah saya bayar. Terima kasih sudah bantu!";
    }
    std::string line = account.job == WorkshopJob::Carburetor
                           ? "Kawat yang tersangkut kamu paksa sampai lubang spuyernya rusak."
                           : "Kamu berhenti di merah sampai bannya pecah.";
    // Names the damages of this job and the whole debt apart: with 30,000 owed before, that is
    // 20,000 and 50,000. A debt of zero after a failure means it has been paid since, which the
    // last line covers.
    if (account.debt >= 1)
        return line + " Kamu harus ganti rugi " + FormatRupiah(WorkshopAccount::Damage) +
               ", ya. Upah tidak diberikan. Total utang bengkelmu sekarang " +
               FormatRupiah(account.debt) + ".";
    return line +
           " Ganti rugi sudah kamu bayar. Utang bengkelmu lunas. Upah tidak diberikan untuk "
           "pekerjaan yang gagal.";
}

std::string WorkshopDesk::DebtLine(const RentalGameState& state) {
    const std::int32_t debt = state.workshop.debt;
    if (debt < 1)
        return "Utangmu sudah lunas, " + state.nickname + ". Terima kasih, ya.";
    // What can be paid now: never more than the debt, and nothing if the wallet is at or below
    // zero. With 12,000 in hand and 20,000 owed it offers 12,000 and says 8,000 will remain. The
    // early return guarantees a valid upper bound for the clamp.
    const std::int32_t amount = std::clamp(state.money, 0, debt);
    std::string line = "Utangmu masih " + FormatRupiah(debt) + ". Uangmu sekarang " +
                       FormatRupiah(state.money) + ". ";
    if (amount == 0)
        return line +
               "Belum ada uang? Nggak apa-apa, nanti balik kalau sudah ada. Utangnya tetap "
               "saya catat.";
    if (amount < debt)
        return line + "Boleh dicicil " + FormatRupiah(amount) + " dulu. Sisanya " +
               FormatRupiah(debt - amount) + " tetap saya catat.";
    return line + "Bisa dilunasi " + FormatRupiah(amount) + " sekarang.";
}

// Builds the whole view anew from stage_ and the account. Defaults come first, a plain next button
// and no options, and each stage then changes only what it needs.
WorkshopDesk::ConversationView WorkshopDesk::Conversation(RentalGameState& state) const {
    const WorkshopAccount& account = state.workshop;
    ConversationView view;
    view.back.shown = stage_ == JobBrief || stage_ == AskAboutDebt || stage_ == DebtStatement;
    view.back.caption = stage_ >= AskAboutDebt ? "Nanti dulu" : "Pilihan kerja";
    // Hidden from AskAboutDebt on, where the talk is already past this choice.
    view.debt.shown = account.debt >= 1 && stage_ < AskAboutDebt;
    view.debt.caption = "Bayar utang " + FormatRupiah(account.debt);
    view.playerSpeaks = Speaker(stage_);
    view.speaker = view.playerSpeaks ? state.nickname : kUjang;
    // Options start hidden, so stages without choices need not clear them.
    for (Control& option : view.options)
        option = {false, true, {}};
    view.next = {true, true, kNext};
    const std::string nickname = state.nickname;
    switch (stage_) {
        case AskForWork:
            view.line = "Pak, ada kerjaan yang bisa saya bantu hari ini?";
            break;
        case JobList:
            view.line = JobListLine(account);
            view.next.shown = false;
            for (int i = 0; i < 3; ++i) {
                const WorkshopJob kind = KindOf(i);
                const int count = account.Remaining(kind);
                view.options[i] = Option(std::string(WorkshopAccount::JobName(kind)) + " (" +
                                             std::to_string(count) + ")",
                                         count > 0);
            }
            break;
        case JobBrief:
            view.line = JobBriefLine(state, KindOf(selected_));
            // Uses the same CanBegin as the brief, so the button is greyed exactly when the text
            // gives a reason.
            view.next = {true, WorkshopShift::CanBegin(state, KindOf(selected_)), "Mulai kerja"};
            break;
        case JobResult:
            view.line = ResultLine(state);
            break;
        case ResultReply: {
            const bool success = account.stage == TireJobStage::Success;
            if (success)
                view.line = "Makasih, Pak. Upah " +
                            FormatRupiah(WorkshopAccount::JobWage(account.job)) +
                            " sudah saya terima.";
            else if (account.debt >= 1)
                view.line =
                    "Maaf, Pak, saya kurang hati-hati. Ganti ruginya jadi tanggungan saya. "
                    "Kalau uang saya belum cukup, boleh saya cicil? Saya cek dulu uang saya.";
            else
                view.line =
                    "Maaf, Pak, saya kurang hati-hati. Ganti ruginya sudah saya bayar. Lain "
                    "kali saya lebih hati-hati.";
            view.next.shown = false;
            // The order is the one SelectJob expects: 0 for more work, 1 for the debt, 2 for
            // leaving.
            view.options = {Option("Cari kerja lagi", true),
                            Option("Bayar utang " + FormatRupiah(account.debt), account.debt > 0),
                            Option("Pamit", true)};
            break;
        }
        case AskAboutDebt:
            view.line = "Pak, saya mau bayar utang bengkel. Masih berapa, ya?";
            break;
        case DebtStatement: {
            view.line = DebtLine(state);
            // The max keeps the upper bound from falling below zero, which std::clamp does not
            // allow.
            const std::int32_t amount = std::clamp(state.money, 0, std::max(account.debt, 0));
            view.next.shown = false;
            view.options = {Option(amount < 1 ? std::string("Uang belum cukup")
                                              : "Bayar " + FormatRupiah(amount),
                                   amount > 0),
                            Option("Nanti dulu", true), Option("Pamit", true)};
            break;
        }
        case HandOver:
            view.line = "Ini " + FormatRupiah(paidDebt_) + ", Pak. " +
                        (remainingDebt_ > 0 ? "Saya cicil dulu, ya." : "Saya lunasi utang saya.");
            break;
        case Receipt:
            view.line = "Saya terima " + FormatRupiah(paidDebt_) + ". " +
                        (remainingDebt_ > 0
                             ? "Sisa utangmu " + FormatRupiah(remainingDebt_) +
                                   ". Jangan lupa dibayar kalau sudah ada uang lagi, ya."
                             : "Utang bengkelmu sudah lunas. Terima kasih, " + nickname + "!");
            break;
        case CheckOnRider:
            view.line = "Eh, " + nickname +
                        "! Kamu nggak apa-apa? Kok motornya sampai kamu dorong? Ada yang sakit?";
            break;
        case RiderReply:
            view.line =
                "Saya masih bisa jalan, Pak. Motornya rusak, jadi saya dorong sampai sini. "
                "Bisa dibantu, Pak?";
            break;
        case RepairOffer: {
            view.line =
                "Duduk dulu kalau masih capek. Motornya bisa saya benerin. Biayanya Rp100.000. "
                "Kalau belum cukup, boleh utang dan bayar nanti di bengkel.";
            // The reason for a failed attempt is added to the offer, so the player sees it next to
            // the choices.
            if (!repairFeedback_.empty())
                view.line += "\n" + repairFeedback_;
            const bool can = CanRepairPersonalMotor();
            view.next.shown = false;
            view.options = {Option("Bayar Rp100.000", can && state.money >= PersonalRepairPrice),
                            Option("Utang Rp100.000", can && account.CanRepairOnCredit()),
                            Option("Nanti dulu", true)};
            break;
        }
        case RepairComplete:
            view.line =
                repairOnCredit_
                    ? "Motornya sudah beres. Saya catat Rp100.000. Total utangmu sekarang " +
                          FormatRupiah(account.debt) + ". Hati-hati di jalan, ya."
                    : "Motornya sudah beres. Rp100.000 sudah saya terima. Hati-hati di jalan, "
                      "ya.";
            view.next.caption = "Selesai";
            break;
        default:
            break;
    }
    view.tapHint = stage_ == JobBrief ? "Ketuk untuk mulai kerja" : "Ketuk untuk lanjut";
    // The tap hint follows the next button, so it vanishes where an option must be chosen and on a
    // brief that cannot be started.
    view.tapHintShown = view.next.shown && view.next.usable;
    return view;
}

// Not const, because the carburettor and engine status lines keep their cached text in the desk.
WorkshopDesk::PanelView WorkshopDesk::Panel(const RentalGameState& state) {
    const WorkshopAccount& account = state.workshop;
    PanelView view;
    view.board = account.job == WorkshopJob::Tire         ? Board::Tire
                 : account.job == WorkshopJob::Carburetor ? Board::Carburetor
                                                          : Board::Engine;
    view.wallet = "UANGMU " + FormatRupiah(state.money);
    view.reviewDebt = {true, account.debt > 0,
                       "Utang bengkel " + FormatRupiah(account.debt) + " • Bayar"};
    view.primary = {true, Alive(state), kNext};
    view.status =
        "Energi " + Whole(state.vitals.energy) + " | Kenyang " + Whole(state.vitals.hunger);
    // The wording is that of a burst tyre because it is the result that lingers on the panel;
    // Commit opens the talk about other results at once. The button is hidden, as Act ignores it
    // here.
    if (account.Result()) {
        view.step = "BAN MELEDAK";
        view.heading = "DUAR! BAN PECAH";
        view.body = "Pak Ujang sedang memeriksa ban yang rusak.";
        view.primary.shown = false;
    } else if (account.stage == TireJobStage::Idle) {
        // With nothing under way the main button keeps its default caption and, through Act, opens
        // the talk about work.
        view.body = IdleNotice;
    } else if (account.job == WorkshopJob::Tire) {
        FillTyrePanel(account, view);
    } else {
        FillRepairPanel(state, view);
    }
    return view;
}

void WorkshopDesk::FillTyrePanel(const WorkshopAccount& account, PanelView& view) const {
    const TireJobStage stage = account.stage;
    const char* title = stage == TireJobStage::FindLeak ? "CARI KEBOCORAN"
                        : stage == TireJobStage::Pump   ? "POMPA BAN"
                                                        : "PASANG TAMBALAN";
    // Four working stages are shown as three steps: sanding and patching share number 2.
    const int n = stage == TireJobStage::FindLeak ? 1 : stage == TireJobStage::Pump ? 3 : 2;
    view.step = std::to_string(n) + " / 3  •  " + title;
    view.primary.shown = stage == TireJobStage::Pump;
    switch (stage) {
        case TireJobStage::FindLeak:
            view.heading = "CARI GELEMBUNG";
            view.body =
                "Geser ban untuk memutarnya, atau tekan tombol putar.\n\nSaat lubang masuk "
                "air, gelembung akan muncul. Ketuk gelembung atau Tandai bocor.";
            view.left.shown = view.right.shown = view.mark.shown = true;
            view.mark.caption = "Tandai bocor";
            break;
        case TireJobStage::Sand:
            view.heading = "GOSOK AREA BOCOR";
            view.body =
                "Usap bolak-balik area yang dilingkari kuning pada ban.\n\nBersihkan sampai "
                "100% supaya tambalan bisa merekat.";
            view.status = "Area bersih: " + Whole(double{account.sanding} * 100.0) + "%";
            break;
        case TireJobStage::Patch:
            view.heading = "TEMPEL TAMBALAN";
            view.body =
                "Seret tambalan di kanan bawah ke area bocor yang dilingkari kuning.\n\n"
                "Lepaskan tepat pada lubangnya.";
            view.status = "Area sudah bersih. Tambalan siap.";
            break;
        // Only the pump is left at this point, as Panel deals with idle and finished jobs before
        // calling here.
        default:
            view.heading = "STOP DI HIJAU!";
            view.body =
                "Garis bergerak dari kiri ke kanan, lalu kembali lagi.\n\nTekan Stop saat "
                "garis berada di area hijau.\nSebelum hijau: ulangi.\nArea merah: ban "
                "meledak!";
            view.status =
                account.pumpStopped ? "Belum pas. Coba lagi!" : "Tunggu garis masuk area hijau.";
            // Reads the same flag as ActOnPump, so the caption matches what the press will do.
            view.primary.caption = account.pumpStopped ? "Ulangi" : "Stop";
            break;
    }
}

void WorkshopDesk::FillRepairPanel(const RentalGameState& state, PanelView& view) {
    const WorkshopAccount& account = state.workshop;
    // The two boards are tested before the plain steps, because they replace the instruction text
    // and the button rules.
    if (account.CleaningCarb()) {
        view.step = "2 / 3 - BERSIHKAN SPUYER";
        view.heading = "JANGAN DIPAKSA!";
        view.body =
            "Seret pegangan oranye.\n\nAtas/bawah: sejajarkan kawat dengan lubang.\n"
            "Kanan: dorong perlahan.\nKiri: tarik kalau tersangkut.\n\nTerus memaksa "
            "saat tersangkut akan merusak spuyer. Ganti rugi Rp20.000.";
        // Cleaning goes forward through the wire itself, so there is no button to press.
        view.primary.shown = false;
        view.status = CarburetorStatus(account);
        return;
    }
    if (account.ArrangingEngine()) {
        const EngineGearPuzzle::Drive preview = Preview(state);
        view.step = "2 / 3 - PASANG RODA GIGI";
        view.heading = "PUTARKAN SEMUANYA!";
        view.body =
            "Seret roda ke poros kosong.\n\nCocokkan diameter agar semua 6 roda "
            "berputar.\n\nRoda bertumpuk membuat mesin macet.\n\nTarik ke baki untuk "
            "melepas. Poros terisi akan bertukar.";
        // Testing needs an empty hand, just as ActOnRepair requires.
        view.primary = {true, EngineGearBoard::CanTest(preview, draggedGear_ >= 0, Alive(state)),
                        "Tes putaran"};
        view.status = EngineStatus(preview);
        return;
    }
    const RepairStepText text = RepairStep(account.job, account.repairStep);
    // repairStep counts from 0, so the first step reads 1 / 3 and the last, step 2, reads 3 / 3.
    view.step = std::to_string(account.repairStep + 1) + " / 3 • " +
                Cased(WorkshopAccount::JobName(account.job), std::toupper);
    view.heading = "ARAHAN PAK UJANG";
    view.body = std::string(text.instruction) +
                "\n\nUpah setelah selesai: " + FormatRupiah(WorkshopAccount::JobWage(account.job));
    view.primary.caption = text.action;
}

// ---- the host's services

void WorkshopDesk::Play(std::string_view clip, float cooldown, bool varied) const {
    if (host_.play)
        host_.play(clip, cooldown, varied);
}

void WorkshopDesk::Save() const {
    // The outcome of a plain save is not looked at, so play goes on regardless.
    // RepairPersonalMotor is where the result of an action matters.
    if (host_.run)
        host_.run(LifeAction::Plain());
}

void WorkshopDesk::Refresh() const {
    if (host_.refresh)
        host_.refresh();
}

// Only asks the host to close: open_ stays set until Hide is called. forced is true when the
// player has died and false when leaving by choice.
void WorkshopDesk::Close(bool forced) const {
    if (host_.close)
        host_.close(forced);
}

}  // namespace kv

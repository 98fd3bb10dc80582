// Pak Ujang's window without its widgets: which face opens, the conversation's lines and
// options, the burst's pause, the debt talk, how often drags save and the own bike's repair.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/motorbike_work/WorkshopDesk.h"
#include "game/motorbike_work/WorkshopShift.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using Desk = WorkshopDesk;
using test::GameSecondsAt;

// What the window would do with the desk's requests, written down.
struct FakeWindow {
    int saves = 0;
    bool saveWorks = true;
    bool pushing = false;
    bool stoppedPushing = false;
    std::vector<bool> closes;
    std::vector<std::string> clips;

    // The desk's actions run on `life`, through a store that counts and may fail.
    Desk::Host Host(RentalGameState& life) {
        return {[this, &life](const LifeAction& action) {
                    return action.RunOn(life, [this] {
                        // Counted before the outcome is known, so `saves` is the number of
                        // attempts and rises on a failing disk too.
                        ++saves;
                        return saveWorks;
                    });
                },
                [this](bool forced) { closes.push_back(forced); },
                [this](std::string_view clip, float, bool) { clips.emplace_back(clip); },
                [this] { return pushing; },
                [this] { stoppedPushing = true; },
                [] {}};
    }
};

// 1 November at 10:00: two tyre jobs and one carburettor job on offer.
RentalGameState DayOne() {
    RentalGameState state;
    state.gameSeconds = GameSecondsAt(2026, 11, 1, 10);
    return state;
}

// A rider of a damaged Bebek, standing at the workshop.
RentalGameState WithDamagedBike() {
    RentalGameState state = DayOne();
    // The active bike is given first and the damage set after it, since it is this bike that the
    // desk will offer to repair.
    test::GiveActiveBike(state, ShowroomMotor::Bebek);
    state.showroom.motorDamaged = true;
    return state;
}

// A tyre job at its pump, the needle at `pressure` going out.
void AtThePump(RentalGameState& state, float pressure) {
    // A leak at 270 degrees is at the bottom without any turning, so MarkLeak succeeds straight
    // away. A failed ASSERT here leaves just this helper, not the test that called it.
    ASSERT_TRUE(WorkshopShift::Begin(state, 270.0f));
    WorkshopAccount& w = state.workshop;
    ASSERT_TRUE(w.MarkLeak());
    // Nine strokes of 80 finish the sanding, and the loop ends when Rub itself moves the stage on.
    while (w.stage == TireJobStage::Sand)
        w.Rub(80.0f);
    ASSERT_TRUE(w.PlacePatch());
    w.pressure = pressure;
}

TEST(WorkshopDeskTest, OpeningPicksTheFace) {
    struct Row {
        const char* what;
        bool pushing;
        TireJobStage stage;
        int stageShown;
        bool conversation;
        const char* notice;
    };
    // Pushing a damaged bike wins over a job under way, yet the notice still says the job was
    // resumed. Without the push, a running job opens the work panel and a waiting result opens the
    // conversation.
    const Row rows[] = {
        {"nothing going on", false, TireJobStage::Idle, Desk::AskForWork, true, Desk::IdleNotice},
        {"a job under way", false, TireJobStage::FindLeak, Desk::AskForWork, false,
         Desk::ResumedNotice},
        {"a result waiting", false, TireJobStage::Failed, Desk::JobResult, true, Desk::IdleNotice},
        {"pushing a damaged bike mid-job", true, TireJobStage::FindLeak, Desk::CheckOnRider, true,
         Desk::ResumedNotice},
    };
    for (const Row& row : rows) {
        RentalGameState state = WithDamagedBike();
        FakeWindow window;
        window.pushing = row.pushing;
        if (row.stage != TireJobStage::Idle) {
            ASSERT_TRUE(WorkshopShift::Begin(state, 0.0f));
            state.workshop.stage = row.stage;
            // A tyre job counts as failed only above 85, so 90 makes the waiting result a
            // consistent one. The other started rows carry it along without effect on the face.
            state.workshop.pressure = 90.0f;
        }
        Desk desk(window.Host(state));
        desk.Open(state, 5.0f);
        EXPECT_EQ(desk.Stage(), row.stageShown) << row.what;
        EXPECT_EQ(desk.InConversation(), row.conversation) << row.what;
        EXPECT_EQ(desk.Notice(), row.notice) << row.what;
        // The entrance must match the face that was chosen, as the window uses it to tell which of
        // the two to bring in.
        EXPECT_EQ(desk.TakeEntrance(),
                  row.conversation ? Desk::Entrance::Conversation : Desk::Entrance::Panel)
            << row.what;
    }
}

TEST(WorkshopDeskTest, JobListOnTheFirstDayAndWhenTheDayIsDone) {
    RentalGameState state = DayOne();
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    EXPECT_EQ(window.saves, 1);  // the new day's pool is written at once
    // Moves from asking for work to the job list; the next argument is the clock, and the last
    // matters only when a tyre job begins.
    desk.AdvanceDialogue(state, 0.0f, 0.0f);
    Desk::ConversationView view = desk.Conversation(state);
    EXPECT_EQ(view.line,
              "Ada, Din. Hari ini masih ada 3 kerjaan yang bisa kamu bantu.\nTambal ban: 2 • "
              "Benerin karbu: 1 • Bongkar mesin: 0.\nBelum ada yang perlu bongkar mesin. Mau "
              "ambil yang mana?");
    EXPECT_FALSE(view.next.shown);
    EXPECT_EQ(view.options[0].caption, "Tambal ban (2)");
    EXPECT_FALSE(view.options[2].usable);

    // The view is built from the state at each call, so emptying the pool changes the line without
    // another step in the dialogue. The options stay visible but cannot be used.
    state.workshop.tireJobs = state.workshop.carburetorJobs = 0;
    view = desk.Conversation(state);
    EXPECT_EQ(view.line,
              "Kerjaan hari ini sudah habis, Din. Coba mampir lagi besok, ya. Siapa "
              "tahu ada motor masuk.");
    for (const Desk::Control& option : view.options) {
        EXPECT_TRUE(option.shown) << option.caption;
        EXPECT_FALSE(option.usable) << option.caption;
    }
    desk.SelectJob(state, 0, 0.0f);
    EXPECT_EQ(desk.Stage(), Desk::JobList);  // an empty kind cannot be chosen
}

TEST(WorkshopDeskTest, BriefSaysWhyAJobCannotStart) {
    struct Row {
        int kind;
        double energy;
        bool dead;
        const char* reason;  // empty: the job can start
    };
    // The energy limits include their own value: 15.0 is enough for a tyre, while 24.9 falls just
    // short of the carburettor's 25. The engine job is refused because it runs out, and the dead
    // rider despite full energy.
    const Row rows[] = {
        {0, 15.0, false, ""},
        {2, 100.0, false, "Pekerjaan ini sudah habis."},
        {1, 24.9, false, "Kamu kelihatan capek. Makan atau istirahat dulu, Din."},
        {0, 100.0, true, "Pekerjaan belum bisa dimulai."},
    };
    for (const Row& row : rows) {
        RentalGameState state = DayOne();
        state.vitals.energy = row.energy;
        FakeWindow window;
        Desk desk(window.Host(state));
        desk.Open(state, 0.0f);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        // The last engine job goes (to another mechanic) while its brief is read.
        const bool taken = row.kind == 2;
        // Day 1 offers no engine work and an empty kind cannot be chosen, so one job is added to
        // get into the brief and removed once it is open.
        if (taken)
            state.workshop.engineJobs = 1;
        desk.SelectJob(state, row.kind, 0.0f);
        if (taken)
            state.workshop.engineJobs = 0;
        // Death comes after the brief is open, because a dead rider's dialogue input is ignored
        // and the test would not get this far.
        if (row.dead)
            state.vitals.hp = 0.0;
        ASSERT_EQ(desk.Stage(), Desk::JobBrief) << row.reason;
        const Desk::ConversationView view = desk.Conversation(state);
        const std::string reason = row.reason;
        EXPECT_EQ(view.next.usable, reason.empty()) << reason;
        EXPECT_EQ(view.next.caption, "Mulai kerja");
        EXPECT_EQ(view.tapHintShown, reason.empty()) << reason;
        // With no reason the expected ending would be a bare line break, which a startable brief
        // does not have to end with.
        if (!reason.empty()) {
            EXPECT_TRUE(view.line.ends_with("\n" + reason)) << view.line;
        }
    }
}

TEST(WorkshopDeskTest, BriefCostsFollowTheBody) {
    struct Row {
        double stamina, hydration;
        const char* costs;
    };
    // A tired body loses three times as much; a thirsty one loses energy three times faster.
    const Row rows[] = {
        {100.0, 100.0, "\nUpah Rp30.000\nEnergi -18 | Kenyang -10\nMinimal energi 25."},
        {20.0, 100.0, "\nUpah Rp30.000\nEnergi -54 | Kenyang -30\nMinimal energi 25."},
        {20.0, 0.0, "\nUpah Rp30.000\nEnergi -162 | Kenyang -30\nMinimal energi 25."}};
    for (const Row& row : rows) {
        RentalGameState state = DayOne();
        state.vitals.stamina = row.stamina;
        state.vitals.hydration = row.hydration;
        const std::string line = Desk::JobBriefLine(state, WorkshopJob::Carburetor);
        EXPECT_TRUE(line.ends_with(row.costs)) << line;
    }
}

// A job step is kept in memory when the disk fails (the HUD's notice tells it); only the own
// bike's repair is taken back.
TEST(WorkshopDeskTest, AJobBegunOnAFailingDiskGoesOn) {
    RentalGameState state = DayOne();
    FakeWindow window;
    window.saveWorks = false;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    desk.AdvanceDialogue(state, 0.0f, 0.0f);
    desk.SelectJob(state, 0, 0.0f);
    // Opening has already tried to save the new day's pool, so the count is taken here and the
    // next step is measured against it.
    const int saves = window.saves;
    desk.AdvanceDialogue(state, 0.0f, 123.0f);
    EXPECT_EQ(window.saves, saves + 1);
    EXPECT_FALSE(desk.InConversation());
    EXPECT_EQ(state.workshop.stage, TireJobStage::FindLeak);
    // The last argument of AdvanceDialogue becomes the leak's angle. Passing it in keeps the desk
    // free of random numbers and lets the test know where the hole is.
    EXPECT_EQ(state.workshop.leakAngle, 123.0f);
    EXPECT_TRUE(desk.RepairFeedback().empty());
}

TEST(WorkshopDeskTest, StartingAJobSwitchesToTheWorkPanel) {
    RentalGameState state = DayOne();
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    // Takes the conversation's entrance out of the way, so that the one read after the job starts
    // belongs to the switch to the panel.
    desk.TakeEntrance();
    desk.AdvanceDialogue(state, 0.0f, 0.0f);
    desk.SelectJob(state, 0, 0.0f);
    const int saves = window.saves;
    desk.AdvanceDialogue(state, 0.0f, 123.0f);
    EXPECT_FALSE(desk.InConversation());
    EXPECT_EQ(state.workshop.stage, TireJobStage::FindLeak);
    EXPECT_EQ(state.workshop.leakAngle, 123.0f);
    EXPECT_EQ(desk.Notice(), "Ikuti arahan Pak Ujang untuk menyelesaikan pekerjaan.");
    EXPECT_EQ(window.saves, saves + 1);
    EXPECT_EQ(desk.TakeEntrance(), Desk::Entrance::Panel);
    const Desk::PanelView panel = desk.Panel(state);
    EXPECT_EQ(panel.step, "1 / 3  •  CARI KEBOCORAN");
    // While the leak is being looked for, the mark button is the one on offer and the primary
    // button is hidden.
    EXPECT_TRUE(panel.mark.shown);
    EXPECT_FALSE(panel.primary.shown);
}

TEST(WorkshopDeskTest, BurstStaysOnScreenBeforeTheResult) {
    RentalGameState state = DayOne();
    AtThePump(state, 90.0f);
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 10.0f);
    // On a running pump Act stops the needle. 90 is above 85, so the tyre bursts and the damage is
    // booked at once; only the switch to the result is held back.
    desk.Act(state, 10.0f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::Failed);
    EXPECT_EQ(state.workshop.debt, WorkshopAccount::Damage);
    EXPECT_EQ(window.clips.back(), "Burst");
    EXPECT_FALSE(desk.InConversation());
    EXPECT_EQ(desk.Panel(state).step, "BAN MELEDAK");
    // The animation runs over 0.65 s: 0.325 / 0.65 = 0.5.
    EXPECT_NEAR(desk.BurstAnimation(state, 10.325f), 0.5f, 1e-4f);

    // 0.6 s after the burst the panel is still up; at 0.65 s the wait is over and the result
    // opens. The wait is measured on the clock that was passed to Act.
    desk.Tick(state, 10.6f, 0.6f, false);
    EXPECT_FALSE(desk.InConversation());
    desk.Tick(state, 10.65f, 0.05f, false);
    EXPECT_TRUE(desk.InConversation());
    EXPECT_EQ(desk.Stage(), Desk::JobResult);
    EXPECT_EQ(desk.Conversation(state).line,
              "Kamu berhenti di merah sampai bannya pecah. Kamu harus ganti rugi Rp20.000, ya. "
              "Upah tidak diberikan. Total utang bengkelmu sekarang Rp20.000.");
}

TEST(WorkshopDeskTest, DebtTalkDuringTheBurstReturnsToTheResult) {
    RentalGameState state = DayOne();
    AtThePump(state, 90.0f);
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    desk.Act(state, 0.0f);
    // Opening the debt talk drops the pending wait. If it stayed, the tick at 5 s, long past the
    // 0.65 s, would pull the player out of the talk and into the result.
    desk.OpenDebtConversation(state);
    EXPECT_FALSE(desk.ResultPending());
    EXPECT_EQ(desk.Stage(), Desk::AskAboutDebt);
    desk.Tick(state, 5.0f, 0.1f, false);  // the cancelled wait does not jump in
    EXPECT_EQ(desk.Stage(), Desk::AskAboutDebt);
    desk.AdvanceDialogue(state, 5.0f, 0.0f);
    // Going back leads to the result rather than to the work panel, so the player still gets to
    // hear why the debt grew.
    desk.Back(state, 5.0f);
    EXPECT_TRUE(desk.InConversation());
    EXPECT_EQ(desk.Stage(), Desk::JobResult);
}

TEST(WorkshopDeskTest, PayingTheDebt) {
    struct Row {
        std::int32_t money;
        int stageAfter;
        const char* handOver;
        const char* receipt;
    };
    // The payment is the smaller of money and debt: 5'000 leaves 15'000 owed, and 25'000 pays just
    // the 20'000. With no money the option is disabled.
    const Row rows[] = {
        {0, Desk::DebtStatement, "", ""},
        {5'000, Desk::HandOver, "Ini Rp5.000, Pak. Saya cicil dulu, ya.",
         "Saya terima Rp5.000. Sisa utangmu Rp15.000. Jangan lupa dibayar kalau sudah ada uang "
         "lagi, ya."},
        {25'000, Desk::HandOver, "Ini Rp20.000, Pak. Saya lunasi utang saya.",
         "Saya terima Rp20.000. Utang bengkelmu sudah lunas. Terima kasih, Udin!"},
    };
    for (const Row& row : rows) {
        RentalGameState state = DayOne();
        state.money = row.money;
        state.workshop.debt = 20'000;
        FakeWindow window;
        Desk desk(window.Host(state));
        desk.Open(state, 0.0f);
        ASSERT_TRUE(desk.Conversation(state).debt.shown);
        desk.OpenDebtConversation(state);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        const Desk::ConversationView offer = desk.Conversation(state);
        EXPECT_EQ(offer.options[0].usable, row.money > 0);
        const int saves = window.saves;
        desk.SelectJob(state, 0, 0.0f);
        EXPECT_EQ(desk.Stage(), row.stageAfter) << row.money;
        // Choosing the disabled option anyway must neither move the dialogue nor save.
        if (row.stageAfter == Desk::DebtStatement) {
            EXPECT_EQ(offer.options[0].caption, "Uang belum cukup");
            EXPECT_EQ(window.saves, saves);
            continue;
        }
        // The payment is saved when it is chosen, before the hand-over and receipt lines are read,
        // so closing the window between them does not undo it.
        EXPECT_EQ(window.saves, saves + 1);
        EXPECT_EQ(desk.Conversation(state).line, row.handOver);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        EXPECT_EQ(desk.Conversation(state).line, row.receipt);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        EXPECT_EQ(desk.Stage(), Desk::AskForWork);  // back where the talk began
    }
}

TEST(WorkshopDeskTest, RepairOnCreditNeedsRoomForItsCost) {
    struct Row {
        std::int32_t debt;
        bool jobUnderWay;
        bool usable;
    };
    // The same limits as in WorkshopAccount::CanRepairOnCredit, seen through the button: 100'000
    // for the repair must fit under the 32-bit maximum, plus 20'000 for possible damage while a
    // job is under way.
    const Row rows[] = {{2'147'383'647, false, true},
                        {2'147'383'648, false, false},
                        {2'147'363'647, true, true},
                        {2'147'363'648, true, false}};
    for (const Row& row : rows) {
        RentalGameState state = WithDamagedBike();
        if (row.jobUnderWay) {
            ASSERT_TRUE(WorkshopShift::Begin(state, 0.0f));
        }
        state.workshop.debt = row.debt;
        FakeWindow window;
        window.pushing = true;
        Desk desk(window.Host(state));
        desk.Open(state, 0.0f);
        // Two steps lead from the greeting of a rider with a damaged bike to the repair offer,
        // where option 0 is cash and option 1 is credit.
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        ASSERT_EQ(desk.Stage(), Desk::RepairOffer);
        EXPECT_EQ(desk.Conversation(state).options[1].usable, row.usable) << row.debt;
    }
}

TEST(WorkshopDeskTest, OwnBikeRepairedForCashOrOnCredit) {
    for (const bool onCredit : {false, true}) {
        RentalGameState state = WithDamagedBike();
        state.money = 150'000;
        FakeWindow window;
        window.pushing = true;
        Desk desk(window.Host(state));
        desk.Open(state, 0.0f);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        desk.SelectJob(state, onCredit ? 1 : 0, 0.0f);
        EXPECT_EQ(desk.Stage(), Desk::RepairComplete);
        EXPECT_FALSE(state.showroom.MotorDamaged());
        EXPECT_TRUE(window.stoppedPushing);
        // The repair costs 100'000 either way: cash goes from 150'000 to 50'000 with no debt,
        // while credit leaves the cash alone and books the full amount.
        EXPECT_EQ(state.money, onCredit ? 150'000 : 50'000);
        EXPECT_EQ(state.workshop.debt, onCredit ? 100'000 : 0);
        // TitleCreditLocations is a set of bits, one per location, shifted by the enum's value.
        // Only the workshop's bit is compared, so credit held elsewhere would not disturb the
        // test.
        const auto workshopBit = 1 << static_cast<int>(RentalGameState::CreditLocation::Workshop);
        EXPECT_EQ((state.TitleCreditLocations() & workshopBit) != 0, onCredit);
        const Desk::ConversationView view = desk.Conversation(state);
        EXPECT_EQ(view.line, onCredit ? "Motornya sudah beres. Saya catat Rp100.000. Total "
                                        "utangmu sekarang Rp100.000. Hati-hati di jalan, ya."
                                      : "Motornya sudah beres. Rp100.000 sudah saya terima. "
                                        "Hati-hati di jalan, ya.");
        EXPECT_EQ(view.next.caption, "Selesai");
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        // One close, and not a forced one: the player ended the talk with the last button.
        EXPECT_EQ(window.closes, std::vector<bool>{false});
    }
}

TEST(WorkshopDeskTest, FailedRepairSavePutsEverythingBack) {
    for (const bool onCredit : {false, true}) {
        RentalGameState state = WithDamagedBike();
        state.money = 150'000;
        state.workshop.debt = 20'000;
        FakeWindow window;
        window.pushing = true;
        window.saveWorks = false;
        Desk desk(window.Host(state));
        desk.Open(state, 0.0f);
        // The copy is taken after Open, because opening rolls the day's pool and that change is
        // meant to stay. What follows must leave no trace: money, debt and the bike's damage are
        // all compared through the whole state.
        const RentalGameState before = state.Copy();
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        desk.AdvanceDialogue(state, 0.0f, 0.0f);
        desk.SelectJob(state, onCredit ? 1 : 0, 0.0f);
        EXPECT_EQ(desk.Stage(), Desk::RepairOffer);
        EXPECT_EQ(state, before) << onCredit;
        // Pushing may end only after a repair that was saved. Here the bike is still damaged, so
        // the rider has to keep pushing it, and the offer stays open with a line that asks to try
        // again.
        EXPECT_FALSE(window.stoppedPushing);
        EXPECT_TRUE(desk.Conversation(state).line.ends_with(
            "\nPerbaikan belum bisa disimpan. Coba lagi, ya."));
    }
}

TEST(WorkshopDeskTest, RubbingSavesAtMostTwiceASecondUntilClean) {
    RentalGameState state = DayOne();
    ASSERT_TRUE(WorkshopShift::Begin(state, 270.0f));
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    desk.MarkLeak(state, 0.0f);
    ASSERT_EQ(state.workshop.stage, TireJobStage::Sand);
    const int saves = window.saves;
    // Eight strokes in 0.4 s: the first saves, the rest wait; the ninth cleans and saves.
    for (int i = 0; i < 8; ++i)
        desk.Rub(state, 80.0f, 1.0f + 0.05f * i);
    EXPECT_EQ(window.saves, saves + 1);
    EXPECT_EQ(desk.Notice(), "Gosok terus area yang ditandai.");
    // This stroke comes 0.45 s after the saved one, still inside the half second. It is saved
    // because it ends the sanding, so a finished stage does not wait for the timer.
    desk.Rub(state, 80.0f, 1.45f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::Patch);
    EXPECT_EQ(window.saves, saves + 2);
    EXPECT_EQ(desk.Notice(), "Sudah bersih. Seret tambalan ke lubang.");
}

TEST(WorkshopDeskTest, MarkingAHiddenLeakOnlyTellsToKeepTurning) {
    RentalGameState state = DayOne();
    ASSERT_TRUE(WorkshopShift::Begin(state, 0.0f));
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    const int saves = window.saves;
    // Leak and tyre are both at 0 degrees, far from the visible range around 270. The miss changes
    // nothing in the job, so there is nothing to save.
    desk.MarkLeak(state, 0.0f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::FindLeak);
    EXPECT_EQ(desk.Notice(), "Belum ketemu. Putar sampai gelembung terlihat di air.");
    EXPECT_EQ(window.saves, saves);
    // Turns the leak to 0 + 270, the very bottom, where marking it works.
    desk.Rotate(state, 270.0f);
    desk.MarkLeak(state, 0.0f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::Sand);
}

TEST(WorkshopDeskTest, PumpStopsShortThenRetries) {
    RentalGameState state = DayOne();
    AtThePump(state, 69.99f);
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    // 69.99 is just under the green band, so the stop costs nothing and leaves the job at the
    // pump. The same button then changes from stopping to retrying.
    desk.Act(state, 0.0f);
    EXPECT_EQ(desk.Notice(), "Berhenti sebelum hijau. Tekan Ulangi untuk mencoba lagi.");
    EXPECT_EQ(desk.Panel(state).primary.caption, "Ulangi");
    desk.Tick(state, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(state.workshop.pressure, 69.99f);  // a stopped needle stays
    desk.Act(state, 1.0f);
    EXPECT_EQ(state.workshop.pressure, 0.0f);
    EXPECT_EQ(desk.Panel(state).primary.caption, "Stop");
    // The needle moves by the frame time, not by the clock: 1.4 s at 55 units a second gives 77,
    // which is inside the 70 to 85 band.
    desk.Tick(state, 2.0f, 1.4f, false);
    EXPECT_FLOAT_EQ(state.workshop.pressure, 77.0f);
    desk.Act(state, 2.0f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::Success);
    EXPECT_EQ(state.money, RentalGameState::StartingCash + 15'000);
    EXPECT_TRUE(desk.InConversation());  // no pause before good news
    EXPECT_EQ(desk.Conversation(state).line,
              "Kerjaan tambal ban sudah beres, Udin. Ini upahmu Rp15.000, sudah saya bayar. "
              "Terima kasih sudah bantu!");
}

TEST(WorkshopDeskTest, GearBoardNoticesAndTheTestButton) {
    RentalGameState state = DayOne();
    // Day 1 has no engine job, so the pool is rolled first and then changed by hand; a later
    // refresh on the same day leaves it alone. Lowering the tyre count to 1 keeps the total at
    // three, the most that IsValid accepts.
    WorkshopShift::RefreshDay(state);
    state.workshop.engineJobs = 1;
    state.workshop.tireJobs = 1;
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Engine));
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    EXPECT_EQ(desk.Panel(state).primary.caption, "Buka penutup mesin");
    desk.Act(state, 0.0f);
    ASSERT_TRUE(state.workshop.ArrangingEngine());
    desk.PlaceEngineGear(state, 0, 0, 0.0f);
    EXPECT_EQ(desk.Notice(), "Baru 2 dari 6 roda berputar. Sambungkan sisanya.");
    // The first gear got 2 of the 6 wheels turning. Each remaining gear goes to the slot of its
    // own number, which completes the chain.
    for (int gear = 1; gear < 4; ++gear)
        desk.PlaceEngineGear(state, gear, gear, 0.0f);
    EXPECT_EQ(desk.Notice(), "Semua roda berputar! Tekan Tes putaran.");
    EXPECT_TRUE(desk.Panel(state).primary.usable);

    // A gear in the hand stops counting for the display, down to 3 of 6, although the account
    // still has it in its slot. That is why letting go with -1 below makes the test possible again
    // without placing it anew.
    desk.SetDraggedGear(2);
    Desk::PanelView panel = desk.Panel(state);
    EXPECT_FALSE(panel.primary.usable);
    EXPECT_EQ(panel.status, "Berputar 3 / 6");
    desk.Act(state, 0.0f);
    EXPECT_TRUE(state.workshop.ArrangingEngine());  // the hand holds a gear: no test

    desk.SetDraggedGear(-1);
    desk.Act(state, 0.0f);
    EXPECT_EQ(state.workshop.repairStep, 2);
    EXPECT_EQ(desk.Panel(state).step, "3 / 3 • BONGKAR MESIN");
    // The first press passed the spin test and reached step 2; this one closes the engine, pays
    // the 60'000 and goes straight to the result.
    desk.Act(state, 0.0f);
    EXPECT_EQ(state.money, RentalGameState::StartingCash + 60'000);
    EXPECT_EQ(desk.Stage(), Desk::JobResult);
}

TEST(WorkshopDeskTest, WireMovesSpeakAndSaveOnChange) {
    RentalGameState state = DayOne();
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Carburetor));
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    desk.Act(state, 0.0f);
    ASSERT_TRUE(state.workshop.CleaningCarb());
    EXPECT_EQ(desk.Panel(state).status, "Bersih 0% | Risiko 0%");
    const int saves = window.saves;
    desk.MoveCarburetorWire(state, 0.12f, 0.0f, 10.0f);  // 0.45 above the bore: it snags
    EXPECT_EQ(desk.Notice(), "TERSANGKUT! Tarik kawat ke kiri. Jangan terus didorong.");
    EXPECT_EQ(window.clips.back(), "Snag");
    // Pushing on while snagged raises the risk to 36%. It is 0.1 s after the last save and the
    // wire is still in the same snag, so this move is not written yet.
    desk.MoveCarburetorWire(state, 0.12f, 0.0f, 10.1f);
    EXPECT_EQ(window.saves, saves + 1);  // same snag, too soon
    EXPECT_EQ(desk.Panel(state).status, "Bersih 0% | Risiko 36%");
    desk.MoveCarburetorWire(state, -0.1f, 0.0f, 10.2f);
    EXPECT_EQ(desk.Notice(), "Kawat sudah bebas. Sejajarkan lagi sebelum mendorong.");
    EXPECT_EQ(window.saves, saves + 2);  // freed: saved at once
    // Lowers the wire by the 0.45 it was too high, which lines it up with the bore and changes the
    // advice from aligning to pushing.
    desk.MoveCarburetorWire(state, 0.0f, -0.45f, 10.3f);
    EXPECT_EQ(desk.Notice(), "Posisi pas. Dorong ke kanan perlahan.");
}

TEST(WorkshopDeskTest, BrokenJetOpensTheResultAtOnce) {
    RentalGameState state = DayOne();
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Carburetor));
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    desk.Act(state, 0.0f);
    // Four pushes without pulling back are enough to break the jet. The clock stands still at 0,
    // so the strain comes from the moves and not from elapsed time.
    for (int i = 0; i < 4; ++i)
        desk.MoveCarburetorWire(state, 0.12f, 0.0f, 0.0f);
    EXPECT_EQ(state.workshop.stage, TireJobStage::Failed);
    // A failed carburettor job is valid only with a strain of exactly 1, so this also shows that
    // the last push does not carry it past that.
    EXPECT_TRUE(state.workshop.IsValid());
    // Unlike the burst tyre, the broken jet has no animation to wait for, so no tick is needed
    // here.
    EXPECT_EQ(desk.Stage(), Desk::JobResult);
    EXPECT_TRUE(desk.Conversation(state).line.starts_with(
        "Kawat yang tersangkut kamu paksa sampai lubang spuyernya rusak. Kamu harus ganti rugi"));
    desk.AdvanceDialogue(state, 0.0f, 0.0f);
    desk.SelectJob(state, 0, 0.0f);  // more work: the result is cleared
    EXPECT_EQ(state.workshop.stage, TireJobStage::Idle);
    EXPECT_EQ(desk.Stage(), Desk::AskForWork);
}

TEST(WorkshopDeskTest, DeathClosesByForceAndIgnoresInput) {
    RentalGameState state = DayOne();
    FakeWindow window;
    Desk desk(window.Host(state));
    desk.Open(state, 0.0f);
    // Death comes while the window is open. The dialogue step right after it must do nothing, and
    // it is the next tick that notices and closes the window.
    state.vitals.hp = 0.0;
    desk.AdvanceDialogue(state, 0.0f, 0.0f);
    EXPECT_EQ(desk.Stage(), Desk::AskForWork);
    desk.Tick(state, 0.1f, 0.1f, false);
    // True marks a forced close, in contrast to the false recorded when the player finishes the
    // talk.
    EXPECT_EQ(window.closes, std::vector<bool>{true});
}

}  // namespace
}  // namespace kv

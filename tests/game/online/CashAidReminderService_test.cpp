// The aid for an hour away: the due time starts when the game is left, a return within the
// hour clears it, a later one pays Rp100.000 once (not doubled, capped at the cash limit) into
// a living life, with one reminder per absence.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "game/core/save/LifeSaveWriter.h"
#include "game/online/CashAidReminderService.h"
#include "platform/NotificationStandIn.h"
#include "platform/OnlineClock.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

constexpr std::int64_t kStart = 638'700'000'000'000'000;  // a fixed moment in 2024

// The world member is built before the constructor body runs, so the clock, the notifications and
// the service are reset with an engine already standing. The destructor body likewise runs while
// the world is still alive, which lets the service go before its engine does. Resetting at both
// ends matters because these are shared statics: a test that loops over cases builds a new
// AidWorld each time and must not meet the last due time.
class AidWorld {
public:
    AidWorld() {
        OnlineClock::Reset();
        OnlineClock::Pin(kStart);
        NotificationStandIn::Shared().Reset();
        CashAidReminderService::Reset();
        world.RegisterBare("Street");
    }
    ~AidWorld() {
        OnlineClock::Reset();
        CashAidReminderService::Reset();
    }
    // The life is written first and then loaded, so the session starts from exactly this cash and
    // hp. The service is created last, once there is a scene and a life for it to work with.
    LifeGameSession& Play(std::int32_t cash = 1000, double hp = 100.0) {
        RentalGameState life;
        life.money = cash;
        life.vitals.hp = hp;
        world.SaveLife(life);
        LifeGameSession& session = world.Load("Street");
        CashAidReminderService::Create();
        return session;
    }
    CashAidReminderService& Service() { return *CashAidReminderService::Instance(); }
    // Leaves the game for `minutes` and comes back.
    void Away(double minutes) {
        // The pause stores the due time, the shift moves the pinned clock by seconds, and the
        // resume judges the absence. With 59 minutes the resume comes 60 seconds before the due
        // time.
        world.eng().SendPause(true);
        OnlineClock::Shift(minutes * 60.0);
        world.eng().SendPause(false);
    }
    std::int64_t Due() { return world.Store().ReadProfile().offlineAidDueUtcTicks; }
    // The amount a claim paid, once its write has come back.
    std::int32_t Claim(LifeGameSession* session) {
        // Empty means that no answer has come yet, which a plain 0 could not say because 0 is a
        // real answer for nothing paid. A claim that is never answered returns -1 and so also
        // fails a comparison with 0.
        std::optional<std::int32_t> paid;
        CashAidReminderService::ClaimReturnAid(session,
                                               [&](std::int32_t amount) { paid = amount; });
        world.StepUntil([&] { return paid.has_value(); });
        EXPECT_TRUE(paid);
        return paid.value_or(-1);
    }

    SessionWorld world;
};

TEST(ReturnAidTest, AnHourAwayPaysOnceAndLessIsClearedOnReturn) {
    struct Case {
        double minutes;
        std::int32_t paid;
    };
    // The middle row sits exactly on the boundary: at 60 minutes the clock equals the due time,
    // and that already counts as a full hour.
    const Case cases[] = {{59.0, 0}, {60.0, 100000}, {61.0, 100000}};
    for (const Case& c : cases) {
        AidWorld w;
        LifeGameSession& session = w.Play();
        const std::int64_t halal = session.State().halalIncome;
        w.Away(c.minutes);
        EXPECT_EQ(w.Claim(&session), c.paid) << c.minutes;
        // The first claim used up the absence, so a repeat finds no due time and answers 0 without
        // touching the money.
        EXPECT_EQ(w.Claim(&session), 0) << c.minutes;
        EXPECT_EQ(w.Due(), 0) << c.minutes;
        EXPECT_EQ(w.world.Saved().money, 1000 + c.paid) << c.minutes;
        // The aid counts as halal income too, so this total has to rise by the same amount as the
        // cash.
        EXPECT_EQ(session.State().halalIncome, halal + c.paid) << c.minutes;
    }
}

TEST(ReturnAidTest, TwoClaimsAskedBeforeTheFirstIsWrittenPayOnce) {
    AidWorld w;
    LifeGameSession& session = w.Play();
    w.Away(61);
    // Starts below zero so that the wait further down can tell an unanswered claim from one
    // answered with 0.
    std::int32_t first = -1;
    CashAidReminderService::ClaimReturnAid(&session, [&](std::int32_t amount) { first = amount; });
    // Asked before any frame has run since the first claim, so the due time may still be on disk.
    // The answer must be 0 all the same, or the life would end at 201000 instead of 101000.
    EXPECT_EQ(w.Claim(&session), 0);
    w.world.StepUntil([&] { return first >= 0; });
    EXPECT_EQ(first, 100000);
    EXPECT_EQ(w.Claim(&session), 0);
    EXPECT_EQ(session.State().money, 101000);
    EXPECT_EQ(w.world.Saved().money, 101000);
    EXPECT_EQ(w.Due(), 0);
}

TEST(ReturnAidTest, PausedThenQuitInOneAbsenceHasOneDueTimeAndOneReminder) {
    AidWorld w;
    w.Play();
    w.world.eng().SendPause(true);
    const std::int64_t due = w.Due();
    EXPECT_EQ(due, kStart + CashAidReminderService::ReminderIntervalTicks);
    // Ten minutes pass between the pause and the quit. A due time worked out afresh at the quit
    // would be 600 seconds later, so the equality below shows that the first one is kept.
    OnlineClock::Shift(600);
    w.Service().OnApplicationQuit();
    EXPECT_EQ(w.Due(), due);
    const auto& scheduled = NotificationStandIn::Shared().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // Counts postings, not what is pending: cancelling and posting again would also leave one
    // entry in the list.
    EXPECT_EQ(NotificationStandIn::Shared().Posted(), 1);
    EXPECT_EQ(scheduled[0].id, 596950);
    EXPECT_EQ(scheduled[0].channel, "cash_aid_available");
    EXPECT_EQ(scheduled[0].text, "Buka game untuk menerima Bantuan Tunai Rp100.000.");
    EXPECT_EQ(scheduled[0].fireLocalTicks, OnlineClock::ToLocal(due));
    // Back in front, the reminder goes.
    w.world.eng().SendPause(false);
    EXPECT_TRUE(NotificationStandIn::Shared().Scheduled().empty());
}

TEST(ReturnAidTest, ADeadPlayerGetsNothingUntilALivingLifeIsThere) {
    AidWorld w;
    LifeGameSession& dead = w.Play(1000, 0.0);
    w.Away(90);
    EXPECT_EQ(w.Claim(&dead), 0);
    // The refused claim must leave the due time stored, because the next living life is paid from
    // it.
    EXPECT_NE(w.Due(), 0);
    EXPECT_TRUE(CashAidReminderService::ReturnAidDue());

    RentalGameState fresh;
    fresh.money = 5000;
    w.world.SaveLife(fresh);
    // Without a session the aid goes straight into the stored life: 5000 + 100000 = 105000.
    EXPECT_EQ(w.Claim(nullptr), 100000);
    EXPECT_EQ(w.world.Saved().money, 105000);
}

TEST(ReturnAidTest, TheCharmDoesNotDoubleItAndTheCashLimitCutsIt) {
    AidWorld w;
    LifeGameSession& session = w.Play(2'147'400'000);
    RentalGameState& life = session.State();
    ASSERT_TRUE(life.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                   std::string_view("Batu")));
    ASSERT_TRUE(life.TryUseBatuBacan({}));
    w.Away(61);
    // The wallet is a 32-bit integer, and 2'147'483'647 - 2'147'400'000 leaves room for 83'647.
    // The claim reports what really went in, not the full aid.
    EXPECT_EQ(w.Claim(&session), 83'647);
    EXPECT_EQ(life.money, 2'147'483'647);
}

TEST(ReturnAidTest, AFailedSaveChangesNothingAndIsTriedAgain) {
    AidWorld w;
    LifeGameSession& session = w.Play();
    w.Away(61);
    // Saves reach the disk through an atomic replace, so failing that step makes the life's write
    // fail. The cash in memory must then be back at 1000 and the due time kept, or the second
    // claim would have nothing to pay.
    w.world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    EXPECT_EQ(w.Claim(&session), 0);
    EXPECT_EQ(session.State().money, 1000);
    w.world.files.Heal();
    EXPECT_EQ(w.Claim(&session), 100000);
}

TEST(ReturnAidTest, ADueTimeThatCouldNotBeStoredIsStoredAtTheQuit) {
    AidWorld w;
    w.Play();
    w.world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    engine::LogCapture logs;
    w.world.eng().SendPause(true);
    LifeSaveWriter::Shared().Flush();  // the due time's write has failed by now
    // The flush only finishes the write; the frame lets its failure reach the service, which then
    // logs the warning.
    w.world.Step();
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning, "[Bantuan Tunai] Notifikasi belum terjadwal: "));
    EXPECT_FALSE(w.Service().Scheduled());
    w.world.files.Heal();
    OnlineClock::Shift(60);
    w.Service().OnApplicationQuit();
    // No due time was stored at the pause, so the hour runs from the quit, 60 seconds after
    // kStart.
    EXPECT_EQ(w.Due(), kStart + 60 * OnlineClock::TicksPerSecond +
                           CashAidReminderService::ReminderIntervalTicks);
}

}  // namespace
}  // namespace kv

// A change a window asks of the session: refused, done, rolled back on a failed save, or kept
// under the HUD's notice, and what the record and the disk hold after each.
#include "game/core/session/LifeAction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

constexpr std::int32_t kStart = RentalGameState::StartingCash;

LifeAction Spend(LifeAction::Saving saving, std::string failed = {}) {
    LifeAction action;
    action.saving = saving;
    action.failed = std::move(failed);
    action.check = [](const RentalGameState& s) {
        return s.money >= 5000 ? std::string() : std::string("Uangnya kurang.");
    };
    action.apply = [](RentalGameState& s) {
        s.money -= 5000;
        return true;
    };
    return action;
}

TEST(LifeActionTest, EachWayAChangeEndsInTheRecordOnTheDiskAndOnTheScreen) {
    using Saving = LifeAction::Saving;
    struct Case {
        const char* name;
        std::int32_t money;  // before the change
        bool diskFull;
        Saving saving;
        std::string failed;
        LifeActionResult expected;
        std::int32_t liveMoney;
        std::int32_t savedMoney;  // -1: nothing written after the first save
        bool notice;
    };
    const Case cases[] = {
        {"refused",
         3000,
         false,
         Saving::RollBack,
         {},
         {false, false, "Uangnya kurang."},
         3000,
         -1,
         false},
        {"done",
         kStart,
         false,
         Saving::RollBack,
         {},
         {true, true, ""},
         kStart - 5000,
         kStart - 5000,
         false},
        {"rolled back with its own text",
         kStart,
         true,
         Saving::RollBack,
         "Pembayaran belum tersimpan.",
         {false, false, "Pembayaran belum tersimpan."},
         kStart,
         -1,
         true},
        {"rolled back with the notice's text",
         kStart,
         true,
         Saving::RollBack,
         {},
         {false, false, LifeGameSession::SaveFailedNotice},
         kStart,
         -1,
         true},
        {"kept under the notice",
         kStart,
         true,
         Saving::Plain,
         {},
         {true, false, ""},
         kStart - 5000,
         -1,
         true},
        {"plain and stored",
         kStart,
         false,
         Saving::Plain,
         {},
         {true, true, ""},
         kStart - 5000,
         kStart - 5000,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        s.State().money = c.money;
        ASSERT_TRUE(s.TrySave());
        if (c.diskFull)
            w.files.FailAlways(engine::FileOp::WriteAll, engine::FileError::Io);

        const LifeActionResult r = s.Run(Spend(c.saving, c.failed));
        EXPECT_EQ(r.applied, c.expected.applied);
        EXPECT_EQ(r.saved, c.expected.saved);
        EXPECT_EQ(r.text, c.expected.text);
        EXPECT_EQ(s.State().money, c.liveMoney);
        EXPECT_EQ(s.SaveFailing(), c.notice);
        w.files.Heal();
        EXPECT_EQ(w.Saved().money, c.savedMoney < 0 ? c.money : c.savedMoney);
    }
}

// A change that throws half-way must not leave half of itself in the live record.
TEST(LifeActionTest, AChangeThatThrowsLeavesTheLiveRecordAsItWas) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    LifeAction action = LifeAction::RollBack([](RentalGameState& r) {
        r.money = 1;
        if (r.money == 1)
            throw std::runtime_error("broken");
        return true;
    });
    EXPECT_THROW(s.Run(action), std::runtime_error);
    EXPECT_EQ(s.State().money, kStart);
}

// A trip's departure is saved under its destination, so that a game closed on the way continues
// there; a failed one leaves the live record naming where the player still stands.
TEST(LifeActionTest, ASaveNamingAnotherSceneIsWrittenUnderItOrUndone) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "saved");
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        ASSERT_TRUE(s.TrySave());
        if (full)
            w.files.FailAlways(engine::FileOp::WriteAll, engine::FileError::Io);
        const LifeActionResult r = s.Run(Spend(LifeAction::Saving::RollBack).SavedAs("Perumahan"));
        EXPECT_EQ(r.Done(), !full);
        EXPECT_EQ(s.State().savedScene, full ? "GamePlay" : "Perumahan");
        w.files.Heal();
        EXPECT_EQ(w.Saved().savedScene, full ? "GamePlay" : "Perumahan");
        EXPECT_EQ(w.Saved().money, full ? kStart : kStart - 5000);
        EXPECT_TRUE(s.TrySave());
        EXPECT_EQ(w.Saved().savedScene, "GamePlay") << "later saves name the scene again";
    }
}

// Work begun on the record (a motorbike's fuel step) must see that a trip put another in place,
// and must not mistake a shop's change for one.
TEST(LifeActionTest, OnlyAReplacedRecordCountsAsANewRecord) {
    using Saving = LifeAction::Saving;
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    std::uint64_t generation = s.RecordGeneration();
    ASSERT_TRUE(s.Run(Spend(Saving::RollBack)).Done());
    EXPECT_EQ(s.RecordGeneration(), generation);

    RentalGameState travelled = s.State().Copy();
    travelled.money = 1234;
    for (const Saving saving : {Saving::RollBack, Saving::Plain}) {
        ASSERT_TRUE(s.Run(LifeAction::Replace(travelled.Copy(), saving)).Done());
        EXPECT_EQ(s.State().money, 1234);
        EXPECT_GT(s.RecordGeneration(), generation);
        generation = s.RecordGeneration();
    }
    w.files.FailAlways(engine::FileOp::WriteAll, engine::FileError::Io);
    travelled.money = 99;
    EXPECT_EQ(s.Run(LifeAction::Replace(travelled.Copy(), Saving::RollBack, "Gagal.")).text,
              "Gagal.");
    EXPECT_EQ(s.State().money, 1234) << "the record before comes back";
    EXPECT_GT(s.RecordGeneration(), generation);
}

TEST(LifeActionTest, AChangeWithNothingToDoIsNeitherSavedNorShown) {
    for (LifeAction::Saving saving : {LifeAction::Saving::RollBack, LifeAction::Saving::Plain}) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        const int writes = w.Writes();
        LifeAction action;
        action.saving = saving;
        action.apply = [](RentalGameState&) { return false; };
        const LifeActionResult r = s.Run(action);
        EXPECT_FALSE(r.applied);
        EXPECT_TRUE(r.text.empty());
        EXPECT_EQ(w.Writes(), writes);
    }
}

}  // namespace
}  // namespace kv

// The receipt protocol pays each watched advert into the life exactly once: stored before the
// cash moves, kept while saving fails or no living life is there, cleared (never paid again)
// once the life holds its id.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "game/online/CashAidRewards.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

class CashAidRewardsTest : public ::testing::Test {
protected:
    CashAidRewardsTest() { world.RegisterBare("Street"); }
    LifeGameSession& Play(std::int32_t cash = 1000) {
        RentalGameState life;
        life.money = cash;
        world.SaveLife(life);
        return world.Load("Street");
    }
    std::optional<CashAidReceipt> Pending() { return world.Store().ReadProfile().Pending(); }
    // The answer comes back through the save writer a few frames later.
    bool Credit(LifeGameSession* session) {
        return Await([&](CashAidRewards::Done done) {
            CashAidRewards::Credit(store, session, std::move(done));
        });
    }
    bool Claim(LifeGameSession* session) {
        return Await([&](CashAidRewards::Done done) {
            CashAidRewards::Claim(store, session, std::move(done));
        });
    }
    bool Await(const std::function<void(CashAidRewards::Done)>& start) {
        bool answered = false, ok = false;
        start([&](bool result, const std::string& told) {
            answered = true;
            ok = result;
            message = told;
        });
        world.StepUntil([&] { return answered; });
        EXPECT_TRUE(answered);
        return ok;
    }
    void DiskFull(bool full) {
        if (full)
            world.files.FailAlways(engine::FileOp::ReplaceAtomic);
        else
            world.files.Heal();
    }

    SessionWorld world;
    LifeSaveStore store = world.Store();
    std::string message;
};

TEST_F(CashAidRewardsTest, AWatchedAdvertPaysFiftyThousandAndLeavesNoReceipt) {
    LifeGameSession& session = Play();
    ASSERT_TRUE(Credit(&session));
    EXPECT_EQ(message, "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(session.State().money, 51000);
    EXPECT_EQ(world.Saved().money, 51000);
    EXPECT_FALSE(Pending());
    EXPECT_EQ(world.Saved().cashAidReceipt.size(), 32u);
}

TEST_F(CashAidRewardsTest, TwoRewardsWhileSavingFailsArePaidOnceTogether) {
    LifeGameSession& session = Play();
    DiskFull(true);
    // Not even the receipt can be stored on a full disk.
    EXPECT_FALSE(Credit(&session));
    EXPECT_EQ(message, "Hadiah belum dapat disimpan. Periksa ruang penyimpanan perangkat.");
    EXPECT_EQ(session.State().money, 1000);

    // Only the life's save fails: the receipt grows, the wallet is put back each time.
    DiskFull(false);
    for (int i = 0; i < 2; ++i) {
        world.files.FailNth(engine::FileOp::ReplaceAtomic, 2);  // the receipt goes, the life not
        ASSERT_TRUE(Credit(&session));
        EXPECT_EQ(message, "Hadiah tersimpan. Saldo akan diperbarui saat penyimpanan tersedia.");
        EXPECT_EQ(session.State().money, 1000);
        EXPECT_TRUE(session.State().cashAidReceipt.empty());
    }
    EXPECT_EQ(Pending()->amount, 100000);

    DiskFull(false);
    ASSERT_TRUE(Claim(&session));
    EXPECT_EQ(message, "Bantuan Rp100.000 masuk ke saldo!");
    EXPECT_EQ(world.Saved().money, 101000);
    ASSERT_TRUE(Claim(&session));
    EXPECT_EQ(message, "");
    EXPECT_EQ(world.Saved().money, 101000);
}

TEST_F(CashAidRewardsTest, AFailedCreditSaveTakesOffOnlyTheAidAndKeepsWhatWasEarnedMeanwhile) {
    LifeGameSession& session = Play();
    const std::int64_t halal = session.State().halalIncome;
    world.files.FailNth(engine::FileOp::ReplaceAtomic, 2);  // the receipt goes, the life not
    bool earned = false;
    ASSERT_TRUE(Await([&](CashAidRewards::Done done) {
        CashAidRewards::Credit(store, &session,
                               [&, done](bool ok, const std::string& told) { done(ok, told); });
        // The frames go on while the life is written: the player earns a little.
        auto& life = session.State();
        const std::int32_t before = life.money;
        world.StepUntil([&] { return life.money != before; });
        earned = life.money != before;
        life.CreditIncome(700, false, false);
    }));
    EXPECT_TRUE(earned);
    EXPECT_EQ(message, "Hadiah tersimpan. Saldo akan diperbarui saat penyimpanan tersedia.");
    EXPECT_EQ(session.State().money, 1700);
    EXPECT_EQ(session.State().halalIncome, halal + 700);
    EXPECT_TRUE(session.State().cashAidReceipt.empty());
    EXPECT_EQ(Pending()->amount, 50000);
}

TEST_F(CashAidRewardsTest, AReceiptTheLifeAlreadyHoldsIsClearedUnpaid) {
    LifeGameSession& session = Play();
    session.State().cashAidReceipt = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(session.TrySave());
    store.WritePending(CashAidReceipt{"0123456789abcdef0123456789abcdef", 50000});

    ASSERT_TRUE(Claim(&session));
    EXPECT_EQ(message, "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(session.State().money, 1000);
    EXPECT_FALSE(Pending());

    // In Credit the old receipt goes and the new view starts one of its own.
    store.WritePending(CashAidReceipt{"0123456789abcdef0123456789abcdef", 50000});
    ASSERT_TRUE(Credit(&session));
    EXPECT_EQ(message, "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(session.State().money, 51000);
}

TEST_F(CashAidRewardsTest, AReceiptLeftAfterAPaidCreditIsToldAsPaidAndClearedLater) {
    LifeGameSession& session = Play();
    // The receipt and the life are stored; only clearing the receipt fails.
    world.files.FailNth(engine::FileOp::ReplaceAtomic, 3);
    ASSERT_TRUE(Credit(&session));
    EXPECT_EQ(message, "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(world.Saved().money, 51000);
    ASSERT_TRUE(Pending());
    ASSERT_TRUE(Claim(&session));
    EXPECT_FALSE(Pending());
    EXPECT_EQ(world.Saved().money, 51000);
}

TEST_F(CashAidRewardsTest, ADeadPlayerKeepsTheReceiptForTheNextLife) {
    RentalGameState dead;
    dead.vitals.hp = 0.0;
    world.SaveLife(dead);
    ASSERT_TRUE(Credit(nullptr));
    EXPECT_EQ(message, "Bantuan tersimpan untuk permainan berikutnya.");
    EXPECT_EQ(Pending()->amount, 50000);

    LifeGameSession& session = Play(2000);
    ASSERT_TRUE(Claim(&session));
    EXPECT_EQ(session.State().money, 52000);
    EXPECT_FALSE(Pending());
}

TEST_F(CashAidRewardsTest, TheCharmDoublesTheCashButNotTheToast) {
    LifeGameSession& session = Play();
    RentalGameState& life = session.State();
    ASSERT_TRUE(life.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                   std::string_view("Batu")));
    ASSERT_TRUE(life.TryUseBatuBacan({}));
    ASSERT_TRUE(Credit(&session));
    EXPECT_EQ(message, "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(life.money, 101000);
}

TEST_F(CashAidRewardsTest, ACashOverflowKeepsTheReceipt) {
    LifeGameSession& session = Play(2'147'450'000);
    EXPECT_TRUE(Credit(&session));
    EXPECT_EQ(message, "Hadiah tersimpan. Saldo akan diperbarui saat penyimpanan tersedia.");
    EXPECT_EQ(session.State().money, 2'147'450'000);
    EXPECT_EQ(Pending()->amount, 50000);
}

}  // namespace
}  // namespace kv

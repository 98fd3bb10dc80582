/*
 * Checks how a finished or cancelled bin game becomes a notice for the player and, when won, a
 * piece of scrap in his bag. Rounds are played without a view, by seed and by advancing time, then
 * handed to BinLootResult together with an inventory. The tests compare both the text and what the
 * inventory holds afterwards, since a refused or lost reward must leave no gain behind.
 */
#include "game/residential/BinLootResult.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/life/PlayerVitals.h"
#include "game/phone/PlayerInventoryData.h"
#include "game/residential/ScrapCatalog.h"
#include "game/residential/bins/BinCarromRound.h"
#include "game/residential/bins/BinSnakesRound.h"

namespace kv {
namespace {

// A finished snakes round, the first seed whose outcome is `won`.
BinSnakesRound FinishedSnakes(bool won) {
    // Seeds are tried in order, so the same round comes back on each run.
    for (std::int32_t seed = 1; seed < 10'000; ++seed) {
        BinSnakesRound round(seed);
        round.Roll();
        // Twenty steps of 0.5 give a round ten seconds; one still unfinished then is passed over.
        for (int i = 0; i < 20 && !round.Complete(); ++i)
            round.Advance(0.5);
        if (round.Complete() && round.Won() == won)
            return round;
    }
    ADD_FAILURE() << "no seed ends " << (won ? "won" : "zonk");
    // ADD_FAILURE does not stop the test, so a round still has to be returned.
    return BinSnakesRound(1);
}

TEST(BinLootResultTest, NoticesWriteTheMultiplicationSign) {
    EXPECT_EQ(BinLootResult::GainNotice("Kardus"), "Dapat Kardus \u00d71. Masuk Barang Bekas.");
}

TEST(BinLootResultTest, CostHintFollowsTheBodyInIndonesianNumbers) {
    struct Case {
        ScavengeNodeKind kind;
        double stamina;
        const char* hint;
    };
    const Case cases[] = {
        {ScavengeNodeKind::Pickup, 100.0, "Ambil: energi -2 \u2022 nutrisi -1,5"},
        {ScavengeNodeKind::Pickup, 10.0, "Ambil: energi -6 \u2022 nutrisi -4,5"},
        {ScavengeNodeKind::Bin, 100.0, "Cari barang: energi -8 \u2022 nutrisi -6"},
    };
    // Low stamina triples the price here: 2 becomes 6 and 1.5 becomes 4.5. Fractions take a
    // decimal comma, and whole numbers show no decimals.
    for (const Case& c : cases) {
        PlayerVitals vitals;
        vitals.stamina = c.stamina;
        EXPECT_EQ(BinLootResult::CostHint(c.kind, vitals), c.hint);
    }
}

TEST(BinLootResultTest, SnakesWinPutsTheSquaresScrapInTheBag) {
    BinSnakesRound round = FinishedSnakes(true);
    PlayerInventoryData bag;
    // RewardProduct is an index into the catalogue, while the bag counts by product id.
    const auto& product = ScrapCatalog::Products()[static_cast<std::size_t>(round.RewardProduct())];
    const BinLootResult result = BinLootResult::Snakes(round, bag);
    EXPECT_TRUE(result.gained);
    EXPECT_EQ(result.text, "Kotak " + std::to_string(round.FinalSquare()) + ": dapat " +
                               std::string(product.Name) + " \u00d71. Masuk Barang Bekas.");
    EXPECT_EQ(bag.Quantity(product.Id), 1);
}

TEST(BinLootResultTest, SnakesZonkAndFullBagGiveNothing) {
    BinSnakesRound zonk = FinishedSnakes(false);
    PlayerInventoryData bag;
    // The copy lets the whole bag be compared, not just one product's count.
    const PlayerInventoryData empty = bag;
    const BinLootResult lost = BinLootResult::Snakes(zonk, bag);
    EXPECT_FALSE(lost.gained);
    EXPECT_EQ(lost.text,
              "Kotak " + std::to_string(zonk.FinalSquare()) + ": ZONK! Bak sampah kosong.");
    EXPECT_EQ(bag, empty);

    BinSnakesRound won = FinishedSnakes(true);
    const int product = won.RewardProduct();
    // A stack that cannot take one more piece stands for a bag that refuses the reward.
    ASSERT_TRUE(ScrapCatalog::Add(bag, product, std::numeric_limits<std::int32_t>::max()));
    const BinLootResult full = BinLootResult::Snakes(won, bag);
    EXPECT_FALSE(full.gained);
    EXPECT_EQ(full.text, "Inventori penuh. Barang tidak dapat dibawa.");
}

TEST(BinLootResultTest, CancelledGamesSayTheSearchStopped) {
    PlayerInventoryData bag;
    BinCarromRound carrom(7);
    carrom.Cancel();
    EXPECT_EQ(BinLootResult::Carrom(carrom, bag).text,
              "Pencarian dibatalkan. Tidak mendapat barang.");
    // Cancelled before any roll, the round must report the cancellation and not a ZONK.
    BinSnakesRound snakes(7);
    snakes.Cancel();
    EXPECT_EQ(BinLootResult::Snakes(snakes, bag).text,
              "Pencarian dibatalkan. Tidak mendapat barang.");
}

}  // namespace
}  // namespace kv

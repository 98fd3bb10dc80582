// Cooking and brewing from the bag: the time it takes, the progress it shows and what it leaves.

#include "game/phone/FoodPreparation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

// The row id as the bag shows it, with "owned/" in front; the inventory itself stores the item
// without that prefix.
constexpr const char* kNoodles = "owned/kelontong/indomie-goreng";

// Plays sixty frames to the second, so a count of 60 is one second of preparation.
void Frames(FoodPreparation& preparation, int count) {
    for (int i = 0; i < count; ++i)
        preparation.Advance(1.0 / 60.0);
}

TEST(FoodPreparationTest, CookingTakesFiveSecondsAndShowsItsProgress) {
    FoodPreparation cooking;
    cooking.Begin(kNoodles, "Indomie Goreng", "Masak", false);
    EXPECT_EQ(cooking.Progress(), "Memasak Indomie Goreng... 0%");
    // One second of five is 20 percent.
    Frames(cooking, 60);
    EXPECT_EQ(cooking.Progress(), "Memasak Indomie Goreng... 20%");
    EXPECT_FALSE(cooking.Done());
    // 60 + 239 = 299 frames, about 4.98 s. The next frame must finish it, even though adding 1/60
    // three hundred times in floating point need not give exactly 5.
    Frames(cooking, 239);
    EXPECT_FALSE(cooking.Done()) << "one frame short of 5 s";
    Frames(cooking, 1);
    EXPECT_TRUE(cooking.Done());
}

TEST(FoodPreparationTest, BrewingTakesThreeSeconds) {
    FoodPreparation brewing;
    brewing.Begin("owned/kelontong/pop-mie-mini", "Pop Mie mini", "Seduh", false);
    EXPECT_DOUBLE_EQ(brewing.Duration(), 3.0);
    EXPECT_FALSE(brewing.Advance(2.9));
    // 2.9 of 3 seconds is 96.67 percent, and the text rounds down. It can't claim 100 before the
    // food is done.
    EXPECT_EQ(brewing.Progress(), "Menyeduh Pop Mie mini... 96%");
    EXPECT_TRUE(brewing.Advance(0.2));
    // A frame of nonsense time neither stops nor skips the preparation.
    FoodPreparation other;
    other.Begin(kNoodles, "Indomie Goreng", "Masak", false);
    EXPECT_FALSE(other.Advance(-1.0));
    EXPECT_FALSE(other.Advance(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(other.Percent(), 0);
}

TEST(FoodPreparationTest, StoppedAtSixtyPercentTheRawItemStays) {
    RentalGameState state;
    ASSERT_TRUE(state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan",
                                    1, std::string_view("")));
    const PlayerInventoryData before = state.inventory;
    FoodPreparation cooking;
    cooking.Begin(kNoodles, "Indomie Goreng", "Masak", false);
    // 180 frames are 3 of the 5 seconds. Begin and Advance are never handed the life, so the bag
    // can only change through Finish.
    Frames(cooking, 180);
    EXPECT_EQ(cooking.Percent(), 60);
    cooking.Stop();
    EXPECT_FALSE(cooking.Running());
    // A full cooking time after Stop must not complete anything: a stopped preparation ignores
    // further time.
    EXPECT_FALSE(cooking.Advance(5.0));
    EXPECT_EQ(state.inventory, before);
}

TEST(FoodPreparationTest, FinishedFoodIsReadyInTheBag) {
    RentalGameState state;
    ASSERT_TRUE(state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan",
                                    2, std::string_view("")));
    FoodPreparation cooking;
    cooking.Begin(kNoodles, "Indomie Goreng", "Masak", false);
    ASSERT_TRUE(cooking.Advance(5.0));
    std::string ready;
    // Finish trades one raw unit for one prepared unit, so two raw become one raw and one ready,
    // and it hands back the bag row id of the ready food.
    ASSERT_TRUE(cooking.Finish(state, ready));
    EXPECT_EQ(ready, "owned/prepared/kelontong/indomie-goreng");
    EXPECT_EQ(state.inventory.Quantity("kelontong/indomie-goreng"), 1);
    EXPECT_EQ(state.inventory.Quantity("prepared/kelontong/indomie-goreng"), 1);
    EXPECT_EQ(cooking.ReadyNotice(), "Indomie Goreng siap. Pilih Makan untuk mengonsumsi.");
    // The last raw unit gone meanwhile (eaten raw is refused, but sold or dropped): no ready one.
    state.inventory.Remove("kelontong/indomie-goreng", 1);
    cooking.Begin(kNoodles, "Indomie Goreng", "Masak", false);
    ASSERT_TRUE(cooking.Advance(5.0));
    // Finish looks for the raw unit when the time is up, not at Begin. With none left it reports
    // false and the ready count stays at the one made before.
    EXPECT_FALSE(cooking.Finish(state, ready));
    EXPECT_EQ(state.inventory.Quantity("prepared/kelontong/indomie-goreng"), 1);
}

}  // namespace
}  // namespace kv

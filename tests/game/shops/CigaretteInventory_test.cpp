/*
 * Covers the record of the cigarettes a player carries: 34 stick counts, the selected brand and
 * the one stick that may be burning. TryLight moves a stick from its count into the lit fields,
 * and Burn runs its time down to nothing. MigrateDuration brings older saves to the present 30
 * seconds, and IsValid judges whether a record's fields agree. The tests write the public fields
 * directly to reach states that the methods would refuse.
 */
#include "game/shops/CigaretteInventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/JsonRecord.h"
#include "game/core/life/PlayerVitals.h"

namespace kv {
namespace {

TEST(CigaretteInventoryTest, NewRecord) {
    const CigaretteInventory c;
    EXPECT_EQ(c.sticks, std::vector<std::int32_t>(34, 0));
    EXPECT_EQ(c.selected, 0);
    // -1 marks nothing lit, since 0 is a brand.
    EXPECT_EQ(c.litProduct, -1);
    EXPECT_EQ(c.remainingSeconds, 0.0);
    EXPECT_EQ(c.durationSeconds, 0);
    EXPECT_FALSE(c.HasLit());
    EXPECT_TRUE(c.IsValid());
}

TEST(CigaretteInventoryTest, SelectOnlyABrandWithSticks) {
    CigaretteInventory c;
    c.sticks[5] = 1;
    // Brand 4 has no stick, and the next two indexes are just outside 0 to 33. A refusal leaves
    // the selection alone.
    EXPECT_FALSE(c.Select(4));
    EXPECT_FALSE(c.Select(-1));
    EXPECT_FALSE(c.Select(34));
    EXPECT_EQ(c.selected, 0);
    EXPECT_TRUE(c.Select(5));
    EXPECT_EQ(c.selected, 5);
}

TEST(CigaretteInventoryTest, LightingFallsBackToTheLowestBrandWithSticks) {
    CigaretteInventory c;
    EXPECT_FALSE(c.TryLight());
    // A failed attempt must leave the record unchanged.
    EXPECT_EQ(c, CigaretteInventory{});
    c.sticks[20] = 3;
    c.sticks[7] = 1;
    // Index 2 is in range but has no sticks, so lighting takes 7 rather than 20 and moves the
    // selection along with it.
    c.selected = 2;  // empty
    ASSERT_TRUE(c.TryLight());
    EXPECT_EQ(c.selected, 7);
    EXPECT_EQ(c.litProduct, 7);
    EXPECT_EQ(c.sticks[7], 0);
    EXPECT_EQ(c.remainingSeconds, 30.0);
    EXPECT_EQ(c.durationSeconds, 30);
    EXPECT_TRUE(c.IsValid());
    // Lighting again while one burns takes nothing.
    ASSERT_TRUE(c.TryLight());
    // The true result says that a stick burns, not that a new one was taken: brand 20 still has
    // its 3.
    EXPECT_EQ(c.Total(), 3);
}

TEST(CigaretteInventoryTest, BurningReportsOnlyTheBurnOut) {
    CigaretteInventory c;
    c.sticks[0] = 1;
    ASSERT_TRUE(c.TryLight());
    // Infinity and NaN would spoil the stored time, so they are refused along with zero and
    // negative steps.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(c.Burn(bad));
        EXPECT_EQ(c.remainingSeconds, 30.0);
    }
    EXPECT_FALSE(c.Burn(29.5));
    EXPECT_TRUE(c.HasLit());
    // Half a second is left, so ten overshoot it; the time stops at 0 instead of going negative.
    EXPECT_TRUE(c.Burn(10.0));
    EXPECT_EQ(c.remainingSeconds, 0.0);
    EXPECT_EQ(c.litProduct, -1);
    EXPECT_FALSE(c.Burn(1.0));  // nothing lit any more
    EXPECT_TRUE(c.IsValid());
}

TEST(CigaretteInventoryTest, OlderSavesAreUpgraded) {
    struct Case {
        int lit;
        double remaining;
        double after;
    };
    // A duration still at 0 marks an old record, whose stick burned for 120 seconds. The time left
    // is scaled by 30 / 120, so 100 becomes 25.
    for (const Case& k : {Case{3, 100, 25}, Case{3, 120, 30}, Case{-1, 0, 0}}) {
        CigaretteInventory c;
        c.litProduct = k.lit;
        c.remainingSeconds = k.remaining;
        EXPECT_TRUE(c.IsValid());
        c.MigrateDuration();
        EXPECT_EQ(c.remainingSeconds, k.after);
        EXPECT_EQ(c.durationSeconds, 30);
        EXPECT_TRUE(c.IsValid());
    }
    CigaretteInventory current;
    current.durationSeconds = 30;
    current.litProduct = 2;
    current.remainingSeconds = 12;
    // The duration is already 30, so the 12 seconds must not be scaled again to 3.
    current.MigrateDuration();
    EXPECT_EQ(current.remainingSeconds, 12.0);
}

TEST(CigaretteInventoryTest, SaveCheck) {
    struct Case {
        const char* name;
        // Alters a fresh, valid record. A lambda without captures converts to this plain function
        // pointer.
        void (*change)(CigaretteInventory&);
        bool valid;
    };
    const Case cases[] = {
        {"one count short", [](CigaretteInventory& c) { c.sticks.pop_back(); }, false},
        {"selection out of range", [](CigaretteInventory& c) { c.selected = 34; }, false},
        {"lit brand out of range",
         [](CigaretteInventory& c) {
             c.litProduct = 34;
             c.remainingSeconds = 1;
         },
         false},
        {"lit without time left", [](CigaretteInventory& c) { c.litProduct = 2; }, false},
        {"time left without a lit stick",
         [](CigaretteInventory& c) {
             c.durationSeconds = 30;
             c.remainingSeconds = 5;
         },
         false},
        {"more than a stick burns",
         [](CigaretteInventory& c) {
             c.durationSeconds = 30;
             c.litProduct = 0;
             c.remainingSeconds = 30.5;
         },
         false},
        {"an old save's long burn",
         [](CigaretteInventory& c) {
             // The duration stays 0 here, so the old limit of 120 holds instead of 30.
             c.litProduct = 0;
             c.remainingSeconds = 120;
         },
         true},
        {"an unknown burn time", [](CigaretteInventory& c) { c.durationSeconds = 45; }, false},
        {"negative count", [](CigaretteInventory& c) { c.sticks[3] = -1; }, false},
        {"counts past 32 bits",
         [](CigaretteInventory& c) {
             // Each count fits by itself, but their sum is 2^31, one more than a signed 32-bit
             // total can hold.
             c.sticks[0] = std::numeric_limits<std::int32_t>::max();
             c.sticks[1] = 1;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CigaretteInventory inventory;
        c.change(inventory);
        EXPECT_EQ(inventory.IsValid(), c.valid);
    }
}

TEST(CigaretteInventoryTest, JsonRoundTrip) {
    CigaretteInventory c;
    c.sticks[33] = 7;
    c.selected = 33;
    ASSERT_TRUE(c.TryLight());
    // The fraction left has no exact binary form, so the round trip also shows that the text keeps
    // enough digits to restore the same double.
    c.Burn(0.1);
    const engine::Json j = c;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    // The order of the keys counts as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"sticks", "selected", "litProduct",
                                              "remainingSeconds", "durationSeconds"}));
    EXPECT_EQ(engine::Json::parse(j.dump()).get<CigaretteInventory>(), c);
    // A null list reads as missing counts, which the save check refuses.
    const auto broken = engine::Json::parse(R"({"sticks":null})").get<CigaretteInventory>();
    EXPECT_FALSE(broken.IsValid());
}

}  // namespace
}  // namespace kv

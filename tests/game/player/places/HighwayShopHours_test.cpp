/*
 * Checks which places are open at a given minute of the game day, from the bare window test up to
 * whole places on a street. The street tests save a time of day, load the places, configure the
 * components that keep their hours and step the world, in which those components act. The result
 * is read from the points, the keeper and the storefront picture.
 */
#include "game/player/places/HighwayShopHours.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/player/places/LocationBusinessHours.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using places_test::PlaceStreet;

// Times are minutes after midnight, and a window takes in its opening minute but not its closing
// one. Minutes outside one day are folded back into it: -60 becomes 1380 (23:00) and 1940 becomes
// 500 (8:20). If opens is larger than closes, the window runs over midnight, so 1320 to 300 holds
// both 1400 and 100. Values that are not finite count as closed.
TEST(OpeningHours, WindowsIncludingMidnightAndNonsense) {
    struct Case {
        double minute;
        int opens, closes;
        bool open;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1289.0, 420, 1290, true},   // 21:29
        {1290.0, 420, 1290, false},  // 21:30 exactly
        {419.99, 420, 1290, false},        {420.0, 420, 1290, true},
        {1379.5, 420, 1380, true},  // the taxi base until 23:00
        {600.0, 600, 600, false},   // equal ends: never open
        {1400.0, 1320, 300, true},  // 22:00 to 05:00 across midnight
        {100.0, 1320, 300, true},          {300.0, 1320, 300, false},
        {900.0, 1320, 300, false},         {-60.0, 1320, 300, true},  // 23:00 of the day before
        {1440.0 + 500.0, 420, 1290, true}, {nan, 420, 1290, false},
        {inf, 420, 1290, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HighwayShopHours::IsWithinHours(c.minute, c.opens, c.closes), c.open)
            << c.minute << " in [" << c.opens << "," << c.closes << ")";
    }
}

TEST_F(PlaceStreet, EachKindOfPlaceKeepsItsOwnHours) {
    struct Case {
        int hour, minute;
        bool store, ojek, fuel;
    };
    const Case cases[] = {
        {5, 59, false, false, false}, {6, 0, false, false, true},  {7, 0, true, true, true},
        {21, 29, true, true, true},   {21, 30, false, true, true}, {22, 59, false, true, true},
        {23, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        RentalGameState life;
        life.gameSeconds = MinuteSeconds(c.hour, c.minute);
        // Clock times earlier than the one gameSeconds counts from come out negative; adding one
        // day keeps the hour and minute.
        if (life.gameSeconds < 0)
            life.gameSeconds += RentalGameState::DaySeconds;
        Load({{"Warteg", "Bu Sari", 0.0f},
              {"PangkalanOjek", "Bang Jali", 20.0f},
              {"BensinEceran", "Pak Kumis", 40.0f}},
             life);
        auto& store = world.Find("Warteg")->AddComponent<LocationBusinessHours>();
        store.Configure(Point("Warteg"), false, nullptr, nullptr, {});
        auto& base = world.Find("PangkalanOjek")->AddComponent<LocationBusinessHours>();
        // The flag set to true gives the ojek base its later closing at 23:00; the shop,
        // configured with false, shuts at 21:30.
        base.Configure(Point("PangkalanOjek"), true, nullptr, nullptr, {});
        world.Step();  // the fuel kiosk gives itself its hours when it starts
        ASSERT_NE(Point("BensinEceran")->BusinessHours(), nullptr);
        EXPECT_EQ(Point("Warteg")->IsOpen(), c.store);
        EXPECT_EQ(Point("PangkalanOjek")->IsOpen(), c.ojek);
        EXPECT_EQ(Point("BensinEceran")->IsOpen(), c.fuel);
        // A closed kiosk takes its keeper away until it opens again.
        EXPECT_EQ(world.Find("BensinEceran/Keeper")->activeSelf(), c.fuel);
    }
}

TEST_F(PlaceStreet, WithoutALifeControllerEveryPlaceIsOpen) {
    RentalGameState life;
    life.gameSeconds = MinuteSeconds(23, 30);
    // The last argument leaves the life controller out. At 23:30 the shop would otherwise be
    // closed, so finding it open shows that its hours do not apply without a life.
    Load({{"Warteg", "Bu Sari", 0.0f}}, life, false);
    auto& store = world.Find("Warteg")->AddComponent<LocationBusinessHours>();
    store.Configure(Point("Warteg"), false, nullptr, nullptr, {});
    auto& row = world.Find("Warteg")->AddComponent<HighwayShopHours>();
    row.Configure(nullptr, nullptr, nullptr, {Point("Warteg")});
    world.Step();
    EXPECT_TRUE(Point("Warteg")->IsOpen());
}

TEST_F(PlaceStreet, AShopRowClosesItsShopsAndSwapsTheStorefront) {
    RentalGameState life;
    life.gameSeconds = MinuteSeconds(12, 0);
    Load({{"KelontongHighway", "Ci Mei", 0.0f}}, life);
    auto& backdrop = world.Find("KelontongHighway")->AddComponent<engine::SpriteRenderer>();
    auto open = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    auto closed = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    auto& row = world.Find("KelontongHighway")->AddComponent<HighwayShopHours>();
    // Closing at 12:01 puts the change one minute after the loaded time. The 90 seconds added
    // later make it 12:01:30, when the row swaps the picture and the open dialog is shut.
    row.closingHour = 12;
    row.closingMinute = 1;
    row.Configure(&backdrop, open, closed, {Point("KelontongHighway")});
    world.Step();
    EXPECT_EQ(backdrop.sprite(), open);
    dispatcher->OpenCurrent();
    ASSERT_TRUE(dispatcher->DialogOpen());
    // The open window holds the clock; another window (a night's sleep) moves it on.
    session->State().gameSeconds += 90.0;
    world.Step();
    EXPECT_EQ(backdrop.sprite(), closed);
    EXPECT_FALSE(dispatcher->DialogOpen());
    EXPECT_FALSE(Point("KelontongHighway")->IsOpen());
}

}  // namespace
}  // namespace kv

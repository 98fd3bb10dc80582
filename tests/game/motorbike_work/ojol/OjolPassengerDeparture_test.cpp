/*
 * Checks how a passenger leaves the bike, worked out purely from the reason and the time passed.
 * Walked turns elapsed time into walking time by taking off the wait for that reason, and Ground,
 * Ended and Alpha build on walking time. Complaint takes the elapsed time instead, so he can speak
 * before he moves.
 */
#include "game/motorbike_work/ojol/OjolPassengerDeparture.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

using Departure = OjolPassengerDeparture;

TEST(OjolPassengerDeparture, EachReasonWaitsItsOwnTimeThenWalksAtItsPace) {
    struct Case {
        DepartureReason reason;
        float wait;
    };
    const Case cases[] = {{DepartureReason::Crash, 2.6f},
                          {DepartureReason::Arrival, 0.35f},
                          {DepartureReason::OutOfFuel, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        EXPECT_FLOAT_EQ(Departure::Walked(c.reason, c.wait * 0.5f), 0.0f);
        EXPECT_NEAR(Departure::Walked(c.reason, c.wait + 2.0f), 2.0f, 1e-5f);
        // Two seconds to the left cover 5 units, a pace of 2.5 a second. By then he has also
        // reached the sidewalk's height.
        const engine::Vec2 at = Departure::Ground({10.0f, -3.0f}, 4, 4, 2.0f, -1.0f);
        EXPECT_NEAR(at.x, 5.0f, 1e-5f);
        EXPECT_FLOAT_EQ(at.y, Departure::SidewalkY);
    }
}

TEST(OjolPassengerDeparture, AReCentringDoesNotMoveHim) {
    // The world moved two blocks back: the street's x of his start is 48 units less now.
    const engine::Vec2 before = Departure::Ground({70.0f, -2.6f}, 0, 0, 0.5f, 1.0f);
    // Same start and walking time, but the world is now two blocks on at 24 units each. Only x
    // shifts; half a second in, he is still between the road and the sidewalk.
    const engine::Vec2 after = Departure::Ground({70.0f, -2.6f}, 0, 2, 0.5f, 1.0f);
    EXPECT_NEAR(before.x - after.x, 48.0f, 1e-4f);
    EXPECT_FLOAT_EQ(before.y, after.y);
    EXPECT_GT(before.y, -2.6f);
    EXPECT_LT(before.y, Departure::SidewalkY);
}

TEST(OjolPassengerDeparture, HeComplainsOnlyAfterACrashOrADryTank) {
    EXPECT_EQ(std::string(Departure::Complaint(DepartureReason::Crash, 0.1f)),
              "Aduh, Mas! Kok ngebut?\nSaya pergi saja. Saya nggak bayar.");
    EXPECT_EQ(std::string(Departure::Complaint(DepartureReason::OutOfFuel, 2.5f)),
              "Aduh, bensinnya habis!\nSaya jalan. Nggak jadi bayar.");
    EXPECT_EQ(Departure::Complaint(DepartureReason::OutOfFuel, 2.6f), nullptr);
    EXPECT_EQ(Departure::Complaint(DepartureReason::Arrival, 0.0f), nullptr);
}

TEST(OjolPassengerDeparture, HeIsGoneAfterElevenSecondsOrOffTheView) {
    struct Case {
        float walked, viewportX;
        bool ended;
    };
    // Leaving the view counts only after a short grace: at 1.4 seconds even -0.5 does not end it,
    // at 1.6 it can. The margin beyond the 0 to 1 view lies between 0.13 and 0.15 on both sides.
    const Case cases[] = {
        {10.9f, 0.5f, false},  {11.01f, 0.5f, true}, {1.4f, -0.5f, false}, {1.6f, -0.15f, true},
        {1.6f, -0.13f, false}, {1.6f, 1.15f, true},  {1.6f, 1.13f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Departure::Ended(c.walked, c.viewportX), c.ended)
            << c.walked << " " << c.viewportX;
    // After an arrival he fades during the last second, half gone at 10.5. After a crash he stays
    // fully visible at that same moment.
    EXPECT_FLOAT_EQ(Departure::Alpha(DepartureReason::Arrival, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(Departure::Alpha(DepartureReason::Arrival, 10.5f), 0.5f);
    EXPECT_FLOAT_EQ(Departure::Alpha(DepartureReason::Crash, 10.5f), 1.0f);
}

}  // namespace
}  // namespace kv

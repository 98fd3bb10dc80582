/*
 * Feeds small JSON texts to the passenger list and checks who may be offered at a given hour,
 * which picture a passenger shows and what a damaged text leaves behind. Parsing comes first in
 * each test, and the choosing and pose calls then work on the const list. Randomness is handed in
 * through FixedRandom, so a choice depends only on the hour, the previous index and that one
 * number. Passengers are named by their position in the JSON array, with -1 standing for nobody.
 */
#include "game/motorbike_work/ojol/OjolPickupPassenger.h"
#include "tests/support/FixedRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace kv {
namespace {

using kv_test::FixedRandom;

constexpr const char* kList = R"({"passengers": [
    {"displayName": "Bu Sari", "waiting": "a", "seated": "b"},
    {"displayName": "Pak Ujang", "waiting": "a", "seated": "b", "male": true},
    {"displayName": "Mbak Kunti", "waiting": "a", "seated": "b", "afterMidnightOnly": true,
     "glides": true},
    {"displayName": "Neng Rina", "waiting": "a", "seated": "b", "walking": ["w1", "w2"]}
]})";

// Index 1 rides at every hour tried because it is marked male, index 2 only in the night hours,
// and the two unmarked ones only by day.
TEST(OjolPickupPassenger, WhoRidesAtWhichHour) {
    const OjolPickupPassenger list = OjolPickupPassenger::Parse(kList);
    ASSERT_EQ(list.Count(), 4);
    ASSERT_TRUE(list.IsReady());
    struct Case {
        int hour;
        std::set<int> offered;
    };
    // Hours 5 and 6 sit on either side of the change: 5 still belongs to the night and 6 is the
    // first hour of the day.
    const Case cases[] = {{0, {1, 2}}, {5, {1, 2}}, {6, {0, 1, 3}}, {23, {0, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        std::set<int> seen;
        for (int step = 0; step < 32; ++step) {
            // The 32 numbers are the midpoints of equal slices of 0 to 1, from 1/64 to 63/64, so
            // even the choice among three passengers is hit many times and the ends are avoided.
            FixedRandom random((step + 0.5) / 32.0);
            seen.insert(list.ChooseForHour(c.hour, -1, random));
        }
        EXPECT_EQ(seen, c.offered);
    }
}

TEST(OjolPickupPassenger, ThePreviousPassengerComesBackOnlyWhenNoOtherFits) {
    const OjolPickupPassenger list = OjolPickupPassenger::Parse(
        R"({"passengers": [{"waiting": "a", "seated": "b"},
                           {"waiting": "a", "seated": "b", "afterMidnightOnly": true}]})");
    FixedRandom random(0.0);
    EXPECT_EQ(list.ChooseForHour(12, 0, random), 0);
    EXPECT_EQ(list.ChooseForHour(3, 1, random), 1);
    // Here 0 is both the previous passenger and unfit for the night, so 1 is chosen without any
    // fallback; the two lines above make the previous one the only fit.
    EXPECT_EQ(list.ChooseForHour(3, 0, random), 1);
    EXPECT_EQ(list.ChooseForHour(3, -1, random), 1);
    const OjolPickupPassenger dayOnly =
        OjolPickupPassenger::Parse(R"({"passengers": [{"waiting": "a", "seated": "b"}]})");
    // An unfit passenger is not taken even when the list holds nobody else: the answer is -1,
    // which callers must handle.
    EXPECT_EQ(dayOnly.ChooseForHour(2, 0, random), -1);
}

TEST(OjolPickupPassenger, PosesFallBackToTheirMainPicture) {
    const OjolPickupPassenger list = OjolPickupPassenger::Parse(kList);
    const auto& sari = list.For(0);
    EXPECT_EQ(sari.WaitingPose(true), "a");
    EXPECT_EQ(sari.WalkingPose(0.9f), "a");
    EXPECT_FLOAT_EQ(sari.HoverHeight(1.0f), 0.0f);
    const auto& rina = list.For(3);
    EXPECT_EQ(rina.WalkingPose(0.0f), "w1");
    // The walking pictures change every 1/7, so with two of them the third step is back at w1. The
    // added 0.001 keeps the value clear of rounding at the boundary.
    EXPECT_EQ(rina.WalkingPose(1.0f / 7.0f + 0.001f), "w2");
    EXPECT_EQ(rina.WalkingPose(2.0f / 7.0f + 0.001f), "w1");
    EXPECT_GT(list.For(2).HoverHeight(0.0f), 0.2f);
    // Addresses are compared, so an index outside the list must return the first entry itself and
    // not an equal copy.
    EXPECT_EQ(&list.For(-1), &list.For(0));
    EXPECT_EQ(&list.For(9), &list.For(0));
}

TEST(OjolPickupPassenger, ABrokenListIsEmpty) {
    for (const char* text : {"", "[]", R"({"passengers": 3})", R"({"passengers": [1]})", "{"}) {
        SCOPED_TRACE(text);
        const OjolPickupPassenger list = OjolPickupPassenger::Parse(text);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_FALSE(list.IsReady());
    }
    // An entry without its seated picture is enough to keep the list from being ready.
    EXPECT_FALSE(OjolPickupPassenger::Parse(R"({"passengers": [{"waiting": "a"}]})").IsReady());
}

}  // namespace
}  // namespace kv

/*
 * Checks the order behind a passenger ride: its fare, the two points it runs between, the check of
 * a loaded save, the upgrade of older orders and the JSON form. The destination is measured rather
 * than given: 100 units along x per kilometre, first from the pickup and again from where the
 * passenger boards. Target follows that boarding, moving from pickup to destination. An empty
 * scene means there is no order, which is also what a default-built value holds.
 */
#include "game/motorbike_work/OjolOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

using engine::Vec2;

TEST(OjolOrderTest, FareByDistance) {
    // The fare is 2'000 per kilometre with a floor of 10'000: 6 km gives 12'000, while 4 km would
    // give 8'000 and is raised. The two rules meet at 5 km, and zero or negative distances land on
    // the floor.
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {1, 10'000}, {2, 10'000}, {3, 10'000},  {4, 10'000}, {5, 10'000}, {6, 12'000},
        {7, 14'000}, {8, 16'000}, {20, 40'000}, {0, 10'000}, {-3, 10'000}};
    for (const auto& [km, fare] : rows)
        EXPECT_EQ(OjolOrder::FareForKilometers(km), fare) << km;

    // A stored distance of 0 reads as 1 km, though the field itself keeps its 0. The first row
    // names std::tuple so that the type of the whole list can be deduced.
    for (const auto& [stored, read, fare] : {std::tuple{0, 1, 10'000},
                                             {1, 1, 10'000},
                                             {5, 5, 10'000},
                                             {6, 6, 12'000},
                                             {7, 7, 14'000}}) {
        OjolOrder order;
        order.distanceKm = stored;
        EXPECT_EQ(order.DistanceKm(), read) << stored;
        EXPECT_EQ(order.Fare(), fare) << stored;
    }
}

TEST(OjolOrderTest, NewOrderMeasuresFromThePickupAndBoardingRemeasures) {
    OjolOrder order("Derode", {3.5f, -1.0f}, 4, 2);
    EXPECT_TRUE(order.IsActive());
    EXPECT_EQ(order.destination, (Vec2{403.5f, -1.0f}));
    EXPECT_FALSE(order.HasPassenger());
    EXPECT_FALSE(order.PickupMapComplete());
    EXPECT_EQ(order.Target(), order.pickup);
    EXPECT_TRUE(order.IsValid());

    order.CompletePickupMap();
    // Boarding happens 6.5 units past the pickup, so the 4 km are counted from there: 10 + 400 =
    // 410, and y follows the boarding point as well.
    order.PickUp({10.0f, -0.5f});
    EXPECT_TRUE(order.HasPassenger());
    EXPECT_EQ(order.destination, (Vec2{410.0f, -0.5f}));
    EXPECT_EQ(order.Target(), order.destination);
    EXPECT_EQ(order.PassengerIndex(), 2);
}

TEST(OjolOrderTest, EmptyOrderIsTheAllZeroValue) {
    const OjolOrder order;
    EXPECT_FALSE(order.IsActive());
    EXPECT_EQ(order.scene, "");
    EXPECT_EQ(order.pickup, (Vec2{0, 0}));
    EXPECT_EQ(order.destination, (Vec2{0, 0}));
    EXPECT_EQ(order.distanceKm, 0);
    EXPECT_EQ(order.passengerIndex, 0);
    EXPECT_FALSE(order.hasPassenger || order.pickupMapComplete);
}

TEST(OjolOrderTest, SaveCheck) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        const char* scene;
        Vec2 pickup, destination;
        std::int32_t km, passenger;
        bool valid;
    };
    // Without a scene nothing else is looked at, so even NaN and negative fields pass. With one,
    // the distance must lie in 0 to 20 and the destination must be to the right of the pickup; a
    // difference in y alone is not enough. A distance of 0 lifts the direction rule but still
    // needs two points that are clearly apart.
    const Row rows[] = {
        {"no order with garbage", "", {nan, inf}, {nan, nan}, -40, -9, true},
        {"plain", "Derode", {0, 0}, {700, 0}, 7, 0, true},
        {"legacy twenty", "Derode", {0, 0}, {2000, 0}, 20, 0, true},
        {"twenty one", "Derode", {0, 0}, {2100, 0}, 21, 0, false},
        {"negative distance", "Derode", {0, 0}, {100, 0}, -1, 0, false},
        {"same x", "Derode", {5, 0}, {5, 3}, 3, 0, false},
        {"destination left", "Derode", {5, 0}, {-95, 0}, 1, 0, false},
        {"legacy zero going left", "Derode", {5, 0}, {-95, 0}, 0, 0, true},
        {"coinciding", "Derode", {5, 1}, {5, 1}, 0, 0, false},
        {"nearly coinciding", "Derode", {5, 1}, {5.000001f, 1}, 0, 0, false},
        {"NaN pickup", "Derode", {nan, 0}, {100, 0}, 1, 0, false},
        {"infinite destination", "Derode", {0, 0}, {inf, 0}, 1, 0, false},
        {"negative passenger", "Derode", {0, 0}, {100, 0}, 1, -1, false},
        {"other scene", "Perumahan", {0, 0}, {100, 0}, 1, 0, true},
    };
    for (const Row& row : rows) {
        OjolOrder order;
        order.scene = row.scene;
        order.pickup = row.pickup;
        order.destination = row.destination;
        order.distanceKm = row.km;
        order.passengerIndex = row.passenger;
        EXPECT_EQ(order.IsValid(), row.valid) << row.what;
    }
}

TEST(OjolOrderTest, UpgradeOfOldStreetOrders) {
    struct Row {
        const char* what;
        const char* scene;
        std::int32_t km;
        bool passenger;
        Vec2 pickup, destination;
        std::int32_t newKm;
        Vec2 newPickup, newDestination;
    };
    const Vec2 rider{50, -1};
    // Trips over 7 km lose the excess from their destination's x: 12 km becomes 7, so 1250 - 500 =
    // 750, not pickup + 700. A 0 km trip becomes 1 km, measured from the rider if the passenger is
    // aboard and from the old pickup otherwise.
    const Row rows[] = {
        {"12 km cut to 7", "Derode", 12, true, {0, 0}, {1250, 0}, 7, {0, 0}, {750, 0}},
        {"0 km with passenger", "Derode", 0, true, {0, 0}, {30, 0}, 1, rider, {150, -1}},
        {"0 km waiting", "Derode", 0, false, {10, 2}, {30, 0}, 1, {10, 2}, {110, 2}},
        {"7 km unchanged", "Derode", 7, false, {0, 0}, {700, 0}, 7, {0, 0}, {700, 0}},
        {"other scene untouched", "Perumahan", 12, false, {0, 0}, {1200, 0}, 12, {0, 0}, {1200, 0}},
    };
    for (const Row& row : rows) {
        OjolOrder order;
        order.scene = row.scene;
        order.distanceKm = row.km;
        order.hasPassenger = row.passenger;
        order.pickupMapComplete = row.passenger;
        order.pickup = row.pickup;
        order.destination = row.destination;
        order.UpgradeDerodeTrip(rider);
        EXPECT_EQ(order.distanceKm, row.newKm) << row.what;
        EXPECT_EQ(order.pickup, row.newPickup) << row.what;
        EXPECT_EQ(order.destination, row.newDestination) << row.what;
    }
    OjolOrder cut;
    cut.scene = "Derode";
    cut.distanceKm = 12;
    cut.pickup = {0, 0};
    cut.destination = {1200, 0};
    cut.UpgradeDerodeTrip(rider);
    // The fare follows the shortened distance: 7 km at 2'000, not the 24'000 of the old 12 km.
    EXPECT_EQ(cut.Fare(), 14'000);
}

TEST(OjolOrderTest, ShiftWorldMovesOnlyTheNamedScenesOrder) {
    OjolOrder order("Derode", {10, 1}, 2, 0);
    order.ShiftWorld("Perumahan", -24);
    EXPECT_EQ(order.pickup, (Vec2{10, 1}));
    EXPECT_EQ(order.destination, (Vec2{210, 1}));
    // The scene name is compared with its case, so this call must leave the order where it is.
    order.ShiftWorld("derode", -24);
    EXPECT_EQ(order.pickup.x, 10);
    order.ShiftWorld("Derode", -24);
    EXPECT_EQ(order.pickup, (Vec2{-14, 1}));
    EXPECT_EQ(order.destination, (Vec2{186, 1}));
}

TEST(OjolOrderTest, JsonKeysPointsAndRoundTrip) {
    // Neither 0.1f nor -3.3f is exact in binary, so the equality after the round trip also shows
    // that no float digits are lost in the text.
    OjolOrder order("Derode", {0.1f, -3.3f}, 6, 11);
    order.CompletePickupMap();
    const engine::Json j = order;
    EXPECT_EQ(test::KeysOf(j),
              (std::vector<std::string>{"scene", "pickup", "destination", "hasPassenger",
                                        "pickupMapComplete", "distanceKm", "passengerIndex"}));
    EXPECT_EQ(test::KeysOf(j["pickup"]), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(test::RoundTrip(order), order);
    EXPECT_EQ(engine::Json::object().get<OjolOrder>(), OjolOrder{});
    EXPECT_THROW(engine::Json::parse(R"({"pickup": 4})").get<OjolOrder>(), engine::JsonShapeError);
}

}  // namespace
}  // namespace kv

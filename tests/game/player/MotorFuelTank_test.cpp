/*
 * Pins down how distance and standing time drain the fuel tank, how refills are capped, which
 * values count as valid and how the tank is written to JSON. A tank nobody has touched reads as
 * one litre; Consume and Refill start from that amount and set initialized. The table rows are
 * const, so the loops copy a tank before calling those two methods, which change it in place.
 */
#include "game/player/MotorFuelTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/JsonRecord.h"

namespace kv {
namespace {

// Builds a touched tank, so the given litres count instead of the untouched default of one.
MotorFuelTank Tank(double liters) {
    return MotorFuelTank{true, liters};
}

TEST(MotorFuelTankTest, UntouchedTankReadsOneLitreAndLastsTwoThousandUnits) {
    MotorFuelTank tank;
    EXPECT_FALSE(tank.initialized);
    EXPECT_DOUBLE_EQ(tank.Liters(), 1.0);
    EXPECT_FALSE(tank.IsEmpty());
    EXPECT_FLOAT_EQ(tank.RemainingRoadUnits(), 2000.0f);

    // At 2000 units a litre, 1999 units leave 0.0005 litres and the last unit takes just that, so
    // Consume answers false first and true second.
    EXPECT_FALSE(tank.Consume(1999.0, 0.0));
    EXPECT_TRUE(tank.initialized);
    EXPECT_TRUE(tank.Consume(1.0, 0.0));
    EXPECT_TRUE(tank.IsEmpty());
    EXPECT_DOUBLE_EQ(tank.liters, 0.0);
}

TEST(MotorFuelTankTest, ConsumeChargesDistanceOrIdleBurn) {
    struct Case {
        const char* name;
        MotorFuelTank tank;
        double roadUnits;
        double playSeconds;
        double litersAfter;
        bool empty;
    };
    const Case cases[] = {
        {"riding 1000 units uses half a litre", Tank(4.0), 1000.0, 0.0, 3.5, false},
        {"8000 units empty a full tank", Tank(4.0), 8000.0, 0.0, 0.0, true},
        {"more than the tank holds stops at zero", Tank(0.5), 5000.0, 0.0, 0.0, true},
        // 150 real seconds at 24x are one game hour: a quarter litre standing still.
        {"standing mounted burns idle fuel", Tank(1.0), 0.0, 150.0, 0.75, false},
        {"a tiny movement counts as standing", Tank(1.0), 0.0001, 150.0, 0.75, false},
        {"just above the idle threshold is distance", Tank(1.0), 0.0002, 150.0, 1.0 - 1e-7, false},
        {"a sliver below the floor becomes exactly empty", Tank(0.00000105), 0.002, 0.0, 0.0, true},
        {"no time and no distance burns nothing", Tank(2.0), 0.0, 0.0, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotorFuelTank tank = c.tank;
        // Consume answers whether the tank is now empty. In the sliver row, 0.00000105 minus 0.002
        // / 2000 leaves 0.00000005 litres, which must become zero; the 1e-12 tolerance below is
        // tight enough to notice it left over.
        EXPECT_EQ(tank.Consume(c.roadUnits, c.playSeconds), c.empty);
        EXPECT_NEAR(tank.liters, c.litersAfter, 1e-12);
        EXPECT_TRUE(tank.initialized);
    }
}

TEST(MotorFuelTankTest, RefillCapsAtFourLitres) {
    struct Case {
        MotorFuelTank tank;
        double added;
        double expected;
    };
    const Case cases[] = {
        {Tank(1.0), 3.5, 4.0},  // not 4.5
        {Tank(1.0), 3.0, 4.0},  // exactly the room left
        {Tank(1.0), 2.0, 3.0},
        {MotorFuelTank{}, 1.5, 2.5},  // an untouched tank starts from its one litre
        {Tank(0.0), 0.25, 0.25},
    };
    for (const Case& c : cases) {
        MotorFuelTank tank = c.tank;
        tank.Refill(c.added);
        EXPECT_DOUBLE_EQ(tank.liters, c.expected);
        EXPECT_TRUE(tank.initialized);
    }
}

TEST(MotorFuelTankTest, ValidityChecksOnlyTouchedTanks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The litres of an untouched tank are ignored, so even -7 or NaN passes. Once touched, the
    // range is 0 to 4 with both ends included.
    EXPECT_TRUE((MotorFuelTank{false, -7.0}).IsValid());
    EXPECT_TRUE((MotorFuelTank{false, nan}).IsValid());
    EXPECT_TRUE(Tank(0.0).IsValid());
    EXPECT_TRUE(Tank(4.0).IsValid());
    EXPECT_FALSE(Tank(-0.001).IsValid());
    EXPECT_FALSE(Tank(4.001).IsValid());
    EXPECT_FALSE(Tank(nan).IsValid());
    EXPECT_FALSE(Tank(inf).IsValid());
}

TEST(MotorFuelTankTest, JsonRoundTripIsExact) {
    // As doubles, 0.1 + 0.2 is not quite 0.3, so this value shows whether the text keeps enough
    // digits to read back equal.
    const MotorFuelTank tank = Tank(0.1 + 0.2);
    engine::Json j = tank;
    EXPECT_EQ(j.dump(), R"({"initialized":true,"liters":0.30000000000000004})");
    EXPECT_EQ(j.get<MotorFuelTank>(), tank);
    // Missing keys keep their defaults, while a value of the wrong type throws.
    EXPECT_EQ(engine::Json::parse("{}").get<MotorFuelTank>(), MotorFuelTank{});
    EXPECT_THROW(engine::Json::parse(R"({"liters":"full"})").get<MotorFuelTank>(),
                 engine::JsonShapeError);
}

}  // namespace
}  // namespace kv

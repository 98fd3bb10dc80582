/*
 * Checks the decisions made around the player on the street: which spot or door is offered,
 * whether he has the strength for it, how far the work has come, and what entering a house
 * records. Spots are matched by an elliptical reach that depends on their kind, and an open place
 * takes precedence over loose scrap. Doors are looked up by world block through the current
 * origin, and skipped once their id is in enteredHouses. EnterHouse then adds that id together
 * with the return point, and keeps both only if the save callback succeeds.
 */
#include "game/residential/ScavengeRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/life/PlayerVitals.h"

namespace kv {
namespace {

using Kind = ScavengeNodeKind;

TEST(ScavengeRulesTest, ReachIsAnEllipsePerKind) {
    struct Case {
        Kind kind;
        float dx, dy;
        bool inRange;
    };
    // The pickup at 0.9, 0.4 shows the ellipse: each offset alone is within reach, yet together
    // they fall outside, where a rectangular test would accept them.
    const Case cases[] = {
        {Kind::Pickup, 1.2f, 0.0f, true},  {Kind::Pickup, 1.25f, 0.0f, false},
        {Kind::Pickup, 0.0f, 0.49f, true}, {Kind::Pickup, 0.9f, 0.4f, false},
        {Kind::Bin, 1.45f, 0.0f, true},    {Kind::Bin, 0.0f, 0.56f, false},
        {Kind::Shop, 2.0f, 0.0f, true},    {Kind::Food, 0.0f, 0.7f, false},
        {Kind::Ojek, 0.0f, 0.75f, true},
    };
    const engine::Vec2 spot{4.0f, -2.0f};
    for (const Case& c : cases) {
        EXPECT_EQ(ScavengeRules::InRange(c.kind, spot, spot.x + c.dx, spot.y + c.dy), c.inRange)
            << static_cast<int>(c.kind) << " " << c.dx << "," << c.dy;
    }
}

TEST(ScavengeRulesTest, OpenPlaceInReachSuppressesTheLoot) {
    // From here spot 0 is 0.6 and 0.3 away and spot 1 is 0.3 and 0.3, so spot 1 wins while it is
    // unused. The result is an index into the list, or -1 for no offer.
    const engine::Vec2 at{-7.3f, -2.7f};
    std::vector<ScavengeCandidate> spots{
        {Kind::Pickup, {-7.9f, -3.0f}, false, true},  // in reach of the player
        {Kind::Pickup, {-7.0f, -3.0f}, false, true},  // closer still
        {Kind::Shop, {-7.0f, -2.12f}, false, true},
    };
    EXPECT_EQ(ScavengeRules::FindNearbyLoot(spots, at), -1);
    spots[2].available = false;  // the kiosk has closed
    EXPECT_EQ(ScavengeRules::FindNearbyLoot(spots, at), 1);
    spots[1].used = true;
    EXPECT_EQ(ScavengeRules::FindNearbyLoot(spots, at), 0);
    spots[0].used = true;
    EXPECT_EQ(ScavengeRules::FindNearbyLoot(spots, at), -1);
}

TEST(ScavengeRulesTest, DoorsOfTheBlockAroundThePlayer) {
    RentalGameState life;
    // Block -1 is mirrored: its door 0 stands at 12.7 from its origin, x = -30 + 12.7.
    auto door = ScavengeRules::FindNearbyHouse(life, 0, {-17.3f, -2.55f}, false);
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(door->id, "-1/0");

    // After a shift the same spot of the world is reached through the new origin.
    door = ScavengeRules::FindNearbyHouse(life, -3, {-13.5f + 0.4f, -2.0f}, false);
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(door->id, "-3/4");

    // Two refusals at an x that worked above: the first stands too far below the door, the second
    // differs only in the last flag.
    EXPECT_FALSE(ScavengeRules::FindNearbyHouse(life, 0, {-17.3f, -3.3f}, false));
    EXPECT_FALSE(ScavengeRules::FindNearbyHouse(life, 0, {-17.3f, -2.55f}, true));
}

TEST(ScavengeRulesTest, EnteredDoorIsNeverOfferedAgain) {
    RentalGameState life;
    // Door 0 is at -12.7 and door 1 at -7.3. This point is 1.3 from the first and 4.1 from the
    // second, so once house 0/0 is entered no neighbour takes its place.
    const engine::Vec2 beforeDoor0{-11.4f, -2.55f};
    const engine::Vec2 beforeDoor1{-7.9f, -2.55f};
    auto door = ScavengeRules::FindNearbyHouse(life, 0, beforeDoor0, false);
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(door->id, "0/0");
    life.enteredHouses.push_back("0/0");
    EXPECT_FALSE(ScavengeRules::FindNearbyHouse(life, 0, beforeDoor0, false).has_value());
    door = ScavengeRules::FindNearbyHouse(life, 0, beforeDoor1, false);
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(door->id, "0/1");
}

TEST(ScavengeRulesTest, StrengthCheckUsesTheLossMultipliers) {
    struct Case {
        Kind kind;
        double energy, hunger, stamina, hydration;
        bool affordable;
    };
    // A pickup costs 2 energy and 1.5 hunger. Fatigue triples both, to 6 and 4.5. Running dry
    // triples the energy again, 2 * 3 * 3 = 18, but 4.5 hunger still suffices. Falling short in
    // either one refuses the work.
    const Case cases[] = {
        {Kind::Pickup, 2.0, 1.5, 100.0, 100.0, true},  // exactly the cost passes
        {Kind::Pickup, 1.99, 100.0, 100.0, 100.0, false},
        {Kind::Pickup, 6.0, 4.5, 10.0, 100.0, true},  // fatigued: three times
        {Kind::Pickup, 5.9, 100.0, 10.0, 100.0, false},
        {Kind::Pickup, 18.0, 4.5, 10.0, 0.0, true},  // fatigued and dry: nine times energy
        {Kind::Bin, 8.0, 5.9, 100.0, 100.0, false},
        {Kind::Bin, 8.0, 6.0, 100.0, 100.0, true},
    };
    for (const Case& c : cases) {
        PlayerVitals vitals;
        vitals.energy = c.energy;
        vitals.hunger = c.hunger;
        vitals.stamina = c.stamina;
        vitals.hydration = c.hydration;
        EXPECT_EQ(ScavengeRules::CanAfford(vitals, c.kind), c.affordable)
            << c.energy << " " << c.hunger << " " << c.stamina << " " << c.hydration;
    }
}

TEST(ScavengeRulesTest, ProgressRoundsHalvesToEvenAndStopsAtAHundred) {
    struct Case {
        double elapsed, duration;
        int percent;
    };
    // 0.25 / 2 is 12.5 percent and goes down to the even 12, while 0.75 / 2 is 37.5 and goes up to
    // the even 38. 0.81 / 0.8 would be 101 and is held at 100.
    const Case cases[] = {{0.0, 2.0, 0},  {0.25, 2.0, 12}, {0.75, 2.0, 38},  {0.01, 0.8, 1},
                          {0.02, 0.8, 2}, {1.3, 2.6, 50},  {0.81, 0.8, 100}, {5.0, 0.8, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ScavengeRules::Progress(c.elapsed, c.duration), c.percent) << c.elapsed;
}

TEST(ScavengeRulesTest, HouseEntryIsKeptOnlyWhenSaved) {
    RentalGameState life;
    life.hasHouseReturn = true;  // an older return point the failed entry must not erase
    life.houseReturnBlock = 4;
    life.houseReturnPosition = {3.0f, -2.5f};
    life.enteredHouses = {"2/1"};
    // The copy is taken after the older return point is set, so the checks below show that a
    // failed save restores that point instead of clearing it.
    const RentalGameState before = life;
    const HouseDoor door{-3, 4, "-3/4"};

    EXPECT_FALSE(
        ScavengeRules::EnterHouse(life, door, -3, {-103.5f, -2.5f}, true, [] { return false; }));
    EXPECT_EQ(life.enteredHouses, before.enteredHouses);
    EXPECT_EQ(life.hasHouseReturn, before.hasHouseReturn);
    EXPECT_EQ(life.houseReturnBlock, before.houseReturnBlock);
    EXPECT_EQ(life.houseReturnPosition, before.houseReturnPosition);

    ASSERT_TRUE(
        ScavengeRules::EnterHouse(life, door, -3, {-103.5f, -2.5f}, true, [] { return true; }));
    EXPECT_EQ(life.enteredHouses, (std::vector<std::string>{"2/1", "-3/4"}));
    EXPECT_TRUE(life.hasHouseReturn);
    EXPECT_EQ(life.houseReturnBlock, -3);
    EXPECT_TRUE(life.houseReturnFacingLeft);
    // The same house is never entered twice.
    EXPECT_FALSE(ScavengeRules::EnterHouse(life, door, -3, {}, false, [] { return true; }));
    EXPECT_EQ(life.enteredHouses.size(), 2u);
}

TEST(ScavengeRulesTest, TitlesOfTheSpots) {
    // The second argument is the product number, and it selects the name of a pickup. The other
    // kinds are named by their kind.
    EXPECT_EQ(ScavengeRules::Title(Kind::Pickup, 1), "Kardus");
    EXPECT_EQ(ScavengeRules::Title(Kind::Bin, 0), "Bak sampah");
    EXPECT_EQ(ScavengeRules::Title(Kind::Shop, 0), "Warung kelontong");
    EXPECT_EQ(ScavengeRules::Title(Kind::Food, 0), "Rumah makan");
    EXPECT_EQ(ScavengeRules::Title(Kind::Ojek, 0), "Pangkalan ojek");
}

}  // namespace
}  // namespace kv

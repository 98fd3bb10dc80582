/*
 * Checks ShowroomAccount, the record of which motorbikes a player owns and where they stand, by
 * building a record, moving bikes through its methods and reading the fields back. An owned bike
 * can be the active one (ridden or parked), stand at the roadside, be stored in the rental room or
 * be held as collateral; moves between these places must carry its tank and damage along and keep
 * IsValidAt true. Time is a plain number of seconds passed into the calls, so hours go by without
 * waiting. The last tests cover the save check and the JSON form.
 */
#include "game/shops/ShowroomAccount.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"

namespace kv {
namespace {

using Motor = ShowroomMotor;
using Roadside = ShowroomAccount::RoadsideMotor;

// Seconds out of view after which a bike is gone: twelve hours, or 43200. The tests step one
// second short of it and exactly onto it, because reaching the limit already counts as lost.
constexpr double Lost = ShowroomAccount::ParkedMotorLossSeconds;

// An account owning `owned` bikes of `model`, one of them ridden.
ShowroomAccount Riding(Motor model, int owned = 1) {
    ShowroomAccount a;
    // Needed along with the next step: a record that names an active bike of a model it does not
    // own fails IsValidAt.
    a.ChangeOwned(model, owned);
    // lastPurchase holds the model number plus one, so that 0 can mean no active bike: Matic (0)
    // is stored as 1 and Retro (3) as 4. heldRentalMotor and rentalMotor use the same form.
    a.lastPurchase = static_cast<int>(model) + 1;
    return a;
}

// Builds a roadside bike without touching an account, so the owned count must be raised separately
// wherever the record has to be valid. `since` doubles as the creation time, from which a first
// sighting out of view is counted. The bike starts unobserved and with rentalSlot -1, meaning no
// slot at the rental door.
Roadside Standing(Motor model, std::string scene, float x, double since = 0.0) {
    Roadside r;
    r.model = model;
    r.scene = std::move(scene);
    r.position = {x, -1.0f};
    r.offscreenSince = since;
    return r;
}

MotorFuelTank Tank(double liters) {
    return MotorFuelTank{true, liters};
}

// Pulls the door slots out in list order, so one comparison checks the slot numbers, their order
// and the number of roadside bikes together.
std::vector<int> Slots(const ShowroomAccount& a) {
    std::vector<int> slots;
    for (const Roadside& r : a.roadsideMotors)
        slots.push_back(r.rentalSlot);
    return slots;
}

std::vector<Motor> Models(const ShowroomAccount& a) {
    std::vector<Motor> models;
    for (const Roadside& r : a.roadsideMotors)
        models.push_back(r.model);
    return models;
}

TEST(ShowroomAccountTest, NewRecordOwnsNothing) {
    const ShowroomAccount a;
    EXPECT_FALSE(a.HasPurchased());
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_EQ(a.LastMotor(), -1);
    EXPECT_EQ(a.StoredMotorCount(), 0);
    EXPECT_EQ(a.RoadsideMotorCount(), 0);
    EXPECT_FALSE(a.RentalCollateral().has_value());
    EXPECT_FALSE(a.CollateralCandidate().has_value());
    EXPECT_TRUE(a.IsValidAt(0.0));
    for (Motor m : ShowroomAccount::Catalog)
        EXPECT_EQ(a.Owned(m), 0);
}

TEST(ShowroomAccountTest, NamesAndCatalogOrder) {
    EXPECT_EQ(ShowroomAccount::Name(Motor::Matic), "Motor Matic");
    EXPECT_EQ(ShowroomAccount::Name(Motor::Bebek), "Bebek Jadul");
    EXPECT_EQ(ShowroomAccount::Name(Motor::Sport), "Motor Sport");
    EXPECT_EQ(ShowroomAccount::Name(Motor::Retro), "Matic Retro");
    EXPECT_EQ(ShowroomAccount::Name(static_cast<Motor>(4)), "");
    EXPECT_EQ(ShowroomAccount::Name(static_cast<Motor>(-1)), "");
    // Catalog order differs from the numeric order (Matic 0, Bebek 1, Sport 2, Retro 3). Moving
    // bikes out of the room and picking a collateral from it follow the catalog, so changing it
    // changes what those tests expect.
    const std::array<Motor, 4> order{Motor::Matic, Motor::Sport, Motor::Retro, Motor::Bebek};
    EXPECT_EQ(ShowroomAccount::Catalog, order);
}

TEST(ShowroomAccountTest, PerModelFieldsIgnoreUndefinedModels) {
    ShowroomAccount a;
    a.ChangeOwned(static_cast<Motor>(7), 5);
    a.rentalStock.Change(static_cast<Motor>(-1), 3);
    EXPECT_EQ(a, ShowroomAccount{});
    EXPECT_EQ(a.Owned(static_cast<Motor>(7)), 0);
    a.rentalMotor = 2;  // the older one-bike storage form counts for Bebek
    a.rentalStock.Change(Motor::Bebek, 1);
    // One Bebek from rentalMotor and one from rentalStock add up to 2, which is also as many as
    // the room holds.
    EXPECT_EQ(a.StoredAtRental(Motor::Bebek), 2);
    EXPECT_EQ(a.StoredMotorCount(), 2);
    EXPECT_TRUE(a.RentalStorageFull());
}

// The deadline belongs to one absence: LeaveCityCenterMotor starts it, and parking again or
// mounting ends it.
TEST(ShowroomAccountTest, ParkingAndMountingClearTheCityCenterDeadline) {
    ShowroomAccount a = Riding(Motor::Sport);
    a.ParkMotor("HighwaySilver", {3, -4}, true, false);
    EXPECT_EQ(a.cityCenterMotorDeadline, 0.0);  // parking alone sets no deadline
    a.LeaveCityCenterMotor(100.0, {0.1f, -5.076f});
    EXPECT_EQ(a.cityCenterMotorDeadline, 100.0 + ShowroomAccount::CityCenterMotorLossSeconds);
    EXPECT_TRUE(a.IsValidAt(100.0));

    // A copy, so that both ways of ending the deadline start from the same record. Parking in
    // HighwaySilver again still clears it, so staying in that scene does not keep the old time.
    ShowroomAccount parkedAgain = a;
    parkedAgain.ParkMotor("HighwaySilver", {1, 1}, false, false);
    EXPECT_EQ(parkedAgain.cityCenterMotorDeadline, 0.0);
    a.MountMotor();
    EXPECT_EQ(a.cityCenterMotorDeadline, 0.0);
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_EQ(a.parkedMotorPosition, engine::Vec2{});
}

TEST(ShowroomAccountTest, LeavingTheCityCenterParksARiddenBikeAndDatesRoadsideBikes) {
    // Three Matics: one ridden, one at the roadside in HighwaySilver and one in GamePlay. The last
    // is the control, since leaving the city centre dates the bikes in HighwaySilver and must skip
    // it.
    ShowroomAccount a = Riding(Motor::Matic, 3);
    a.roadsideMotors = {Standing(Motor::Matic, "HighwaySilver", 2),
                        Standing(Motor::Matic, "GamePlay", 5)};
    a.LeaveCityCenterMotor(50.0, {0.1f, -5.076f});
    EXPECT_EQ(a.parkedMotorScene, "HighwaySilver");
    EXPECT_EQ(a.parkedMotorPosition, (engine::Vec2{0.1f, -5.076f}));
    EXPECT_FALSE(a.parkedMotorFacingLeft);
    // 50 + 28800 seconds, eight hours after leaving.
    EXPECT_EQ(a.cityCenterMotorDeadline, 28850.0);
    EXPECT_EQ(a.roadsideMotors[0].cityCenterDeadline, 28850.0);
    EXPECT_EQ(a.roadsideMotors[1].cityCenterDeadline, 0.0);
    // A second departure keeps the first deadlines.
    a.LeaveCityCenterMotor(900.0, {0, 0});
    // Counting again from 900 would give 29700; keeping 28850 means that repeated departures
    // cannot postpone the loss.
    EXPECT_EQ(a.cityCenterMotorDeadline, 28850.0);
    EXPECT_EQ(a.roadsideMotors[0].cityCenterDeadline, 28850.0);
}

TEST(ShowroomAccountTest, OverturnSurvivesAsDamage) {
    ShowroomAccount a = Riding(Motor::Matic);
    // The last two arguments are facing left and overturned. Overturned describes the parked bike
    // and ends when it is mounted, while the damage stays with the bike.
    a.ParkMotor("Derode", {0, 0}, false, true);
    EXPECT_TRUE(a.MotorDamaged());
    EXPECT_TRUE(a.motorDamaged);
    a.MountMotor();
    EXPECT_TRUE(a.motorDamaged);
    EXPECT_FALSE(a.parkedMotorOverturned);
}

TEST(ShowroomAccountTest, ParkedBikeIsLostAfterTwelveHoursOutOfView) {
    ShowroomAccount a = Riding(Motor::Matic);
    a.ParkMotor("GamePlay", {4, -2}, false, false);
    // ParkMotor takes no time, so the clock starts at the first report of the bike being out of
    // view.
    a.ObserveParkedMotorVisibility(1000.0, false);
    EXPECT_EQ(a.parkedMotorOffscreenSince, 1000.0);

    ShowroomAccount early = a;
    early.ExpireParkedMotor(1000.0 + Lost - 1);
    EXPECT_TRUE(early.HasPurchased());
    EXPECT_EQ(early.maticOwned, 1);

    a.ExpireParkedMotor(1000.0 + Lost);
    EXPECT_FALSE(a.HasPurchased());
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_EQ(a.maticOwned, 0);
    EXPECT_EQ(a.motorTank, MotorFuelTank{});
    EXPECT_TRUE(a.IsValidAt(1000.0 + Lost));
}

TEST(ShowroomAccountTest, ComingBackIntoViewRestartsTheClock) {
    ShowroomAccount a = Riding(Motor::Matic);
    a.ParkMotor("GamePlay", {4, -2}, false, false);
    a.ObserveParkedMotorVisibility(0.0, false);
    a.ObserveParkedMotorVisibility(40000.0, true);
    EXPECT_FALSE(a.parkedMotorOffscreen);
    EXPECT_EQ(a.parkedMotorOffscreenSince, 0.0);
    a.ObserveParkedMotorVisibility(41000.0, false);
    a.ObserveParkedMotorVisibility(45000.0, false);  // no change while still out of view
    EXPECT_EQ(a.parkedMotorOffscreenSince, 41000.0);
    // This is 84199, far more than twelve hours after the first sighting at 0. The bike survives
    // because coming into view at 40000 wiped the earlier count and the clock began again at
    // 41000.
    a.ExpireParkedMotor(41000.0 + Lost - 1);
    EXPECT_TRUE(a.HasPurchased());
}

TEST(ShowroomAccountTest, CityCenterBikeIsLostAtItsDeadlineEvenInView) {
    ShowroomAccount a = Riding(Motor::Retro);
    a.LeaveCityCenterMotor(0.0, {0, 0});
    a.ObserveParkedMotorVisibility(28799.0, true);
    EXPECT_TRUE(a.HasPurchased());
    // Reporting visibility applies the expiry too: no ExpireParkedMotor call is made, yet at 0 +
    // 28800 the bike is gone, although it is reported in view.
    a.ObserveParkedMotorVisibility(28800.0, true);
    EXPECT_FALSE(a.HasPurchased());
    EXPECT_EQ(a.retroOwned, 0);
}

// Expired weighs two clocks: the time out of view, which needs the bike to have been observed, and
// the city deadline, which also takes a bike that is in view.
TEST(ShowroomAccountTest, RoadsideExpiryTable) {
    struct Case {
        const char* name;
        Roadside entry;
        double now;
        bool expired;
    };
    Roadside fresh = Standing(Motor::Matic, "GamePlay", 0, 10.0);
    Roadside offscreen = fresh;
    offscreen.observed = true;
    offscreen.offscreen = true;
    Roadside inView = offscreen;
    inView.offscreen = false;
    Roadside city = Standing(Motor::Matic, "HighwaySilver", 0);
    city.cityCenterDeadline = 500.0;
    city.observed = true;
    const Case cases[] = {
        {"never observed is never lost", fresh, 1e9, false},
        {"out of view one second short", offscreen, 10.0 + Lost - 1, false},
        {"out of view for twelve hours", offscreen, 10.0 + Lost, true},
        {"in view is kept", inView, 1e9, false},
        {"city deadline not reached", city, 499.0, false},
        {"city deadline reached in view", city, 500.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entry.Expired(c.now), c.expired);
    }
}

TEST(ShowroomAccountTest, RentalEntranceBikeCountsFromItsCreation) {
    ShowroomAccount a;
    a.ChangeOwned(Motor::Bebek, 2);
    a.rentalStock.bebek = 2;
    EXPECT_EQ(a.MoveRentalMotorsOutside(1000.0), 2);
    // Only the first is seen (out of view) at t + 50000: it is lost at once.
    a.ObserveRoadsideMotor(0, 51000.0, false);
    // The clock runs from the creation at 1000, not from the sighting at 51000. That makes 50000
    // seconds, past the limit of 43200; counted from the sighting the bike would still be kept.
    EXPECT_EQ(a.roadsideMotors[0].offscreenSince, 1000.0);
    a.ExpireParkedMotor(51000.0);
    ASSERT_EQ(a.RoadsideMotorCount(), 1);
    // The survivor keeps slot 1 although it is now at index 0: slots are places at the door, not
    // list positions, and a loss does not renumber them.
    EXPECT_EQ(a.roadsideMotors[0].rentalSlot, 1);
    EXPECT_EQ(a.bebekOwned, 1);
    // The one never observed stays however long.
    a.ExpireParkedMotor(1e9);
    EXPECT_EQ(a.RoadsideMotorCount(), 1);
}

TEST(ShowroomAccountTest, LeavingASceneCountsItsBikesOutOfView) {
    ShowroomAccount a = Riding(Motor::Matic, 3);
    a.ParkMotor("Derode", {1, 1}, false, false);
    a.roadsideMotors = {Standing(Motor::Matic, "Derode", 5, 0.0),
                        Standing(Motor::Matic, "GamePlay", 6, 0.0)};
    // GamePlay is the scene in view, so both Derode bikes are reported out of view and the
    // GamePlay bike is left unobserved.
    a.ObserveMotorsOutsideScene(200.0, "GamePlay");
    EXPECT_TRUE(a.parkedMotorOffscreen);
    // The parked bike counts from this call at 200, the roadside one from its creation at 0, which
    // is why they are lost at different times below.
    EXPECT_EQ(a.parkedMotorOffscreenSince, 200.0);
    EXPECT_TRUE(a.roadsideMotors[0].observed);
    EXPECT_EQ(a.roadsideMotors[0].offscreenSince, 0.0);  // first sighting keeps its creation
    EXPECT_FALSE(a.roadsideMotors[1].observed);
    // At 43200 the roadside bike has been away for the full time, the parked one for 43000
    // seconds. One bike is lost, and the owned count falls from 3 to 2.
    a.ObserveMotorsOutsideScene(Lost, "GamePlay");
    EXPECT_EQ(a.RoadsideMotorCount(), 1);
    EXPECT_EQ(a.maticOwned, 2);
    // 200 seconds later the parked bike is due as well. The GamePlay bike remains, because it was
    // never observed.
    a.ObserveMotorsOutsideScene(200.0 + Lost, "GamePlay");
    EXPECT_FALSE(a.HasPurchased());
    EXPECT_EQ(a.maticOwned, 1);
    EXPECT_TRUE(a.IsValidAt(200.0 + Lost));
}

TEST(ShowroomAccountTest, WhereBikesStandAndTheirWarnings) {
    ShowroomAccount a = Riding(Motor::Matic, 2);
    a.roadsideMotors = {Standing(Motor::Matic, "Perumahan", 1)};
    EXPECT_TRUE(a.HasRoadsideMotorIn("Perumahan"));
    EXPECT_FALSE(a.HasRoadsideMotorIn("Derode"));  // the ridden bike stands nowhere
    // Parking gives the active bike a scene, so HasRoadsideMotorIn now finds it, although it is
    // not an entry of roadsideMotors.
    a.ParkMotor("Derode", {0, 0}, false, false);
    EXPECT_TRUE(a.HasRoadsideMotorIn("Derode"));
    a.MarkParkedMotorWarningShown();
    EXPECT_TRUE(a.ParkedMotorWarningShown());
    a.MarkRoadsideWarningShown(0);
    a.MarkRoadsideWarningShown(3);  // out of range: ignored
    EXPECT_TRUE(a.RoadsideMotorAt(0).warningShown);
    // Coming into view clears the time out of view of a roadside bike.
    a.ObserveRoadsideMotor(0, 50.0, false);
    EXPECT_EQ(a.RoadsideMotorAt(0).offscreenSince, 0.0);  // its creation time
    a.ObserveRoadsideMotor(0, 60.0, true);
    EXPECT_FALSE(a.RoadsideMotorAt(0).offscreen);
    a.ObserveRoadsideMotor(0, 70.0, false);
    // After a time in view the clock starts at the new sighting, 70, and no longer at the creation
    // time; the repeated report at 80 does not move it.
    EXPECT_EQ(a.RoadsideMotorAt(0).offscreenSince, 70.0);
    a.ObserveRoadsideMotor(0, 80.0, false);
    EXPECT_EQ(a.RoadsideMotorAt(0).offscreenSince, 70.0);
}

TEST(ShowroomAccountTest, MountingARoadsideBikeTradesPlacesWithTheParkedOne) {
    ShowroomAccount a = Riding(Motor::Matic);
    a.ChangeOwned(Motor::Sport, 1);
    Roadside sport = Standing(Motor::Sport, "Derode", 9);
    sport.tank = Tank(2.5);
    sport.overturned = true;
    a.roadsideMotors = {sport};

    ShowroomAccount riding = a;
    EXPECT_FALSE(riding.TryMountRoadsideMotor(0));  // the ridden bike is not put down
    // 1 and -1 lie just outside the list of one entry, so both ends of the index range are
    // refused.
    EXPECT_FALSE(a.TryMountRoadsideMotor(1));
    EXPECT_FALSE(a.TryMountRoadsideMotor(-1));

    a.motorTank = Tank(3.0);
    a.ParkMotor("Derode", {2, -1}, true, false);
    ASSERT_TRUE(a.TryMountRoadsideMotor(0));
    EXPECT_EQ(a.LastMotor(), Motor::Sport);
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_TRUE(a.motorDamaged);
    EXPECT_EQ(a.motorTank, Tank(2.5));
    ASSERT_EQ(a.RoadsideMotorCount(), 1);
    // The Matic takes over as the roadside entry with its own place, facing and tank, so the count
    // stays 1. It starts out observed, unlike a bike put down at the rental door, and has no slot
    // because it stands in the street.
    const Roadside kept = a.RoadsideMotorAt(0);
    EXPECT_EQ(kept.model, Motor::Matic);
    EXPECT_EQ(kept.scene, "Derode");
    EXPECT_EQ(kept.position, (engine::Vec2{2, -1}));
    EXPECT_TRUE(kept.facingLeft);
    EXPECT_TRUE(kept.observed);
    EXPECT_EQ(kept.rentalSlot, -1);
    EXPECT_EQ(kept.tank, Tank(3.0));
    EXPECT_TRUE(a.IsValidAt(0.0));
}

TEST(ShowroomAccountTest, ShiftingTheStreetLeavesRentalEntranceRecordsInPlace) {
    ShowroomAccount a = Riding(Motor::Matic, 4);
    a.ParkMotor("Derode", {1, 0}, false, false);
    Roadside entrance = Standing(Motor::Matic, "Derode", 0);
    entrance.rentalSlot = 0;  // not valid outside "GamePlay", but the shift must not move it
    a.roadsideMotors = {Standing(Motor::Matic, "Derode", 5), Standing(Motor::Matic, "GamePlay", 5),
                        entrance};
    // Adds -24 to x for bikes in Derode: the parked one goes from 1 to -23 and the roadside one
    // from 5 to -19. The GamePlay bike and the one with a rental slot keep their x.
    a.ShiftRoadsideWorld("Derode", -24.0f);
    EXPECT_FLOAT_EQ(a.parkedMotorPosition.x, -23.0f);
    EXPECT_FLOAT_EQ(a.roadsideMotors[0].position.x, -19.0f);
    EXPECT_FLOAT_EQ(a.roadsideMotors[1].position.x, 5.0f);
    EXPECT_FLOAT_EQ(a.roadsideMotors[2].position.x, 0.0f);
}

TEST(ShowroomAccountTest, StoringIsRefusedWhenItCannotFit) {
    struct Case {
        const char* name;
        ShowroomAccount account;
        bool stored;
    };
    ShowroomAccount none;
    none.ChangeOwned(Motor::Matic, 1);
    // One Matic is ridden and two are inside. The owned count of three would allow the move, so
    // space alone refuses it.
    ShowroomAccount full = Riding(Motor::Matic, 3);
    full.rentalStock.matic = 2;
    // The single owned Sport is both ridden and stored. The room has space for another bike, so it
    // is the owned count that must refuse: a second stored Sport would exceed the one owned.
    ShowroomAccount allAlreadyInside = Riding(Motor::Sport, 1);
    allAlreadyInside.rentalStock.sport = 1;  // an inconsistent count must not grow further
    ShowroomAccount fine = Riding(Motor::Sport, 2);
    fine.rentalStock.sport = 1;
    const Case cases[] = {
        {"no active bike", none, false},
        {"two bikes already inside", full, false},
        {"every owned bike of the model is inside", allAlreadyInside, false},
        {"room for one more", fine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowroomAccount a = c.account;
        EXPECT_EQ(a.TryStoreRentalMotor(), c.stored);
        if (!c.stored) {
            // A refusal must leave the record as it was, with no half-done move.
            EXPECT_EQ(a, c.account);
        }
    }
}

TEST(ShowroomAccountTest, StoredConditionIsKeptOnlyWhenNotDefault) {
    ShowroomAccount a = Riding(Motor::Matic, 2);
    a.motorTank = Tank(1.0);  // exactly one litre: nothing to remember
    ASSERT_TRUE(a.TryStoreRentalMotor());
    // The stock count alone records this bike. An entry in storedMotorTanks is added when its
    // condition differs from the default, which is one litre and no damage.
    EXPECT_TRUE(a.storedMotorTanks.empty());
    EXPECT_FALSE(a.HasPurchased());

    ASSERT_TRUE(a.TryRetrieveRentalMotor(Motor::Matic, 0.0, false));
    EXPECT_EQ(a.motorTank, MotorFuelTank{});
    EXPECT_DOUBLE_EQ(a.motorTank.Liters(), 1.0);

    a.motorTank = Tank(3.25);
    a.ParkMotor("GamePlay", {0, 0}, false, true);  // stored overturned: kept as damage
    ASSERT_TRUE(a.TryStoreRentalMotor());
    ASSERT_EQ(a.storedMotorTanks.size(), 1u);
    EXPECT_EQ(a.storedMotorTanks[0].tank, Tank(3.25));
    EXPECT_TRUE(a.storedMotorTanks[0].damaged);
    EXPECT_FALSE(a.IsMotorParked());
    ASSERT_TRUE(a.TryRetrieveRentalMotor(Motor::Matic, 0.0, false));
    EXPECT_EQ(a.motorTank, Tank(3.25));
    EXPECT_TRUE(a.motorDamaged);
    // The entry is used up together with the bike; left behind, it would outnumber the stored
    // bikes and fail the save check.
    EXPECT_TRUE(a.storedMotorTanks.empty());
}

TEST(ShowroomAccountTest, RetrievingWhileRidingPutsTheRiddenBikeAtTheDoor) {
    ShowroomAccount a = Riding(Motor::Matic);
    a.ChangeOwned(Motor::Bebek, 1);
    a.rentalStock.bebek = 1;
    Roadside taken = Standing(Motor::Sport, "GamePlay", 0);
    taken.rentalSlot = 0;
    a.ChangeOwned(Motor::Sport, 1);
    a.roadsideMotors = {taken};
    a.motorTank = Tank(2.0);

    // The retrieved Bebek becomes the active bike, so the ridden Matic needs a place. It becomes a
    // roadside entry at the door in GamePlay, stamped with the time 700, and faces left with true
    // as the last argument.
    ASSERT_TRUE(a.TryRetrieveRentalMotor(Motor::Bebek, 700.0, true));
    EXPECT_EQ(a.LastMotor(), Motor::Bebek);
    ASSERT_EQ(a.RoadsideMotorCount(), 2);
    const Roadside door = a.RoadsideMotorAt(1);
    EXPECT_EQ(door.model, Motor::Matic);
    EXPECT_EQ(door.scene, "GamePlay");
    EXPECT_EQ(door.rentalSlot, 1);  // slot 0 is taken
    EXPECT_EQ(door.offscreenSince, 700.0);
    EXPECT_TRUE(door.facingLeft);
    EXPECT_EQ(door.tank, Tank(2.0));
    EXPECT_FALSE(door.observed);
    EXPECT_TRUE(a.IsValidAt(700.0));
}

TEST(ShowroomAccountTest, RetrievingWhileTheOtherBikeIsParkedLeavesItWhereItStands) {
    ShowroomAccount a = Riding(Motor::Matic);
    a.ChangeOwned(Motor::Bebek, 1);
    a.rentalStock.bebek = 1;
    a.ParkMotor("Derode", {12, -3}, false, false);
    // The parked Matic already has a place, so it becomes a roadside entry right there instead of
    // moving to the door, and takes no rental slot.
    ASSERT_TRUE(a.TryRetrieveRentalMotor(Motor::Bebek, 5.0, false));
    ASSERT_EQ(a.RoadsideMotorCount(), 1);
    EXPECT_EQ(a.RoadsideMotorAt(0).scene, "Derode");
    EXPECT_EQ(a.RoadsideMotorAt(0).position, (engine::Vec2{12, -3}));
    EXPECT_EQ(a.RoadsideMotorAt(0).rentalSlot, -1);
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_FALSE(a.TryRetrieveRentalMotor(Motor::Bebek, 5.0, false));  // nothing left inside
}

TEST(ShowroomAccountTest, SwappingWorksWithAFullRoom) {
    ShowroomAccount a = Riding(Motor::Matic, 2);
    a.ChangeOwned(Motor::Retro, 1);
    a.rentalStock.matic = 1;
    a.rentalStock.retro = 1;
    ShowroomAccount refused = a;
    // Two bikes are inside, so there is no space for a third. The refusals cover storing, taking a
    // bike with the flag false, and taking a model that is not inside even with the flag true.
    EXPECT_FALSE(refused.TryStoreRentalMotor());
    EXPECT_FALSE(refused.TryTakeRentalMotor(Motor::Retro, false));
    EXPECT_FALSE(refused.TryTakeRentalMotor(Motor::Sport, true));
    EXPECT_EQ(refused, a);

    // With the flag true the ridden Matic goes in as the Retro comes out. The stock changes from
    // one Matic and one Retro to two Matics, so the room never has to hold three.
    ASSERT_TRUE(a.TryTakeRentalMotor(Motor::Retro, true));
    EXPECT_EQ(a.LastMotor(), Motor::Retro);
    EXPECT_EQ(a.StoredAtRental(Motor::Matic), 2);
    EXPECT_EQ(a.StoredAtRental(Motor::Retro), 0);
    EXPECT_TRUE(a.IsValidAt(0.0));

    ShowroomAccount walking;  // no active bike: simply takes one out
    walking.ChangeOwned(Motor::Bebek, 1);
    walking.rentalMotor = 2;  // older storage form
    ASSERT_TRUE(walking.TryTakeRentalMotor(Motor::Bebek, false));
    // Taking the bike out clears the older field and leaves rentalStock alone, which is 0 for
    // Bebek and must not go below it.
    EXPECT_EQ(walking.rentalMotor, 0);
    EXPECT_EQ(walking.rentalStock.bebek, 0);
    EXPECT_EQ(walking.LastMotor(), Motor::Bebek);
}

TEST(ShowroomAccountTest, MovingOutTakesFreeSlotsInCatalogOrder) {
    ShowroomAccount a;
    a.ChangeOwned(Motor::Bebek, 1);
    a.ChangeOwned(Motor::Retro, 1);
    a.ChangeOwned(Motor::Matic, 1);
    a.rentalMotor = 2;  // a Bebek kept in the older form
    a.rentalStock.retro = 1;
    Roadside door = Standing(Motor::Matic, "GamePlay", 0);
    door.rentalSlot = 1;
    a.roadsideMotors = {door};
    a.storedMotorTanks = {{Motor::Retro, Tank(0.5), true}};

    EXPECT_EQ(a.MoveRentalMotorsOutside(42.0), 2);
    // The Retro comes out before the Bebek, following the catalog, although Bebek has the lower
    // number. Both are appended after the Matic, which holds slot 1, and get the free slots 0 and
    // 2, so the slots read 1, 0, 2.
    EXPECT_EQ(Models(a), (std::vector<Motor>{Motor::Matic, Motor::Retro, Motor::Bebek}));
    EXPECT_EQ(Slots(a), (std::vector<int>{1, 0, 2}));
    // The Retro's stored fuel and damage move into its roadside entry; the Bebek had no condition
    // entry and gets a default tank.
    EXPECT_EQ(a.RoadsideMotorAt(1).tank, Tank(0.5));
    EXPECT_TRUE(a.RoadsideMotorAt(1).damaged);
    EXPECT_EQ(a.RoadsideMotorAt(2).tank, MotorFuelTank{});
    EXPECT_EQ(a.StoredMotorCount(), 0);
    EXPECT_EQ(a.rentalMotor, 0);
    EXPECT_TRUE(a.storedMotorTanks.empty());
    EXPECT_TRUE(a.IsValidAt(42.0));

    // With an empty room the call returns 0 and changes nothing, not even the times of the bikes
    // already at the door, whose clocks must not start over at 50.
    const ShowroomAccount before = a;
    EXPECT_EQ(a.MoveRentalMotorsOutside(50.0), 0);
    EXPECT_EQ(a, before);
}

TEST(ShowroomAccountTest, RevivalLinesEveryBikeButTheCollateralUpAtTheDoor) {
    // Of the six bikes set up here one is parked, two are at the roadside, two are in the room and
    // one is held, so five must end up at the door.
    ShowroomAccount a = Riding(Motor::Matic, 1);
    a.ChangeOwned(Motor::Sport, 2);
    a.ChangeOwned(Motor::Bebek, 2);
    a.ChangeOwned(Motor::Retro, 1);
    a.ParkMotor("Derode", {3, 3}, true, true);
    Roadside first = Standing(Motor::Sport, "HighwaySilver", 1);
    first.cityCenterDeadline = 99.0;
    first.facingLeft = true;
    Roadside second = Standing(Motor::Bebek, "GamePlay", 0);
    second.rentalSlot = 4;
    a.roadsideMotors = {first, second};
    a.rentalStock.sport = 1;
    a.rentalStock.bebek = 1;
    a.heldRentalMotor = static_cast<int>(Motor::Retro) + 1;

    a.ParkOwnedMotorsAfterRevival(300.0);
    EXPECT_FALSE(a.HasPurchased());
    // Roadside bikes come first in their old order, then the active Matic, then the room's bikes
    // in catalog order, Sport before Bebek. Slots are dealt out afresh, so the Bebek from slot 4
    // moves to slot 1.
    EXPECT_EQ(Models(a), (std::vector<Motor>{Motor::Sport, Motor::Bebek, Motor::Matic, Motor::Sport,
                                             Motor::Bebek}));
    EXPECT_EQ(Slots(a), (std::vector<int>{0, 1, 2, 3, 4}));
    for (const Roadside& r : a.roadsideMotors) {
        EXPECT_EQ(r.scene, "GamePlay");
        // The old deadline of 99 has already passed at 300 and would take the bike at once; it
        // also has no place on a bike outside HighwaySilver.
        EXPECT_EQ(r.cityCenterDeadline, 0.0);
        EXPECT_EQ(r.offscreenSince, 300.0);
    }
    EXPECT_TRUE(a.RoadsideMotorAt(0).facingLeft);
    EXPECT_TRUE(a.RoadsideMotorAt(2).damaged);  // the overturned active bike
    EXPECT_TRUE(a.RoadsideMotorAt(2).facingLeft);
    EXPECT_EQ(a.RentalCollateral(), Motor::Retro);
    EXPECT_TRUE(a.IsValidAt(300.0));
}

TEST(ShowroomAccountTest, CollateralCandidateOrder) {
    ShowroomAccount a;
    a.ChangeOwned(Motor::Bebek, 1);
    a.ChangeOwned(Motor::Retro, 1);
    a.ChangeOwned(Motor::Sport, 2);
    a.rentalStock.bebek = 1;
    a.rentalStock.retro = 1;
    EXPECT_EQ(a.CollateralCandidate(), Motor::Retro);  // catalog order: Retro before Bebek
    a.roadsideMotors = {Standing(Motor::Sport, "Derode", 1)};
    EXPECT_EQ(a.CollateralCandidate(), Motor::Sport);
    // The model passed in must match the candidate: the stored Retro is refused while the roadside
    // Sport comes before the room's bikes.
    EXPECT_FALSE(a.TryHoldRentalCollateral(Motor::Retro));
    a.lastPurchase = static_cast<int>(Motor::Sport) + 1;
    EXPECT_EQ(a.CollateralCandidate(), Motor::Sport);
    a.heldRentalMotor = 1;
    EXPECT_FALSE(a.CollateralCandidate().has_value());
}

TEST(ShowroomAccountTest, PledgingTakesTheBikeFromWhereTheCandidateCameFrom) {
    // The active bike, parked and overturned.
    ShowroomAccount active = Riding(Motor::Matic);
    active.motorTank = Tank(2.0);
    active.ParkMotor("GamePlay", {1, 1}, false, true);
    ASSERT_TRUE(active.TryHoldRentalCollateral(Motor::Matic));
    EXPECT_FALSE(active.HasPurchased());
    EXPECT_FALSE(active.IsMotorParked());
    EXPECT_EQ(active.heldRentalMotorTank, Tank(2.0));
    // A held bike has no place to lie overturned in, so that state is kept as damage.
    EXPECT_TRUE(active.heldRentalMotorDamaged);
    EXPECT_TRUE(active.IsValidAt(0.0));

    // The first roadside bike.
    ShowroomAccount roadside;
    roadside.ChangeOwned(Motor::Bebek, 2);
    Roadside a = Standing(Motor::Bebek, "Derode", 1);
    a.tank = Tank(0.75);
    a.overturned = true;
    roadside.roadsideMotors = {a, Standing(Motor::Bebek, "GamePlay", 2)};
    // With no active bike the first list entry is taken. Its scene, fuel and damage tell it apart
    // from the second Bebek, which stays behind.
    ASSERT_TRUE(roadside.TryHoldRentalCollateral(Motor::Bebek));
    EXPECT_EQ(roadside.RoadsideMotorCount(), 1);
    EXPECT_EQ(roadside.RoadsideMotorAt(0).scene, "GamePlay");
    EXPECT_EQ(roadside.heldRentalMotorTank, Tank(0.75));
    EXPECT_TRUE(roadside.heldRentalMotorDamaged);

    // A bike stored in the room, with its condition.
    ShowroomAccount room;
    room.ChangeOwned(Motor::Sport, 1);
    room.rentalStock.sport = 1;
    room.storedMotorTanks = {{Motor::Sport, Tank(3.0), false}};
    ASSERT_TRUE(room.TryHoldRentalCollateral(Motor::Sport));
    EXPECT_EQ(room.StoredMotorCount(), 0);
    EXPECT_TRUE(room.storedMotorTanks.empty());
    EXPECT_EQ(room.heldRentalMotorTank, Tank(3.0));
    EXPECT_EQ(room.RentalCollateral(), Motor::Sport);
    EXPECT_TRUE(room.IsValidAt(0.0));
}

TEST(ShowroomAccountTest, ReleasingGoesIntoTheRoomOrTheDoorWhenItIsFull) {
    ShowroomAccount a;
    a.ChangeOwned(Motor::Matic, 3);
    a.heldRentalMotor = 1;
    a.heldRentalMotorTank = Tank(2.0);
    a.rentalStock.matic = 1;
    ShowroomAccount intoRoom = a;
    intoRoom.ReleaseRentalCollateral(10.0);
    EXPECT_EQ(intoRoom.StoredAtRental(Motor::Matic), 2);
    ASSERT_EQ(intoRoom.storedMotorTanks.size(), 1u);
    EXPECT_EQ(intoRoom.storedMotorTanks[0].tank, Tank(2.0));
    EXPECT_EQ(intoRoom.heldRentalMotor, 0);
    EXPECT_EQ(intoRoom.heldRentalMotorTank, MotorFuelTank{});

    a.rentalStock.matic = 2;
    Roadside slot0 = Standing(Motor::Matic, "GamePlay", 0);
    slot0.rentalSlot = 0;
    // The fourth Matic accounts for the one at the door: two in the room, one held, one in slot 0.
    // Without it the record would place more bikes than are owned and fail the check at the end.
    a.ChangeOwned(Motor::Matic, 1);
    a.roadsideMotors = {slot0};
    a.ReleaseRentalCollateral(10.0);
    ASSERT_EQ(a.RoadsideMotorCount(), 2);
    EXPECT_EQ(a.RoadsideMotorAt(1).rentalSlot, 1);
    EXPECT_FALSE(a.RoadsideMotorAt(1).facingLeft);
    EXPECT_EQ(a.RoadsideMotorAt(1).tank, Tank(2.0));
    EXPECT_TRUE(a.IsValidAt(10.0));
}

TEST(ShowroomAccountTest, ForfeitLosesTheBikeAndClearDoesNot) {
    ShowroomAccount a;
    a.ChangeOwned(Motor::Sport, 1);
    a.heldRentalMotor = 3;
    a.heldRentalMotorDamaged = true;
    ShowroomAccount cleared = a;
    // Clearing and forfeiting both end the pledge. Clearing leaves the Sport among the owned
    // bikes, while forfeiting takes it off the count, from 1 to 0.
    cleared.ClearRentalCollateral();
    EXPECT_EQ(cleared.sportOwned, 1);
    EXPECT_EQ(cleared.heldRentalMotor, 0);
    EXPECT_FALSE(cleared.heldRentalMotorDamaged);
    a.ForfeitRentalCollateral();
    EXPECT_EQ(a.sportOwned, 0);
    EXPECT_EQ(a.heldRentalMotor, 0);
    const ShowroomAccount after = a;
    a.ForfeitRentalCollateral();  // nothing held: nothing happens
    EXPECT_EQ(a, after);
}

TEST(ShowroomAccountTest, RefuelAndRepairRefusals) {
    ShowroomAccount riding = Riding(Motor::Matic);
    riding.motorDamaged = true;
    ShowroomAccount parked = riding;
    parked.ParkMotor("Derode", {0, 0}, false, false);
    ShowroomAccount full = Riding(Motor::Matic);
    full.motorTank = Tank(4.0);
    // NaN compares false with every number, so a test such as liters <= 0 would let it through; it
    // needs a refusal of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    EXPECT_FALSE(ShowroomAccount{}.TryRefuelActiveMotor(1.0));
    EXPECT_FALSE(parked.TryRefuelActiveMotor(1.0));
    EXPECT_FALSE(full.TryRefuelActiveMotor(1.0));
    for (double liters : {0.0, -1.0, nan})
        EXPECT_FALSE(riding.TryRefuelActiveMotor(liters));
    // An amount above the free space is accepted but cut off: the default tank holds 1 litre, and
    // 1 + 10 stops at the full 4.
    EXPECT_TRUE(riding.TryRefuelActiveMotor(10.0));
    EXPECT_EQ(riding.motorTank, Tank(4.0));

    EXPECT_FALSE(ShowroomAccount{}.RepairActiveMotor(Motor::Matic));
    EXPECT_FALSE(parked.RepairActiveMotor(Motor::Matic));
    EXPECT_FALSE(riding.RepairActiveMotor(Motor::Sport));
    EXPECT_FALSE(full.RepairActiveMotor(Motor::Matic));  // not damaged
    EXPECT_TRUE(riding.RepairActiveMotor(Motor::Matic));
    EXPECT_FALSE(riding.motorDamaged);
}

TEST(ShowroomAccountTest, FuelIsBurnedFromTheActiveTank) {
    ShowroomAccount a = Riding(Motor::Bebek);
    // The first argument of 1000 burns half a litre, so the default litre lasts for two calls. The
    // result is false while fuel remains and true on the call that leaves the tank empty.
    EXPECT_FALSE(a.ConsumeMotorFuel(1000.0, 0.016));
    EXPECT_EQ(a.motorTank, Tank(0.5));
    EXPECT_TRUE(a.ConsumeMotorFuel(1000.0, 0.016));
    EXPECT_TRUE(a.MotorTank().IsEmpty());
}

TEST(ShowroomAccountTest, SaveCheckRejectsBrokenRecords) {
    struct Case {
        const char* name;
        void (*breakIt)(ShowroomAccount&);
    };
    const Case cases[] = {
        {"negative city deadline", [](ShowroomAccount& a) { a.cityCenterMotorDeadline = -1; }},
        {"city deadline outside the city",
         [](ShowroomAccount& a) { a.cityCenterMotorDeadline = 5; }},
        {"model number out of range", [](ShowroomAccount& a) { a.lastPurchase = 5; }},
        {"held model out of range", [](ShowroomAccount& a) { a.heldRentalMotor = -1; }},
        {"older storage out of range", [](ShowroomAccount& a) { a.rentalMotor = 9; }},
        {"negative owned count", [](ShowroomAccount& a) { a.retroOwned = -1; }},
        {"active bike not owned", [](ShowroomAccount& a) { a.lastPurchase = 3; }},
        {"more bikes located than owned",
         [](ShowroomAccount& a) {
             // Together with the ridden Matic that makes three bikes against two owned.
             a.roadsideMotors = {Standing(Motor::Matic, "X", 0), Standing(Motor::Matic, "Y", 0)};
         }},
        {"collateral not owned", [](ShowroomAccount& a) { a.heldRentalMotor = 4; }},
        {"parked without a bike",
         [](ShowroomAccount& a) {
             a.lastPurchase = 0;
             a.parkedMotorScene = "Derode";
         }},
        {"parked at an infinite position",
         [](ShowroomAccount& a) {
             // JSON has no number for infinity, so such a position could not come back from a
             // save.
             a.ParkMotor("Derode", {std::numeric_limits<float>::infinity(), 0}, false, false);
         }},
        {"off screen while not parked", [](ShowroomAccount& a) { a.parkedMotorOffscreen = true; }},
        {"off screen in the future",
         [](ShowroomAccount& a) {
             a.ParkMotor("Derode", {0, 0}, false, false);
             // The record is checked at 1000, so a clock started at 1e6 lies in the future and the
             // time out of view would be negative.
             a.ObserveParkedMotorVisibility(1e6, false);
         }},
        {"broken active tank", [](ShowroomAccount& a) { a.motorTank = Tank(5.0); }},
        {"broken held tank", [](ShowroomAccount& a) { a.heldRentalMotorTank = Tank(-1.0); }},
        {"more condition entries than stored bikes",
         [](ShowroomAccount& a) {
             // No bike is stored in the base record, so even one condition entry is too many.
             a.storedMotorTanks = {{Motor::Matic, Tank(1.0), true}};
         }},
        {"condition of an undefined model",
         [](ShowroomAccount& a) {
             a.storedMotorTanks = {{static_cast<Motor>(6), Tank(1.0), true}};
         }},
        {"roadside without a scene",
         [](ShowroomAccount& a) { a.roadsideMotors = {Standing(Motor::Matic, "", 0)}; }},
        {"rental entrance outside the room's street",
         [](ShowroomAccount& a) {
             a.roadsideMotors = {Standing(Motor::Matic, "Derode", 0)};
             a.roadsideMotors[0].rentalSlot = 0;
         }},
        {"two bikes in one slot",
         [](ShowroomAccount& a) {
             // Raised to three so that the number of bikes is right, one ridden and two at the
             // door, and the shared slot is what breaks the record.
             a.maticOwned = 3;
             a.roadsideMotors = {Standing(Motor::Matic, "GamePlay", 0),
                                 Standing(Motor::Matic, "GamePlay", 0)};
             a.roadsideMotors[0].rentalSlot = 2;
             a.roadsideMotors[1].rentalSlot = 2;
         }},
        {"slot below -1",
         [](ShowroomAccount& a) {
             a.roadsideMotors = {Standing(Motor::Matic, "GamePlay", 0)};
             a.roadsideMotors[0].rentalSlot = -2;
         }},
        {"roadside city deadline outside the city",
         [](ShowroomAccount& a) {
             a.roadsideMotors = {Standing(Motor::Matic, "Derode", 0)};
             a.roadsideMotors[0].cityCenterDeadline = 10.0;
         }},
        {"roadside seen in the future",
         [](ShowroomAccount& a) { a.roadsideMotors = {Standing(Motor::Matic, "Derode", 0, 2e6)}; }},
        {"roadside with a broken tank",
         [](ShowroomAccount& a) {
             a.roadsideMotors = {Standing(Motor::Matic, "Derode", 0)};
             a.roadsideMotors[0].tank = Tank(9.0);
         }},
        {"used credit that is not weekly",
         [](ShowroomAccount& a) { a.usedCredit = {Motor::Bebek, 5, 500000, 0, 0, 0.0, false}; }},
    };
    // Two Matic owned, one ridden: every case starts from a valid record.
    ShowroomAccount base = Riding(Motor::Matic, 2);
    // Without this check a base that is already invalid would let the cases below pass for the
    // wrong reason.
    ASSERT_TRUE(base.IsValidAt(1000.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowroomAccount a = base;
        c.breakIt(a);
        EXPECT_FALSE(a.IsValidAt(1000.0));
    }
}

TEST(ShowroomAccountTest, JsonKeysInFieldOrderAndExactRoundTrip) {
    ShowroomAccount a = Riding(Motor::Matic, 3);
    a.metVina = true;
    a.ChangeOwned(Motor::Bebek, 1);
    a.rentalStock.matic = 1;
    a.storedMotorTanks = {{Motor::Matic, Tank(0.1), true}};
    // One third has no finite decimal form, so it comes back equal only if enough digits are
    // written.
    a.motorTank = Tank(1.0 / 3.0);
    a.ParkMotor("HighwaySilver", {0.1f, -5.076f}, true, false);
    a.LeaveCityCenterMotor(1234.5678, {0, 0});
    a.financedMotor = Motor::Matic;
    a.term = 12;
    a.monthly = 2088000;
    a.paid = 3;
    a.readReminder = 4;
    a.startedAt = 0.125;
    a.usedCredit = {Motor::Bebek, 5, 500000, 1, 2, 99.5, true};
    Roadside r = Standing(Motor::Matic, "Derode", 7.25f, 3.5);
    r.tank = Tank(2.0);
    a.roadsideMotors = {r};
    a.heldRentalMotor = 2;
    a.heldRentalMotorTank = Tank(0.7);
    a.heldRentalMotorDamaged = true;

    const engine::Json j = a;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected{"cityCenterMotorDeadline",
                                            "metVina",
                                            "lastPurchase",
                                            "maticOwned",
                                            "bebekOwned",
                                            "sportOwned",
                                            "retroOwned",
                                            "rentalMotor",
                                            "rentalStock",
                                            "financedMotor",
                                            "term",
                                            "monthly",
                                            "paid",
                                            "readReminder",
                                            "startedAt",
                                            "usedCredit",
                                            "parkedMotorScene",
                                            "parkedMotorPosition",
                                            "parkedMotorFacingLeft",
                                            "parkedMotorOverturned",
                                            "parkedMotorWarningShown",
                                            "parkedMotorOffscreen",
                                            "parkedMotorOffscreenSince",
                                            "motorTank",
                                            "motorDamaged",
                                            "storedMotorTanks",
                                            "roadsideMotors",
                                            "heldRentalMotor",
                                            "heldRentalMotorTank",
                                            "heldRentalMotorDamaged"};
    EXPECT_EQ(keys, expected);
    // The counts are written in numeric model order, not in catalog order.
    EXPECT_EQ(j["rentalStock"].dump(), R"({"matic":1,"bebek":0,"sport":0,"retro":0})");
    EXPECT_EQ(j["usedCredit"].dump(),
              R"({"motor":1,"term":5,"installmentAmount":500000,"paid":1,"readReminder":2,)"
              R"("startedAt":99.5,"weekly":true})");
    // Models inside entries are written as the plain number, so Matic is 0 here, while
    // lastPurchase and heldRentalMotor carry the number plus one.
    EXPECT_EQ(j["roadsideMotors"][0].dump(),
              R"({"model":0,"scene":"Derode","position":{"x":7.25,"y":-1.0},"facingLeft":false,)"
              R"("overturned":false,"warningShown":false,"observed":false,"offscreen":false,)"
              R"("rentalSlot":-1,"offscreenSince":3.5,"cityCenterDeadline":0.0,)"
              R"("tank":{"initialized":true,"liters":2.0},"damaged":false})");
    EXPECT_EQ(j["storedMotorTanks"][0].dump(),
              R"({"model":0,"tank":{"initialized":true,"liters":0.1},"damaged":true})");

    // Goes through text rather than reading the Json value directly, so that the writing and
    // parsing of numbers is tested too.
    const ShowroomAccount back = engine::Json::parse(j.dump()).get<ShowroomAccount>();
    EXPECT_EQ(back, a);
}

TEST(ShowroomAccountTest, JsonReadingKeepsDefaultsAndAcceptsNullLists) {
    // Missing keys keep their defaults, the unknown key is skipped, and null counts as empty: an
    // empty list, or no scene and so no parked bike.
    const auto a =
        engine::Json::parse(
            R"({"lastPurchase":1,"maticOwned":1,"roadsideMotors":null,"storedMotorTanks":null,)"
            R"("parkedMotorScene":null,"unknown":7})")
            .get<ShowroomAccount>();
    EXPECT_EQ(a.lastPurchase, 1);
    EXPECT_TRUE(a.roadsideMotors.empty());
    EXPECT_TRUE(a.storedMotorTanks.empty());
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_TRUE(a.IsValidAt(0.0));

    // Each text holds one value of the wrong type, such as a string or a fraction for an integer,
    // or an object for a list. Unlike null, these throw instead of falling back to a default, so a
    // damaged save is not read as an empty one.
    for (const char* bad :
         {R"({"lastPurchase":"1"})", R"({"roadsideMotors":{}})", R"({"roadsideMotors":[3]})",
          R"({"parkedMotorPosition":[1,2]})", R"({"usedCredit":5})", R"({"term":1.5})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::Json::parse(bad).get<ShowroomAccount>(), engine::JsonShapeError);
    }
}

}  // namespace
}  // namespace kv

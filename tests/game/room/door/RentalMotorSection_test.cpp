/*
 * Checks which motorbike controls the door panel shows and what its status line says.
 * RentalMotorSection::Compute turns a RentalGameState and an input struct into a plain result, so
 * no scene is needed and the tests just compare fields. Stored and held bikes come from the state,
 * while the open door, the bike at hand and the open form or list come from the input.
 */
#include "game/room/door/RentalMotorSection.h"

#include <gtest/gtest.h>

#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using In = RentalMotorSectionInput;
using test::OpenRoom;

TEST(RentalMotorSectionTest, FullStorageHidesStoreAndSaysSo) {
    RentalGameState s = OpenRoom();
    test::GiveStoredBike(s, ShowroomMotor::Matic);
    test::GiveStoredBike(s, ShowroomMotor::Retro);
    test::GiveActiveBike(s, ShowroomMotor::Sport);
    const RentalMotorSection m =
        RentalMotorSection::Compute(s, In{.doorOpen = true, .activeMotor = true});
    EXPECT_FALSE(m.canStore);
    EXPECT_FALSE(m.storeShown);
    EXPECT_TRUE(m.takeShown);
    EXPECT_TRUE(m.swapShown);  // a swap still fits: one goes in as one comes out
    EXPECT_EQ(m.status, "Tersimpan: 2 motor (maks. 2)\nPenyimpanan kontrakan penuh.");
    // Feedback of a change replaces the full-storage line.
    const RentalMotorSection fed = RentalMotorSection::Compute(
        s, In{.doorOpen = true, .activeMotor = true, .feedback = "Sport siap dipakai."});
    EXPECT_EQ(fed.status, "Tersimpan: 2 motor (maks. 2)\nSport siap dipakai.");
}

TEST(RentalMotorSectionTest, ButtonsFollowTheDoorTheBikeAndTheForm) {
    struct Case {
        const char* name;
        // This line holds what goes in, the next what is expected. Rows fill both by position, so
        // the order here must match the table.
        bool stored, active, parkedAtDoor, door, form;
        bool store, take, takeUsable, swap;
    };
    // takeUsable equals the door flag in each row, even where the button is hidden. Storing and
    // swapping need the open door to be shown at all: in the locked row both vanish, while the
    // take button stays visible but unusable.
    const Case cases[] = {
        {"riding up to an open empty room", false, true, false, true, false, true, false, true,
         false},
        {"bike parked at the door", false, false, true, true, false, true, false, true, false},
        {"on foot, one stored", true, false, false, true, false, false, true, true, false},
        {"riding, one stored", true, true, false, true, false, true, true, true, true},
        {"door locked, one stored", true, true, false, false, false, false, true, false, false},
        {"sleep form hides the row", true, true, false, true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // doorOpen is an input of its own, so the state is picked to match and the two do not
        // contradict each other.
        RentalGameState s = c.door ? OpenRoom() : RentalGameState();
        if (c.stored)
            test::GiveStoredBike(s, ShowroomMotor::Bebek);
        const RentalMotorSection m =
            RentalMotorSection::Compute(s, In{.doorOpen = c.door,
                                              .activeMotor = c.active,
                                              .parkedAtDoor = c.parkedAtDoor,
                                              .formShown = c.form});
        EXPECT_EQ(m.storeShown, c.store);
        EXPECT_EQ(m.takeShown, c.take);
        EXPECT_EQ(m.takeUsable, c.takeUsable);
        EXPECT_EQ(m.swapShown, c.swap);
        EXPECT_EQ(m.statusShown, !c.form && !m.status.empty());
    }
}

TEST(RentalMotorSectionTest, ListShowsStoredModelsInCatalogOrder) {
    RentalGameState s = OpenRoom();
    // Bebek goes in first and twice, so the result shows both the reordering, with Matic in row 0,
    // and the merging of equal models into one row with a count of 2.
    test::GiveStoredBike(s, ShowroomMotor::Bebek);
    test::GiveStoredBike(s, ShowroomMotor::Bebek);
    test::GiveStoredBike(s, ShowroomMotor::Matic);
    const RentalMotorSection take =
        RentalMotorSection::Compute(s, In{.doorOpen = true, .activeMotor = true, .listOpen = true});
    ASSERT_TRUE(take.choosing);
    EXPECT_FALSE(take.descriptionShown);
    EXPECT_EQ(take.takeLabel, "KEMBALI");
    EXPECT_FALSE(take.storeShown);
    EXPECT_FALSE(take.swapShown);
    ASSERT_EQ(take.models.size(), 2u);
    EXPECT_EQ(take.models[0].model, ShowroomMotor::Matic);
    EXPECT_EQ(take.models[1].label, ShowroomAccount::Name(ShowroomMotor::Bebek) + "  \u00D72");
    EXPECT_EQ(take.status, RentalMotorSection::TakeHint);

    const RentalMotorSection swapOnFoot =
        RentalMotorSection::Compute(s, In{.doorOpen = true, .listOpen = true, .swapping = true});
    EXPECT_FALSE(swapOnFoot.models[0].usable);  // nothing to put in its place
    EXPECT_EQ(swapOnFoot.status, "");
    EXPECT_FALSE(swapOnFoot.statusShown);

    // Centres are 164 apart around 185: three rows give 185 - 164, 185 and 185 + 164, and a single
    // row sits on 185.
    EXPECT_EQ(RentalMotorSection::RowCentres(3), (std::vector<float>{21.0f, 185.0f, 349.0f}));
    EXPECT_EQ(RentalMotorSection::RowCentres(1), (std::vector<float>{185.0f}));
}

TEST(RentalMotorSectionTest, LockedRoomShowsTheHeldBike) {
    RentalGameState s;
    test::GiveActiveBike(s, ShowroomMotor::Retro);
    test::LandladyArrived(s);
    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Retro, {}));
    s.Advance(32 * test::Day);
    ASSERT_EQ(s.phase, RentalPhase::SecuredPaymentDue);
    const RentalMotorSection m = RentalMotorSection::Compute(s, In{});
    EXPECT_EQ(m.status, s.HeldMotorStatus());
    // The comparison above would also hold for two empty strings, so the wording is checked as
    // well.
    EXPECT_NE(m.status.find("Motor ditahan Bu Ratna"), std::string::npos);
}

}  // namespace
}  // namespace kv

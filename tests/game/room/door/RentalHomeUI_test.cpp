/*
 * Drives the door panel of the rental room in a loaded street scene: opening it, entering,
 * sleeping and taking out stored motorbikes. The scene tests prepare a RentalGameState, load it,
 * call the panel's methods and read back its texts and the resulting state. Sleep runs over
 * several frames, so world.Run is given lengths that land inside the fade, in the black and after
 * waking. The order of calls matters, as each step continues from the one before.
 */
#include "game/room/door/RentalHomeUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Format.h"

#include "game/room/door/RentalDoorTexts.h"
#include "game/room/door/RentalMotorSection.h"
#include "game/room/door/SleepDuration.h"
#include "tests/game/room/dialogue/DialogueStreet.h"

namespace kv::dialogue_test {
namespace {

class RentalHomeUITest : public DialogueStreet {};

using test::OpenRoom;

TEST_F(RentalHomeUITest, OpensOnlyAtTheDoorWithNothingElseOpen) {
    RentalGameState life = OpenRoom();
    life.phase = RentalPhase::WaitingPayment;
    life.debt = life.requiredPayment = 800'000;
    life.deadline = test::Day;
    life.ratnaCollecting = true;
    Load(life);
    ASSERT_TRUE(door->InRange());
    panel->Begin(Place("Kontrakan"));
    ASSERT_TRUE(panel->IsOpen());
    door->Open();
    EXPECT_FALSE(door->IsOpen());
    panel->Close();

    // Body and transform are moved together, so the physics position and the scene position agree
    // at once without running a frame.
    world.Find("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition({5, 0});
    player->transform().SetPosition({5, 0, 0});
    door->Open();
    EXPECT_FALSE(door->IsOpen());

    world.Find("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition({0, 0});
    player->transform().SetPosition({0, 0, 0});
    door->Open();
    ASSERT_TRUE(door->IsOpen());
    EXPECT_TRUE(session->ModalOpen());
    EXPECT_TRUE(player->InteractionLocked());
    EXPECT_EQ(door->Heading(), "KONTRAKAN TERKUNCI");
    // Sent away unpaid, she no longer waits at the door: the player must call her back.
    EXPECT_EQ(door->Description(),
              "Tunggakan Rp800.000.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. Minta "
              "Ibu datang untuk menerima pembayaran.");
    EXPECT_FALSE(door->EnterShown());
    // Enter is called directly although its button is hidden, which shows that the method itself
    // refuses a locked room.
    door->Enter();
    EXPECT_FALSE(door->IsInside());
    Press(engine::Key::Escape);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_FALSE(player->InteractionLocked());
}

TEST_F(RentalHomeUITest, SleepingInPlaceLivesTheWholeSpanAndSaysWhatTheRentDid) {
    RentalGameState life = OpenRoom();
    life.phase = RentalPhase::WaitingPayment;
    life.debt = life.requiredPayment = 800'000;
    // Two hours to the deadline against eight hours of sleep: the night crosses it, and that is
    // what leads to Evicted below.
    life.deadline = 2 * test::Hour;
    life.rentalRoomRetained = true;  // open although the bill is due
    Load(life);
    door->Open();
    ASSERT_TRUE(door->EnterShown());
    ASSERT_TRUE(door->RestShown());  // no room scene in this game: the room is shown in place
    door->ShowSleep();
    ASSERT_TRUE(door->IsInside());
    ASSERT_TRUE(door->SleepFormShown());
    EXPECT_EQ(door->Heading(), "ISTIRAHAT / TIDUR");

    // An invalid amount puts the reason where the prediction would be, and StartSleep refuses it
    // even when called directly.
    door->SetSleepAmount("1.5", SleepDuration::Hours);
    EXPECT_EQ(door->Prediction(), SleepDuration::NotAWholeNumber);
    EXPECT_FALSE(door->SleepUsable());
    door->StartSleep();
    EXPECT_FALSE(door->IsSleeping());

    const double start = S().gameSeconds;
    door->SetSleepAmount("8", SleepDuration::Hours);
    EXPECT_EQ(door->Prediction(), "Bangun: 01/11/2026 16:00\nWaktu tidur: 8 jam");
    EXPECT_TRUE(door->SleepUsable());
    door->StartSleep();
    ASSERT_TRUE(door->IsSleeping());
    EXPECT_TRUE(session->ModalOpen());
    // 0.3 s is still inside the fade, so the opacity lies strictly between 0 and 1. The next 0.5 s
    // makes 0.8 s in all; by then the eight hours have been added to the clock.
    world.Run(0.3);
    EXPECT_GT(door->BlackoutOpacity(), 0.0f);
    EXPECT_LT(door->BlackoutOpacity(), 1.0f);
    // The crickets swell with the dark.
    EXPECT_FLOAT_EQ(door->CricketVolume(), door->BlackoutOpacity());
    EXPECT_EQ(S().gameSeconds, start);  // the night passes when the screen is black
    world.Run(0.5);
    EXPECT_EQ(S().gameSeconds, start + 8 * test::Hour);
    EXPECT_EQ(door->SleepCaption(), "Tidur 8 jam\nBangun 01/11/2026 16:00");
    EXPECT_EQ(S().phase, RentalPhase::Evicted);
    // By 3.3 s in all the sleep is over, the panel has closed itself and the toast carries the
    // outcome.
    world.Run(2.5);
    EXPECT_FALSE(door->IsSleeping());
    EXPECT_EQ(door->CricketVolume(), 0.0f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(door->Toast(),
              "Bangun \u2022 01/11/2026 16:00\nTenggat lewat. Kamu telah diusir dari kontrakan.");
    EXPECT_EQ(world.Saved().phase, RentalPhase::Evicted);
    world.Run(5.1);
    EXPECT_EQ(door->Toast(), "");
}

TEST_F(RentalHomeUITest, TheWakeToastSaysWhyTheDoorShutInHisSleep) {
    struct Case {
        const char* what;
        double billIn;  // game seconds from now to the next bill
        const char* secondLine;
    };
    const Case cases[] = {
        {"nothing fell due", 3 * test::Day, nullptr},
        {"the bill fell due", 2 * test::Hour,
         "\nTagihan jatuh tempo. Pintu kontrakan dikunci kembali."},
    };
    for (const Case& c : cases) {
        RentalGameState life = OpenRoom();
        // Placing the clock relative to nextBill fixes the gap: with 2 hours left, 8 hours of
        // sleep pass the bill; with 3 days left they do not.
        life.gameSeconds = life.nextBill - c.billIn;
        Load(life);
        door->Open();
        door->ShowSleep();
        door->SetSleepAmount("8", SleepDuration::Hours);
        door->StartSleep();
        ASSERT_TRUE(door->IsSleeping()) << c.what;
        world.Run(3.0);
        ASSERT_FALSE(door->IsSleeping()) << c.what;
        const std::string wake =
            "Bangun \u2022 " + engine::FormatDate(S().Now(), "dd/MM/yyyy HH:mm");
        EXPECT_EQ(door->Toast(), wake + (c.secondLine ? c.secondLine : "")) << c.what;
        EXPECT_EQ(S().DoorOpen(), c.secondLine == nullptr) << c.what;
        // Lets this toast run out before the next row loads its own state.
        world.Run(5.1);
    }
}

TEST_F(RentalHomeUITest, AStorageChangeThatCannotBeSavedIsUndone) {
    RentalGameState life = OpenRoom();
    test::GiveStoredBike(life, ShowroomMotor::Matic);
    test::GiveStoredBike(life, ShowroomMotor::Retro);
    Load(life);
    door->Open();
    EXPECT_EQ(door->MotorStatus(), "Tersimpan: 2 motor (maks. 2)\nPenyimpanan kontrakan penuh.");
    door->ToggleMotorSelection();
    ASSERT_TRUE(door->ChoosingMotor());
    // From here on saving fails, so taking the bike has to be rolled back: both bikes stay stored
    // and HasPurchased stays false, yet the list closes all the same.
    FailSaves();
    door->TakeMotor(ShowroomMotor::Retro);
    EXPECT_EQ(S().showroom.StoredMotorCount(), 2);
    EXPECT_FALSE(S().showroom.HasPurchased());
    EXPECT_FALSE(door->ChoosingMotor());
    EXPECT_EQ(door->MotorStatus(),
              "Tersimpan: 2 motor (maks. 2)\nPerubahan belum tersimpan. Coba lagi.");

    world.files.Heal();
    door->ToggleMotorSelection();
    door->TakeMotor(ShowroomMotor::Retro);
    EXPECT_EQ(S().showroom.StoredMotorCount(), 1);
    EXPECT_EQ(world.Saved().showroom.StoredMotorCount(), 1);
    EXPECT_EQ(door->MotorStatus(), "Tersimpan: 1 motor (maks. 2)\nMatic Retro siap dipakai.");
}

TEST_F(RentalHomeUITest, FadeIsSmoothAndEndsExactly) {
    EXPECT_EQ(RentalHomeUI::FadeValue(0, 1, 0, 0.65f), 0.0f);
    EXPECT_FLOAT_EQ(RentalHomeUI::FadeValue(0, 1, 0.325f, 0.65f), 0.5f);
    // The curve is t * t * (3 - 2 * t). At 0.1625 of 0.65 s, t is 0.25, which gives 0.0625 * 2.5 =
    // 0.15625, where a straight line would give 0.25.
    EXPECT_FLOAT_EQ(RentalHomeUI::FadeValue(0, 1, 0.1625f, 0.65f), 0.15625f);
    // At the end of the fade and far past it the target comes back exactly, with no overshoot and
    // no remainder.
    EXPECT_EQ(RentalHomeUI::FadeValue(1, 0, 0.8f, 0.8f), 0.0f);
    EXPECT_EQ(RentalHomeUI::FadeValue(1, 0, 9.0f, 0.8f), 0.0f);
}

}  // namespace
}  // namespace kv::dialogue_test

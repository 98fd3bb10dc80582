/*
 * Checks the Indonesian texts shown at the rental room's door against the rental state alone, with
 * no scene or UI. A table drives the locked door: each row starts from a default state, lets a
 * setup function change it and expects one exact description. The second test covers the open door
 * and the toast shown on waking. Most expected strings are spelled out, so a change of wording,
 * number format or starting date fails here.
 */
#include "game/room/door/RentalDoorTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

const std::string kCallToPay =
    "Tunggakan Rp1.600.000.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. Minta Ibu "
    "datang untuk menerima pembayaran.";
const std::string kVisitHours =
    "Tunggakan Rp1.600.000.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna.\nTemui Bu "
    "Ratna pukul 07.00\u201319.00 untuk membayar.";

// The rows also fix the order of reasons: a visit that has arrived or is booked is named before
// the invitation to rent that an untouched state gets.
TEST(RentalDoorTextsTest, LockedLadderTakesTheFirstReasonThatApplies) {
    struct Case {
        const char* name;
        std::function<void(RentalGameState&)> setup;
        std::string text;
    };
    const Case cases[] = {
        {"arrived visit beats the empty room", [](RentalGameState& s) { test::LandladyArrived(s); },
         "Bu Ratna sudah tiba. Temui dia di depan kontrakan."},
        {"booked visit still on the way", [](RentalGameState& s) { s.ratnaArrival = 500; },
         "Tunggu Bu Ratna datang ke depan kontrakan."},
        {"new life", [](RentalGameState&) {},
         "Kamar ini bisa disewa.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. Tanyakan "
         "soal sewa kamar."},
        {"evicted with arrears",
         [](RentalGameState& s) {
             s.phase = RentalPhase::Evicted;
             s.debt = 1'600'000;
         },
         "Kamu sudah diusir.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. Tanyakan soal "
         "sewa kembali."},
        {"collecting at the door",
         [](RentalGameState& s) {
             s.phase = RentalPhase::WaitingPayment;
             s.debt = s.requiredPayment = 1'600'000;
             s.ratnaCollecting = true;
         },
         "Tunggakan Rp1.600.000.\n\nBu Ratna menunggu pembayaran di depan kontrakan."},
        {"due and dismissed at night: ask her to come",
         [](RentalGameState& s) {
             s.phase = RentalPhase::WaitingPayment;
             s.debt = s.requiredPayment = 1'600'000;
             s.ratnaCollecting = true;
             s.ratnaCollectionDismissed = true;
             // Game time counts from 08:00, so 13 hours later lies outside the 07.00 to 19.00
             // visiting hours. The next row leaves the clock at its start and gets kVisitHours.
             s.gameSeconds = 13 * test::Hour;  // 21:00
         },
         kCallToPay},
        {"due by day: she is at her house",
         [](RentalGameState& s) {
             s.phase = RentalPhase::WaitingPayment;
             s.debt = s.requiredPayment = 1'600'000;
         },
         kVisitHours},
        {"first demand without a payment asked",
         [](RentalGameState& s) {
             s.phase = RentalPhase::FirstDemand;
             // requiredPayment is left alone here, so the amount in the text has to come from
             // debt.
             s.debt = 1'600'000;
         },
         kVisitHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        c.setup(s);
        // Guards the setup: a state with an open door would not reach the locked texts at all.
        ASSERT_FALSE(s.DoorOpen());
        EXPECT_EQ(RentalDoorTexts::Heading(s), RentalDoorTexts::LockedHeading);
        EXPECT_EQ(RentalDoorTexts::Description(s), c.text);
    }
}

TEST(RentalDoorTextsTest, OpenDoorAndWakeToast) {
    RentalGameState s;
    test::Settled(s);
    EXPECT_EQ(RentalDoorTexts::Heading(s), "KONTRAKAN TERBUKA");
    EXPECT_EQ(RentalDoorTexts::Description(s), RentalDoorTexts::OpenDescription);
    EXPECT_EQ(RentalDoorTexts::WakeToast(s), "Bangun \u2022 01/11/2026 08:00");

    // Only the phase changes, so the clock line stays the same and the second line follows from
    // the phase.
    s.phase = RentalPhase::WaitingPayment;
    EXPECT_EQ(RentalDoorTexts::WakeToast(s),
              "Bangun \u2022 01/11/2026 08:00\nTagihan jatuh tempo. Pintu kontrakan dikunci "
              "kembali.");
    s.phase = RentalPhase::Evicted;
    EXPECT_EQ(RentalDoorTexts::WakeToast(s),
              "Bangun \u2022 01/11/2026 08:00\nTenggat lewat. Kamu telah diusir dari kontrakan.");
}

}  // namespace
}  // namespace kv

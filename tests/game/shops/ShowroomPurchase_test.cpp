/*
 * Checks buying a bike on a complete game state, from single refusals to the effect of a credit on
 * a later lease. Try takes the cash and clock from the state and treats a term of 0 as a cash
 * sale. It either changes money and showroom together, or returns false with a message and leaves
 * the state as it was. CreditBlockReason answers the question of open debts on its own. The last
 * test needs its order of purchase, lease, missed instalment and repossession, because dealer and
 * landlady claim the same bike.
 */
#include "game/shops/ShowroomPurchase.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

using Motor = ShowroomMotor;
using Parking = ShowroomAccount::ShowroomParking;

// Messages are compared as whole strings, so new wording in the shop must be repeated here. This
// one covers an unknown model, a term that is not offered and an owned count that cannot grow.
constexpr char kNotAvailable[] = "Pembelian motor ini tidak tersedia.";
// Shared by the debts without a message of their own, and by a running weekly credit when the
// player wants a new bike.
constexpr char kPayOffFirst[] = "Lunasi dulu semua utang untuk bisa kredit motor baru.";

RentalGameState WithCash(int money, double now = 1000.0) {
    RentalGameState s;
    s.money = money;
    s.gameSeconds = now;
    return s;
}

const Parking kFront{"GamePlay", {12.5f, -3.0f}, true};

TEST(ShowroomPurchaseTest, MaticOnTwelveInstalmentsWithExactlyTheDownPayment) {
    // The cash equals the down payment, so the limit includes equality and nothing is left over.
    // The half second shows that the start time is stored unrounded.
    RentalGameState s = WithCash(2'000'000, 5000.5);
    std::string error = "stale";
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Matic, 12, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.money, 0);
    const ShowroomAccount& a = s.showroom;
    EXPECT_EQ(a.monthly, 2'088'000);
    EXPECT_EQ(a.term, 12);
    EXPECT_EQ(a.paid, 0);
    EXPECT_EQ(a.financedMotor, Motor::Matic);
    EXPECT_EQ(a.startedAt, 5000.5);
    EXPECT_EQ(a.maticOwned, 1);
    EXPECT_EQ(a.LastMotor(), Motor::Matic);
    EXPECT_FALSE(a.IsMotorParked());
    EXPECT_EQ(a.motorTank, MotorFuelTank{});
    EXPECT_EQ(a.Balance(), 12LL * 2'088'000);
    EXPECT_EQ(s.ActiveMotor(), Motor::Matic);
    EXPECT_TRUE(a.IsValidAt(s.gameSeconds));
}

// The used bike has no down payment, so zero cash is enough. Its credit goes into usedCredit, and
// a term of 0 shows that the monthly slot stays free.
TEST(ShowroomPurchaseTest, UsedBikeOnWeeklyCreditMovesNoMoney) {
    RentalGameState s = WithCash(0, 777.0);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Bebek, 5, error));
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.showroom.usedCredit,
              (ShowroomAccount::Credit{Motor::Bebek, 5, 500'000, 0, 0, 777.0, true}));
    EXPECT_EQ(s.showroom.term, 0);
    EXPECT_TRUE(s.showroom.IsValidAt(777.0));
}

TEST(ShowroomPurchaseTest, CashPurchase) {
    // One more than the Sport's price of 30,000,000, so the 1 left over shows that the full price
    // was taken.
    RentalGameState s = WithCash(30'000'001);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Sport, 0, error));
    EXPECT_EQ(s.money, 1);
    EXPECT_EQ(s.showroom.sportOwned, 1);
    EXPECT_FALSE(s.showroom.HasCredit());
    EXPECT_FALSE(s.showroom.usedCredit.HasCredit());
}

TEST(ShowroomPurchaseTest, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        RentalGameState state;
        Motor motor;
        int installments;
        const char* error;
    };
    const RentalGameState rich = WithCash(100'000'000);
    // Copies the rich state and applies one change, so that the refusal comes from that change and
    // not from a lack of cash.
    auto with = [&](auto change) {
        RentalGameState s = rich;
        change(s);
        return s;
    };
    // The money rows sit one short of the limit: the Sport's down payment is 3,000,000 and the
    // Bebek's cash price 2,500,000. In the calendar row, 12 months from 1 January 9999 would end
    // in the year 10000, past the last date the calendar holds.
    const Case cases[] = {
        {"undefined model", rich, static_cast<Motor>(4), 0, kNotAvailable},
        {"no 18-month offer", rich, Motor::Matic, 18, kNotAvailable},
        {"no monthly offer for the used bike", rich, Motor::Bebek, 12, kNotAvailable},
        {"owned count at its end",
         with([](RentalGameState& s) { s.showroom.retroOwned = 2'147'483'647; }), Motor::Retro, 0,
         kNotAvailable},
        {"monthly credit running", with([](RentalGameState& s) {
             s.showroom.term = 12;
             s.showroom.monthly = 1;
         }),
         Motor::Sport, 24, "Lunasi cicilan motor yang aktif sebelum ambil kredit baru."},
        {"weekly credit running, used bike", with([](RentalGameState& s) {
             // The same running credit gives two messages: another Bebek on credit gets the one
             // about used bikes, a new model the general one.
             s.showroom.usedCredit = {Motor::Bebek, 5, 500000};
         }),
         Motor::Bebek, 5, "Lunasi cicilan motor bekas yang masih aktif terlebih dahulu."},
        {"weekly credit running, new bike", with([](RentalGameState& s) {
             s.showroom.usedCredit = {Motor::Bebek, 5, 500000};
         }),
         Motor::Matic, 12, kPayOffFirst},
        {"rent arrears", with([](RentalGameState& s) { s.debt = 1; }), Motor::Matic, 12,
         kPayOffFirst},
        {"warteg debt", with([](RentalGameState& s) { s.warteg.debt = 1; }), Motor::Matic, 12,
         kPayOffFirst},
        {"padang debt", with([](RentalGameState& s) { s.padang.debt = 1; }), Motor::Retro, 36,
         kPayOffFirst},
        {"residential eatery debt", with([](RentalGameState& s) { s.residentialWarteg.debt = 1; }),
         Motor::Matic, 12, kPayOffFirst},
        {"city eatery debt", with([](RentalGameState& s) { s.highwayWarteg.debt = 1; }),
         Motor::Matic, 12, kPayOffFirst},
        {"kiosk kasbon", with([](RentalGameState& s) { s.kelontong.debt = 1; }), Motor::Matic, 12,
         kPayOffFirst},
        {"workshop debt", with([](RentalGameState& s) { s.workshop.debt = 1; }), Motor::Matic, 12,
         kPayOffFirst},
        {"old phone debt", with([](RentalGameState& s) { s.phoneDebt = 1; }), Motor::Matic, 12,
         kPayOffFirst},
        {"phone on instalments",
         with([](RentalGameState& s) { s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0); }),
         Motor::Matic, 12, kPayOffFirst},
        {"down payment short", WithCash(2'999'999), Motor::Sport, 12,
         "Saldo tunai belum cukup untuk bayar DP."},
        {"cash short", WithCash(2'499'999), Motor::Bebek, 0, "Saldo tunai belum cukup."},
        {"last due date past the calendar",
         WithCash(
             5'000'000,
             engine::DateTime::FromParts(9999, 1, 1).SecondsSince(RentalGameState::StartDate())),
         Motor::Matic, 12, "Tanggal jatuh tempo berada di luar kalender game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s = c.state;
        std::string error;
        // A valid parking place is passed each time, so a missing one cannot be the cause.
        EXPECT_FALSE(ShowroomPurchase::Try(s, c.motor, c.installments, error, kFront));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s, c.state);
    }
}

// What blocks a credit depends on the bike. Fuel debt and open meal bills block neither kind here,
// and rent arrears of 10 stop the Sport but not the Bebek. A weekly credit with 5 of 5 paid counts
// as closed although its record remains.
TEST(ShowroomPurchaseTest, DebtsThatDoNotBlockANewCredit) {
    RentalGameState s = WithCash(10'000'000);
    s.fuelCredit.debt = 40'000;
    s.derodeWarteg.bill = 5000;
    s.warteg.bill = 3000;  // a meal in progress is not a debt yet
    s.showroom.usedCredit = {Motor::Bebek, 5, 500000, 5, 5, 0.0, true};  // paid off
    EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, Motor::Retro), "");
    EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, Motor::Bebek), "");
    s.debt = 10;  // rent arrears block only new bikes
    EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, Motor::Bebek), "");
    EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, Motor::Sport), kPayOffFirst);
}

TEST(ShowroomPurchaseTest, ThePlayersBikeIsPutDownInFrontOfTheDealer) {
    RentalGameState s = WithCash(100'000'000);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Bebek, 0, error));
    s.showroom.motorTank = MotorFuelTank{true, 3.0};
    const RentalGameState riding = s;

    // A missing place, one without a scene name and one with a NaN coordinate must each be refused
    // before money or bikes change. Each is tried on a fresh copy of the riding state.
    for (const std::optional<Parking>& bad :
         {std::optional<Parking>{}, std::optional<Parking>{Parking{"", {1, 1}, false}},
          std::optional<Parking>{
              Parking{"GamePlay", {std::numeric_limits<float>::quiet_NaN(), 0}, false}}}) {
        RentalGameState t = riding;
        EXPECT_FALSE(ShowroomPurchase::Try(t, Motor::Sport, 0, error, bad));
        EXPECT_EQ(error, "Motor lama belum bisa diparkir di depan showroom.");
        EXPECT_EQ(t, riding);
    }
    EXPECT_FALSE(ShowroomPurchase::Try(s, Motor::Sport, 0, error));  // no spot given

    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Sport, 0, error, kFront));
    const ShowroomAccount& a = s.showroom;
    EXPECT_EQ(a.LastMotor(), Motor::Sport);
    EXPECT_FALSE(a.IsMotorParked());
    ASSERT_EQ(a.RoadsideMotorCount(), 1);
    // The old bike enters the roadside list with the fuel it had, so the tank stays with the bike
    // and not with the player.
    const auto old = a.RoadsideMotorAt(0);
    EXPECT_EQ(old.model, Motor::Bebek);
    EXPECT_EQ(old.scene, "GamePlay");
    EXPECT_EQ(old.position, kFront.position);
    EXPECT_TRUE(old.facingLeft);
    EXPECT_FALSE(old.overturned);
    EXPECT_EQ(old.rentalSlot, -1);
    EXPECT_EQ(old.tank, (MotorFuelTank{true, 3.0}));
    EXPECT_TRUE(a.IsValidAt(s.gameSeconds));
}

TEST(ShowroomPurchaseTest, AnAlreadyParkedBikeStaysWhereItStands) {
    RentalGameState s = WithCash(100'000'000);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Matic, 0, error));
    s.showroom.ParkMotor("HighwaySilver", {3, 4}, false, true);
    // No place is passed, because the parked bike already has one. It moves to the roadside list
    // with its scene and damage, while the fields of the current bike start afresh for the second
    // Matic.
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Matic, 0, error));
    EXPECT_EQ(s.showroom.maticOwned, 2);
    ASSERT_EQ(s.showroom.RoadsideMotorCount(), 1);
    EXPECT_EQ(s.showroom.RoadsideMotorAt(0).scene, "HighwaySilver");
    EXPECT_TRUE(s.showroom.RoadsideMotorAt(0).IsDamaged());
    EXPECT_FALSE(s.showroom.motorDamaged);  // the new bike
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

TEST(ShowroomPurchaseTest, APaidOffCreditAllowsTheNextOne) {
    RentalGameState s = WithCash(3'000'000, 0.0);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Bebek, 5, error));
    s.money = 10'000'000;
    // Each payment is made exactly at the due time, so it costs 500,000 without a fee and settles
    // one instalment. TryPay gets the time as an argument, so the state's own clock stays at 0.
    for (int n = 1; n <= 5; ++n) {
        const double due = s.showroom.usedCredit.DueAt(n);
        std::int64_t amount = 0;
        ASSERT_TRUE(s.showroom.TryPay(due, s.money, amount, true)) << n;
        EXPECT_EQ(amount, 500'000);
    }
    EXPECT_EQ(s.showroom.usedCredit.paid, 5);
    EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, Motor::Bebek), "");
    // Moves the clock to day 35. Left at 0, the new credit would start at the same second as the
    // old one, and the check of startedAt would prove nothing.
    s.gameSeconds = s.showroom.usedCredit.DueAt(5);
    s.showroom.ParkMotor("GamePlay", {0, 0}, false, false);
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Bebek, 5, error));
    EXPECT_EQ(s.showroom.usedCredit.paid, 0);
    EXPECT_EQ(s.showroom.usedCredit.startedAt, s.gameSeconds);
    EXPECT_EQ(s.showroom.bebekOwned, 2);
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The known clash between the dealer's collector and the landlady: the bike pledged for the
// room must stay pledged while the lease runs, so the collector cannot take it.
TEST(ShowroomRepossessionTest, ThePledgedBikeStaysWithTheLandladyUntilTheLeaseReturnsIt) {
    RentalGameState s = WithCash(2'000'000, 0.0);
    std::string error;
    ASSERT_TRUE(ShowroomPurchase::Try(s, Motor::Matic, 12, error));
    // Puts the state past the arrival by hand, so that the lease can start at second 10 with the
    // Matic as its pledge.
    s.ratnaArrival = 1.0;
    s.ratnaArrived = true;
    s.gameSeconds = 10.0;
    ASSERT_TRUE(s.TryStartSecuredRental(Motor::Matic, {}));
    ASSERT_EQ(s.phase, RentalPhase::SecuredRental);

    // The collector comes two days after the first missed instalment.
    const double overdue = s.showroom.MonthlyCredit().CollectorArrivalAt();
    // Advance takes a span, not a moment, hence the subtraction. The first instalment is due on
    // day 30 and the collector comes on day 32, second 2,764,800, so the span is 2,764,790
    // seconds.
    s.Advance(overdue - s.gameSeconds);
    ASSERT_TRUE(s.showroom.MonthlyCredit().IsTwoDaysOverdue(s.gameSeconds));
    ASSERT_EQ(s.phase, RentalPhase::SecuredPaymentDue);
    const ShowroomAccount before = s.showroom;
    // The refusal must leave both sides intact: the lease keeps its valid pledge, and the credit
    // is still owed.
    EXPECT_EQ(s.showroom.RepossessFinancedMotor(false), RepossessionResult::HeldAsCollateral);
    EXPECT_EQ(s.showroom, before);
    EXPECT_TRUE(s.RentalCollateralIsValid());
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
    EXPECT_GT(s.MotorCreditDebt(), 0);

    // Paying the rent returns the bike to the room; now the collector can take it.
    s.money = s.requiredPayment;
    ASSERT_EQ(s.Pay(s.requiredPayment), RentPaymentResult::Paid);
    EXPECT_EQ(s.showroom.StoredAtRental(Motor::Matic), 1);
    EXPECT_EQ(s.showroom.RepossessFinancedMotor(false), RepossessionResult::BikeTaken);
    EXPECT_EQ(s.showroom.maticOwned, 0);
    EXPECT_EQ(s.showroom.StoredMotorCount(), 0);
    // The debt is gone although no instalment was paid, because losing the bike ends the credit.
    EXPECT_EQ(s.MotorCreditDebt(), 0);
    EXPECT_TRUE(s.RentalCollateralIsValid());
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

}  // namespace
}  // namespace kv

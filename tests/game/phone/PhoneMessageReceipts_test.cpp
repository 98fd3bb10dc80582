/*
 * Checks the store that remembers which phone messages were sent and which were read. Rent
 * notices, fuel bills and showroom warnings are lists with a read counter beside them, and unread
 * is the part of the list past the counter; warnings have two counters, one for each app. Debts
 * work differently: the store keeps the amount last read for a place and compares it with the
 * amount owed now. The last test fixes the JSON keys and the way back from JSON.
 */
#include "game/phone/PhoneMessageReceipts.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

TEST(PhoneMessageReceiptsTest, NewRecordIsEmpty) {
    const PhoneMessageReceipts receipts;
    EXPECT_TRUE(receipts.readDebts.empty());
    EXPECT_TRUE(receipts.RentalNotices().empty());
    EXPECT_TRUE(receipts.FuelBills().empty());
    EXPECT_TRUE(receipts.ShowroomWarnings().empty());
    EXPECT_EQ(receipts.UnreadRentalNotices() + receipts.UnreadFuelBills() +
                  receipts.UnreadShowroomWa() + receipts.UnreadShowroomSms(),
              0);
}

TEST(PhoneMessageReceiptsTest, TheTwoShowroomAppsCountReadingApart) {
    PhoneMessageReceipts receipts;
    // Only the length matters for counting, so the three warnings can stay default values.
    receipts.showroomWarnings.resize(3);
    receipts.ReadShowroomWa();
    // One of three read leaves 2 for SMS, while WA has just been read to the end.
    receipts.readShowroomSms = 1;
    EXPECT_EQ(receipts.UnreadShowroomWa(), 0);
    EXPECT_EQ(receipts.UnreadShowroomSms(), 2);
    receipts.readShowroomSms = 7;  // a counter past its list reads as nothing unread
    EXPECT_EQ(receipts.UnreadShowroomSms(), 0);
}

TEST(PhoneMessageReceiptsTest, NoticesAndFuelBills) {
    PhoneMessageReceipts receipts;
    // The time is 30 days in seconds, and the flags at the end are evicted, collateral held and
    // collecting.
    receipts.AddRentalNotice(2'592'000.0, 800'000, 800'000, 2, false, true, true);
    ASSERT_EQ(receipts.RentalNotices().size(), 1u);
    EXPECT_EQ(
        receipts.RentalNotices()[0],
        (PhoneMessageReceipts::RentalNotice{2'592'000.0, 800'000, 800'000, 2, false, true, true}));
    EXPECT_EQ(receipts.UnreadRentalNotices(), 1);
    receipts.ReadRentalNotices();
    EXPECT_EQ(receipts.UnreadRentalNotices(), 0);

    receipts.AddFuelBill(10'000, 10'000);
    // A fuel bill holds its own amount and the total owed after it, so 5,000 on top of 10,000
    // gives 15,000.
    receipts.AddFuelBill(5'000, 15'000);
    EXPECT_EQ(receipts.UnreadFuelBills(), 2);
    // Takes the newest bill off the end, so an undo has to run before another bill is added.
    receipts.RemoveLastFuelBill();  // the undo after a failed save
    ASSERT_EQ(receipts.FuelBills().size(), 1u);
    EXPECT_EQ(receipts.FuelBills()[0], (PhoneMessageReceipts::FuelBill{10'000, 10'000}));
    receipts.ReadFuelBills();
    EXPECT_EQ(receipts.readFuelBills, 1);
    receipts.RemoveLastFuelBill();
    // The list is already empty here, and removing again must do no harm.
    receipts.RemoveLastFuelBill();
    EXPECT_TRUE(receipts.FuelBills().empty());
}

TEST(PhoneMessageReceiptsTest, ReadDebtMatchesPlaceAndAmountExactly) {
    PhoneMessageReceipts receipts;
    // An amount of zero or less is not a debt, so it is not unread even though nothing was ever
    // read for this place.
    EXPECT_FALSE(receipts.IsDebtUnread("Warteg", 0));
    EXPECT_FALSE(receipts.IsDebtUnread("Warteg", -5));
    EXPECT_TRUE(receipts.IsDebtUnread("Warteg", 30'000));
    receipts.ReadDebt("Warteg", 30'000);
    EXPECT_FALSE(receipts.IsDebtUnread("Warteg", 30'000));
    // Any other amount counts as new, and the next line shows that a receipt for one place says
    // nothing about another.
    EXPECT_TRUE(receipts.IsDebtUnread("Warteg", 45'000));
    EXPECT_TRUE(receipts.IsDebtUnread("NasiPadang", 30'000));
    receipts.ReadDebt("Warteg", 45'000);  // replaces, never duplicates
    ASSERT_EQ(receipts.readDebts.size(), 1u);
    // The new amount took the place of 30,000 in the same entry, so the list holds one entry for
    // the place.
    EXPECT_EQ(receipts.readDebts[0].amount, 45'000);
}

TEST(PhoneMessageReceiptsTest, JsonKeysInOrderAndRoundTrip) {
    PhoneMessageReceipts receipts;
    receipts.ReadDebt("Kontrakan", 800'000);
    // Nine billion does not fit in 32 bits, so the round trip also shows that this field and the
    // warning's amount are kept in 64.
    receipts.AddRentalNotice(1.5, 800'000, 1'600'000, 9'000'000'000LL, true, false, true);
    receipts.AddFuelBill(7'000, 7'000);
    receipts.showroomWarnings.push_back({3.25, static_cast<ShowroomMotor>(1), 2, 9'000'000'000LL});
    receipts.readShowroomSms = 1;
    const engine::Json j = receipts;
    // The comparison is with an ordered list, so moving a field in the saved form fails the test
    // even if no key is lost.
    EXPECT_EQ(test::KeysOf(j),
              (std::vector<std::string>{"readDebts", "rentalNotices", "readRentalNotices",
                                        "fuelBills", "readFuelBills", "showroomWarnings",
                                        "readShowroomWa", "readShowroomSms"}));
    EXPECT_EQ(test::KeysOf(j["readDebts"][0]), (std::vector<std::string>{"locationId", "amount"}));
    EXPECT_EQ(test::KeysOf(j["rentalNotices"][0]),
              (std::vector<std::string>{"sentAt", "bill", "balance", "movedMotors", "evicted",
                                        "collateralHeld", "collecting"}));
    EXPECT_EQ(test::KeysOf(j["fuelBills"][0]), (std::vector<std::string>{"amount", "balance"}));
    EXPECT_EQ(test::KeysOf(j["showroomWarnings"][0]),
              (std::vector<std::string>{"sentAt", "motor", "installment", "amount"}));
    // Comparing whole records covers the values, which the key checks above do not look at.
    EXPECT_EQ(test::RoundTrip(receipts), receipts);
}

}  // namespace
}  // namespace kv

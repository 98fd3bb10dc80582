// Debts at the creditor places read from the life record, and the phone's read receipts kept in
// step with them.

#include "game/phone/CreditorDebts.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneMessageReceipts.h"

namespace kv {
namespace {

// A receipt holds the amount that was read, and a debt counts as unread unless a receipt for that
// place has the same amount. Reading 30,000 and then owing 45,000 makes it unread at once.
TEST(CreditorDebtsTest, AChangedDebtIsUnreadAgainEvenWhenItReturns) {
    RentalGameState state;
    state.warteg.debt = 30'000;
    PhoneMessageReceipts& receipts = state.phoneMessages;
    EXPECT_TRUE(receipts.IsDebtUnread("Warteg", CreditorDebts::Outstanding("Warteg", state)));
    receipts.ReadDebt("Warteg", 30'000);
    receipts.ReadDebt("Kontrakan", 0);
    // Nothing has changed yet, so both receipts stay, including the one for a debt of 0.
    CreditorDebts::ForgetChangedReceipts(state);
    EXPECT_FALSE(receipts.IsDebtUnread("Warteg", 30'000));
    ASSERT_EQ(receipts.readDebts.size(), 2u);

    state.warteg.debt = 45'000;
    EXPECT_TRUE(receipts.IsDebtUnread("Warteg", 45'000));
    // This call has to come while the debt is 45,000. Without it the old receipt would still be
    // there when the debt returns to 30,000, and the new debt would pass as read.
    CreditorDebts::ForgetChangedReceipts(state);
    ASSERT_EQ(receipts.readDebts.size(), 1u);
    EXPECT_EQ(receipts.readDebts[0].locationId, "Kontrakan");

    state.warteg.debt = 30'000;
    EXPECT_TRUE(receipts.IsDebtUnread("Warteg", 30'000));
}

// WartegPerumahan has a debt in the record, but Outstanding gives 0 for it. Its receipt for 5,000
// therefore never matches and goes, while Warteg's receipt for 0 does match and stays.
TEST(CreditorDebtsTest, ReceiptsOfPlacesWithoutADebtRuleAreDroppedOnceRead) {
    RentalGameState state;
    state.residentialWarteg.debt = 5'000;
    state.phoneMessages.ReadDebt("WartegPerumahan", 5'000);
    state.phoneMessages.ReadDebt("Warteg", 0);
    CreditorDebts::ForgetChangedReceipts(state);
    ASSERT_EQ(state.phoneMessages.readDebts.size(), 1u);
    EXPECT_EQ(state.phoneMessages.readDebts[0].locationId, "Warteg");
}

TEST(CreditorDebtsTest, OutstandingAndSentencesFromTheRecord) {
    // The amounts all differ, so a place that read another place's field would show up. The 99 and
    // 98 must not appear anywhere.
    RentalGameState state;
    state.nickname = "  Joko ";
    state.debt = 800'000;
    state.kelontong.debt = 12'500;
    state.warteg.debt = 1;
    state.padang.debt = 2;
    state.workshop.debt = 20'000;
    state.fuelCredit.debt = 4;
    state.residentialWarteg.debt = 99;
    state.highwayWarteg.debt = 98;
    const std::pair<const char*, std::int32_t> rows[] = {
        {"Kontrakan", 800'000}, {"WarungKelontong", 12'500}, {"Warteg", 1},
        {"NasiPadang", 2},      {"BengkelMotor", 20'000},    {"BensinEceran", 4},
        {"WartegPerumahan", 0}, {"WartegHighway", 0},        {"KonterHP", 0}};
    for (const auto& [place, amount] : rows) {
        EXPECT_EQ(CreditorDebts::Outstanding(place, state), amount) << place;
    }
    // The nickname is trimmed before it is put into the sentence, and the amount gets dots between
    // thousands.
    EXPECT_EQ(CreditorDebts::Reminder("WarungKelontong", state),
              "Joko, bayar utang rokoknya, ya. Masih Rp. 12.500.");
    state.warteg.debt = 0;
    EXPECT_EQ(CreditorDebts::Reminder("Warteg", state), "");
    EXPECT_EQ(CreditorDebts::Reminder("WartegPerumahan", state), "");
}

}  // namespace
}  // namespace kv

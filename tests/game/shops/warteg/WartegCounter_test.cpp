/*
 * Takes the eating-place counter through its order without any window: portions go on a plate,
 * Checkout starts the meal, Tick runs the clock and Resolve settles the bill. The counter holds
 * the plate, while the running meal, the debt and the prepaid mark live in the account of that
 * place inside RentalGameState. Two kinds of place differ in when money moves: a tab place takes
 * nothing until Resolve, a cash-only stall takes everything at Checkout.
 */
#include "game/shops/warteg/WartegCounter.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"

namespace {

using kv::RentalGameState;
using kv::WartegCounter;

// Finds a row by id because the order of the menu differs from place to place. Gives -1 when the
// menu has no such id; callers pass the result straight on, so use ids the place really sells.
std::int32_t IndexOf(const WartegCounter& counter, const std::string& id) {
    const auto& items = counter.Plate().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Id == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Runs the eating clock to its end.
void Eat(WartegCounter& counter, RentalGameState& state) {
    // A meal lasts 5 s, which is 300 ticks of 1/60 s. The bound of 400 leaves room for rounding
    // and still ends the loop if Tick never reports the end; the checks after it then fail instead
    // of hanging.
    for (int i = 0; i < 400 && !counter.Tick(state, 1.0 / 60.0); ++i) {
    }
}

TEST(WartegCounterTest, RoadsideStallIsCashOnlyAtOneAndAHalfTimesThePrice) {
    // The second argument is false and the stall is cash-only all the same: the place id alone is
    // enough to decide it.
    WartegCounter stall("WartegDerode", false);
    EXPECT_TRUE(stall.CashOnly());
    EXPECT_FALSE(stall.ShowsDebt());
    // 3,000 in town times 1.5 gives 4,500. Free items stay free, whatever the factor.
    EXPECT_EQ(stall.PriceText(IndexOf(stall, "nasi")), "Rp4.500");
    EXPECT_EQ(stall.PriceText(IndexOf(stall, "air")), "GRATIS");
    EXPECT_EQ(stall.OpeningNotice(), "Pembayaran tunai sebelum makan. Tidak menerima utang.");
    WartegCounter town("Warteg", false);
    EXPECT_EQ(town.PriceText(IndexOf(town, "nasi")), "Rp3.000");
}

TEST(WartegCounterTest, PadangMenuHasEightRowsAndOneFreeGlassOfTea) {
    WartegCounter padang("NasiPadang", false);
    ASSERT_EQ(padang.Plate().Items().size(), 8u);
    const std::int32_t tea = IndexOf(padang, "teh_tawar");
    EXPECT_EQ(padang.PriceText(tea), "GRATIS");
    // The first glass is accepted, so its notice must be some other text. The second meets the
    // limit of one and leaves the quantity at 1.
    EXPECT_NE(padang.AddPortion(tea), WartegCounter::FreeLimitNotice);
    EXPECT_FALSE(padang.CanAdd(tea));
    EXPECT_EQ(padang.AddPortion(tea), WartegCounter::FreeLimitNotice);
    EXPECT_EQ(padang.Plate().Quantity(tea), 1);
}

TEST(WartegCounterTest, CashOnlyMealIsPaidBeforeEatingAndTheBillSaysSo) {
    RentalGameState state;
    state.money = 10000;
    state.vitals.hunger = 50;
    WartegCounter stall("WartegDerode", false);
    stall.AddPortion(IndexOf(stall, "nasi"));
    stall.AddPortion(IndexOf(stall, "air"));
    ASSERT_EQ(stall.Checkout(state), WartegCounter::CheckoutResult::Started);
    // 10,000 less 4,500 for the rice; the water adds nothing.
    EXPECT_EQ(state.money, 5500) << "the money goes with the order";
    EXPECT_TRUE(state.derodeWarteg.prepaid);
    // Already paid, but the meal is still pending, so the window must stay until Resolve has
    // cleared it.
    EXPECT_TRUE(stall.BlocksClose(state));
    Eat(stall, state);
    const WartegCounter::Bill bill = stall.BillView(state);
    EXPECT_FALSE(bill.showDefer);
    EXPECT_EQ(bill.debt, "Rp0");
    EXPECT_EQ(bill.total, "Rp0");
    EXPECT_EQ(bill.hint, "Sudah dibayar tunai. Tidak ada utang.");
    EXPECT_EQ(bill.payLabel, "Selesai");
    // false asks to put the bill on the tab. The refusal must leave the meal pending, or the next
    // call would have nothing to finish.
    EXPECT_FALSE(stall.Resolve(state, false)) << "no tab at the roadside";
    ASSERT_TRUE(stall.Resolve(state, true));
    EXPECT_EQ(state.money, 5500) << "paid once, not twice";
    EXPECT_EQ(state.derodeWarteg.debt, 0);
    EXPECT_FALSE(stall.BlocksClose(state));
}

TEST(WartegCounterTest, CashOnlyOrderWithTooLittleMoneyStartsNothing) {
    RentalGameState state;
    state.money = 4000;
    WartegCounter stall("WartegDerode", false);
    stall.AddPortion(IndexOf(stall, "nasi"));
    EXPECT_FALSE(stall.CanCheckout(state));
    // 4,000 is short of the 4,500 plate. A tab place would start the same meal, as the wallet is
    // not asked there before the bill.
    EXPECT_EQ(stall.Checkout(state), WartegCounter::CheckoutResult::TooPoor);
    EXPECT_EQ(state.money, 4000);
    EXPECT_FALSE(state.derodeWarteg.pending);
    EXPECT_EQ(stall.Plate().Count(), 1) << "the plate stays for the player to cut down";
}

TEST(WartegCounterTest, OwingAddsTheWholeBillAndRecordsTheCreditLocation) {
    struct Case {
        const char* place;
        RentalGameState::CreditLocation location;
    };
    for (const Case c :
         {Case{"Warteg", RentalGameState::CreditLocation::Warteg},
          Case{"NasiPadang", RentalGameState::CreditLocation::Padang},
          Case{"WartegHighway", RentalGameState::CreditLocation::HighwayWarteg},
          Case{"WartegPerumahan", RentalGameState::CreditLocation::ResidentialWarteg}}) {
        SCOPED_TRACE(c.place);
        RentalGameState state;
        state.money = 50000;
        WartegCounter counter(c.place, false);
        // Account picks the record that belongs to the place. An old debt of 2,000 shows that the
        // new bill is added to it and does not replace it.
        counter.Account(state).debt = 2000;
        counter.AddPortion(0);
        counter.AddPortion(0);
        // Taken from the plate, so the case holds whatever the place charges. In the town warteg
        // two portions of rice make 6,000, and the debt ends at 8,000.
        const std::int32_t bill = counter.Plate().Total();
        ASSERT_EQ(counter.Checkout(state), WartegCounter::CheckoutResult::Started);
        EXPECT_EQ(state.money, 50000) << "a tab place takes nothing before the meal";
        Eat(counter, state);
        ASSERT_TRUE(counter.Resolve(state, false));
        EXPECT_EQ(counter.Account(state).debt, 2000 + bill);
        EXPECT_EQ(state.money, 50000);
        // TitleCreditLocations is a bit mask with one bit for each location, at the position of
        // its enum value.
        const auto bit = 1 << static_cast<int>(c.location);
        EXPECT_NE(state.TitleCreditLocations() & bit, 0);
    }
}

TEST(WartegCounterTest, PayingWithAShortWalletTakesAllAndLeavesTheRestAsDebt) {
    RentalGameState state;
    state.money = 2000;
    WartegCounter counter("Warteg", false);
    counter.AddPortion(IndexOf(counter, "ayam"));  // Rp8.000
    ASSERT_EQ(counter.Checkout(state), WartegCounter::CheckoutResult::Started);
    Eat(counter, state);
    const WartegCounter::Bill bill = counter.BillView(state);
    EXPECT_EQ(bill.totalInk, WartegCounter::Ink::Red);
    EXPECT_EQ(bill.hint,
              "Lunasin: bayar Rp2.000, sisa Rp6.000 jadi utang.\n"
              "Hutang: saldo tetap, tagihan jadi utang.");
    // Paying succeeds even with too little money: 8,000 less the 2,000 in the wallet leaves 6,000
    // owed, and the wallet stops at 0 instead of going negative.
    ASSERT_TRUE(counter.Resolve(state, true));
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.warteg.debt, 6000);
}

TEST(WartegCounterTest, EffectPreviewIsCutAtAHundredAndWarnsOnlyForFoodOrEnergy) {
    WartegCounter counter("Warteg", false);
    RentalGameState state;
    state.vitals.hunger = 90;
    state.vitals.energy = 40;
    state.vitals.hydration = 95.5;
    EXPECT_FALSE(counter.EffectCapped(state.vitals)) << "an empty plate warns of nothing";
    counter.AddPortion(IndexOf(counter, "air"));  // hydration +40 only
    EXPECT_FALSE(counter.EffectCapped(state.vitals)) << "a cut in hydration alone does not warn";
    // 95.5 + 40 is cut at 100, which leaves 4.5, written with a decimal comma.
    EXPECT_EQ(counter.EffectText(state.vitals), "Nutrisi +0 \u2022 Energi +0\nDehidrasi +4,5");
    counter.AddPortion(IndexOf(counter, "nasi"));  // hunger +25
    EXPECT_TRUE(counter.EffectCapped(state.vitals));
    // Hunger 90 + 25 is cut to +10 and sets off the warning. Energy 40 + 6 has room and shows in
    // full.
    EXPECT_EQ(counter.EffectText(state.vitals), "Nutrisi +10 \u2022 Energi +6\nDehidrasi +4,5");
}

TEST(WartegCounterTest, DrinksOnlyMealIsCaptionedAsDrinking) {
    RentalGameState state;
    WartegCounter counter("Warteg", false);
    counter.AddPortion(IndexOf(counter, "teh_manis"));
    ASSERT_EQ(counter.Checkout(state), WartegCounter::CheckoutResult::Started);
    // A single solid item on the plate would make it a meal; this one holds only sweet tea.
    EXPECT_EQ(counter.EatingCaption(state), "Sedang minum di warteg...");
}

TEST(WartegCounterTest, EatingClockStopsWhileDeadAndServesAtZero) {
    RentalGameState state;
    state.vitals.hunger = 10;
    WartegCounter counter("NasiPadang", false);
    counter.AddPortion(0);
    ASSERT_EQ(counter.Checkout(state), WartegCounter::CheckoutResult::Started);
    EXPECT_FALSE(counter.Tick(state, 2.0));
    // 5 s less the 2 s just ticked.
    EXPECT_DOUBLE_EQ(state.padang.remainingSeconds, 3.0);
    const double hp = state.vitals.hp;
    // With no health left the clock must stand still, otherwise the 5 s tick below would finish
    // the meal of a dead player.
    state.vitals.hp = 0;
    EXPECT_FALSE(counter.Tick(state, 5.0));
    EXPECT_DOUBLE_EQ(state.padang.remainingSeconds, 3.0);
    state.vitals.hp = hp;
    // The tick is longer than the 3 s left. The surplus is dropped and the portion is served one
    // time, taking hunger from 10 to 45.
    EXPECT_TRUE(counter.Tick(state, 5.0));
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 45.0);
    EXPECT_FALSE(counter.Tick(state, 1.0)) << "served once";
}

TEST(WartegCounterTest, DebtReviewOnlyWithADebtAndNoMealPending) {
    RentalGameState state;
    WartegCounter counter("Warteg", false);
    EXPECT_FALSE(counter.DebtEnabled(state));
    // Without a debt there is nothing to review, so no bill opens.
    EXPECT_FALSE(counter.ReviewDebt(state));
    state.warteg.debt = 7000;
    EXPECT_TRUE(counter.DebtEnabled(state));
    EXPECT_EQ(WartegCounter::DebtText(state, "Warteg"), "Utang Rp7.000 \u2022 Bayar");
    counter.AddPortion(0);
    ASSERT_EQ(counter.Checkout(state), WartegCounter::CheckoutResult::Started);
    // The debt is still 7,000 here. Both reviews and meals use the bill of the account, so a
    // review may not push aside a meal that waits to be settled.
    EXPECT_FALSE(counter.ReviewDebt(state)) << "a pending meal keeps its bill";
}

TEST(WartegCounterTest, PortionLimitsGiveTheirNotices) {
    WartegCounter counter("Warteg", false);
    const std::int32_t nasi = IndexOf(counter, "nasi");
    // Nine is the most portions of a priced item; the tenth gets the notice and is not added.
    for (int i = 0; i < 9; ++i)
        counter.AddPortion(nasi);
    EXPECT_EQ(counter.CountText(nasi), "9");
    EXPECT_EQ(counter.AddPortion(nasi), WartegCounter::PricedLimitNotice);
    // The limit counts per item: a full row of rice does not keep tea off the plate.
    EXPECT_EQ(counter.AddPortion(IndexOf(counter, "teh_manis")),
              "Sedikit tenaga tambahan dari teh manis dingin. Dehidrasi +25.");
    EXPECT_EQ(counter.RemovePortion(nasi), WartegCounter::UpdatedNotice);
    // A row with no portions shows a plus sign in place of 0.
    EXPECT_EQ(counter.CountText(IndexOf(counter, "ayam")), "+");
}

}  // namespace

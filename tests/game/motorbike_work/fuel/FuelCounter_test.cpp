/*
 * Checks the fuel counter's rules without any UI: typed text becomes an amount, the amount becomes
 * a quote bounded by the room in a 4-litre tank, and Refuel turns the quote into cash or credit.
 * The counter keeps the selected fuel, the typed amount and the last notice, while money, tank and
 * debt stay in the life state. Changes reach that state through a Runner, which lets a test choose
 * whether the save works. ViewOf derives the whole card from both, so it is read again after each
 * change of interest. The kiosk keeper's talk is covered at the end, since its last line decides
 * whether the card opens at all.
 */
#include "game/motorbike_work/fuel/FuelCounter.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/fuel/FuelKioskTalk.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace {

using kv::FuelCounter;
using kv::FuelKioskTalk;
using kv::RentalGameState;

// These are the indexes handed to Select. The amounts below follow from Rp18.000 a litre for the
// first and Rp10.000 for the second.
constexpr int kPertamax = 0;
constexpr int kPertalite = 1;

// A life riding his own matic with `liters` in the tank.
RentalGameState Rider(double liters, std::int32_t money = 100'000) {
    RentalGameState s;
    kv::test::GiveActiveBike(s);
    s.showroom.motorTank = kv::MotorFuelTank{true, liters};
    s.money = money;
    return s;
}

// Runs the counter's changes on `live` with a disk that works or fails.
FuelCounter::Runner Store(RentalGameState& live, bool works) {
    // The life is captured by reference, so it must outlive the runner. In the tests it is the
    // same object that Refuel or PayDebt reads, which is why the results can be checked on it
    // directly.
    return [&live, works](const kv::LifeAction& action) {
        return action.RunOn(live, [works] { return works; });
    };
}

// Brings a counter to the point just before payment. Reset(false) puts it on the refuelling side;
// `lends` decides whether credit is offered there.
FuelCounter Typed(bool lends, int fuel, const std::string& amount) {
    FuelCounter counter(lends);
    counter.Reset(false);
    counter.Select(fuel);
    counter.SetAmount(amount);
    return counter;
}

TEST(FuelCounterTest, OnlyAWholeNumberOfAtLeastAThousandIsQuoted) {
    // Spaces and a plus sign are refused rather than skipped, and thirteen digits are one too
    // many. Twelve digits still parse, to a value far beyond 32 bits, so amounts are carried as
    // 64-bit numbers.
    for (const char* bad : {" 1000", "1000 ", "+1000", "1234567890123"})
        EXPECT_EQ(FuelCounter::ParseAmount(bad), std::nullopt) << bad;
    EXPECT_EQ(FuelCounter::ParseAmount("1000"), 1000);
    EXPECT_EQ(FuelCounter::ParseAmount("999999999999"), 999'999'999'999);
    const RentalGameState s = Rider(1.5);
    // Too small, negative, grouped with a dot and empty all end the same way: no quote, one shared
    // hint, and buttons that fall back to captions without a price.
    for (const char* typed : {"999", "-1000", "1.000", ""}) {
        const FuelCounter counter = Typed(true, kPertamax, typed);
        const FuelCounter::View view = counter.ViewOf(s, true);
        EXPECT_EQ(counter.TryQuote(s, true), std::nullopt) << typed;
        EXPECT_EQ(view.feedback, "Masukkan nominal minimal Rp1.000.") << typed;
        EXPECT_FALSE(view.buyClickable) << typed;
        EXPECT_FALSE(view.borrowClickable) << typed;
        EXPECT_EQ(view.buyLabel, "Isi Bensin");
        EXPECT_EQ(view.borrowLabel, "Utang");
    }
}

// `price` is compared only when `fills` is true. A part refill costs exactly the typed amount, so
// the 1800 in the last case is just the cost of the remaining room.
struct QuoteCase {
    double tank;
    std::int64_t amount;
    std::int32_t price;
    bool fills;
    const char* liters;
};

TEST(FuelCounterTest, QuotesAreExactDecimalMoney) {
    const QuoteCase cases[] = {
        {1.5, 50'000, 45'000, true, "2,5"},           // the fill costs exactly Rp45.000
        {1.5, 20'000, 20'000, false, "1,111"},        // the money buys part of the room
        {1.5, 999'999'999'999, 45'000, true, "2,5"},  // twelve digits: the tank, no more
        {3.99995, 1000, 1, true, "<0,001"},           // a trace of room is still a Rupiah
        {3.9, 1000, 1800, false, "0,056"},
    };
    // Room times price is set against the amount. From 1.5 L there are 2.5 L free, or Rp45.000, so
    // 50'000 is cut to that; 20'000 buys 20'000 / 18'000 = 1.111 L. At 3.99995 L the room is worth
    // 0.9 Rupiah and the price is rounded up to 1.
    for (const QuoteCase& c : cases) {
        const auto quote = FuelCounter::QuoteFor(c.amount, c.tank, 18'000);
        ASSERT_TRUE(quote.has_value()) << c.tank << " " << c.amount;
        EXPECT_EQ(quote->price, c.fills ? c.price : c.amount) << c.tank << " " << c.amount;
        EXPECT_EQ(quote->fillsTank, c.fills) << c.tank << " " << c.amount;
        EXPECT_EQ(FuelCounter::LitersText(quote->liters), c.liters) << c.tank << " " << c.amount;
    }
    // A full tank gives no quote at all, rather than one of zero litres.
    EXPECT_EQ(FuelCounter::QuoteFor(1000, 4.0, 18'000), std::nullopt);
    // 1.1 L of room is 11000 at Pertalite's price, though 1.1 x 10000 in binary falls short.
    EXPECT_EQ(FuelCounter::QuoteFor(50'000, 2.9, 10'000)->price, 11'000);
}

TEST(FuelCounterTest, CashRefillFillsTheTankAndSaysWhatWasPaid) {
    RentalGameState s = Rider(1.5, 60'000);
    FuelCounter counter = Typed(false, kPertamax, "50000");
    const FuelCounter::View before = counter.ViewOf(s, true);
    EXPECT_EQ(before.summary, "Tangki 1,5 / 4 L   \u00B7   Uang Rp60.000");
    EXPECT_EQ(before.buyLabel, "Bayar Rp45.000");
    EXPECT_EQ(before.feedback, "Isi 2,5 L sampai penuh.");
    EXPECT_FALSE(before.borrowShown);
    // The price charged is the quoted 45'000 and not the typed 50'000, so 60'000 leaves 15'000.
    // Success also clears the typed amount.
    ASSERT_TRUE(counter.Refuel(s, true, false, Store(s, true)));
    EXPECT_EQ(s.money, 15'000);
    EXPECT_DOUBLE_EQ(s.showroom.MotorTank().Liters(), 4.0);
    EXPECT_EQ(counter.Notice(), "Tangki penuh. Dibayar Rp45.000.");
    EXPECT_EQ(counter.Amount(), "");
    const FuelCounter::View after = counter.ViewOf(s, true);
    EXPECT_FALSE(after.fuelButtonsClickable) << "a full tank takes no more";
    EXPECT_FALSE(after.nominalShown);
}

TEST(FuelCounterTest, PartRefillNamesTheFuelAndTheStreetRefusesShortCash) {
    RentalGameState s = Rider(1.5, 12'000);
    FuelCounter counter = Typed(false, kPertalite, "15000");
    // The tank has room for Rp25.000 of this fuel, so the 15'000 stands uncut and fails on the
    // 12'000 in the wallet.
    EXPECT_EQ(counter.ViewOf(s, true).feedback, "Uang tidak cukup. Total Rp15.000.");
    EXPECT_FALSE(counter.Refuel(s, true, false, Store(s, true)));
    EXPECT_FALSE(counter.Refuel(s, true, true, Store(s, true))) << "the street lends nothing";
    EXPECT_EQ(s.money, 12'000);
    counter.SetAmount("10000");
    // 10'000 buys one litre: the tank goes from 1.5 to 2.5 and the wallet keeps 2'000.
    ASSERT_TRUE(counter.Refuel(s, true, false, Store(s, true)));
    EXPECT_EQ(counter.Notice(), "1 L Pertalite ditambahkan.");
    EXPECT_EQ(s.money, 2'000);
    EXPECT_DOUBLE_EQ(s.showroom.MotorTank().Liters(), 2.5);
}

TEST(FuelCounterTest, CreditStopsAtTheLimitAndLeavesABillOnThePhone) {
    RentalGameState s = Rider(1.0, 0);
    // With a limit of Rp50.000 this leaves 5'000 of credit. The 10'000 typed first is refused
    // whole, not trimmed to what is left, and the 5'000 typed later lands exactly on the limit.
    s.fuelCredit.debt = 45'000;
    FuelCounter counter = Typed(true, kPertalite, "10000");
    FuelCounter::View view = counter.ViewOf(s, true);
    EXPECT_FALSE(view.borrowClickable);
    EXPECT_EQ(view.feedback, "Uang dan jatah utang tidak cukup.");
    EXPECT_FALSE(counter.Refuel(s, true, true, Store(s, true)));
    EXPECT_EQ(s.fuelCredit.debt, 45'000);

    counter.SetAmount("5000");
    view = counter.ViewOf(s, true);
    EXPECT_TRUE(view.borrowClickable);
    EXPECT_EQ(view.borrowLabel, "Utang Rp5.000");
    EXPECT_EQ(view.summary, "Tangki 1 / 4 L   \u00B7   Uang Rp0\nJatah utang Rp5.000 / Rp50.000");
    ASSERT_TRUE(counter.Refuel(s, true, true, Store(s, true)));
    EXPECT_EQ(s.fuelCredit.debt, 50'000);
    EXPECT_EQ(counter.Notice(), "0,5 L Pertalite ditambahkan. Utang bertambah Rp5.000.");
    // The bill keeps two numbers apart: what this refill added and what is owed in total
    // afterwards.
    ASSERT_EQ(s.phoneMessages.FuelBills().size(), 1u);
    EXPECT_EQ(s.phoneMessages.FuelBills().back().amount, 5'000);
    EXPECT_EQ(s.phoneMessages.FuelBills().back().balance, 50'000);
    EXPECT_NE(s.titleCreditLocations & (1 << 5), 0) << "credit taken at the fuel kiosk";
}

TEST(FuelCounterTest, AFailedSaveTakesTheWholeRefillBack) {
    // Both ways of paying have to roll back. The life starts with a debt and a bill already in
    // place, so the undo must remove just the new entry and leave the old one.
    for (bool onCredit : {false, true}) {
        RentalGameState s = Rider(1.5, 60'000);
        s.fuelCredit.debt = 10'000;
        s.phoneMessages.AddFuelBill(10'000, 10'000);
        const RentalGameState before = s.Copy();
        FuelCounter counter = Typed(true, kPertamax, "20000");
        EXPECT_FALSE(counter.Refuel(s, true, onCredit, Store(s, false)));
        EXPECT_EQ(counter.Notice(), "Pengisian belum tersimpan. Coba lagi.");
        EXPECT_EQ(s.showroom, before.showroom) << onCredit;
        EXPECT_EQ(s.money, before.money) << onCredit;
        EXPECT_EQ(s.fuelCredit, before.fuelCredit) << onCredit;
        EXPECT_EQ(s.titleCreditLocations, before.titleCreditLocations) << onCredit;
        EXPECT_EQ(s.phoneMessages.FuelBills(), before.phoneMessages.FuelBills()) << onCredit;
        EXPECT_EQ(counter.Amount(), "20000") << "the typed amount stays for another try";
    }
}

TEST(FuelCounterTest, TheDebtIsPaidWithWhatTheWalletHolds) {
    // The payment is the smaller of wallet and debt: 30'000 against 45'000 leaves 15'000 owed and
    // no cash.
    RentalGameState s = Rider(1.0, 30'000);
    s.fuelCredit.debt = 45'000;
    FuelCounter counter(true);
    counter.Reset(true);
    FuelCounter::View view = counter.ViewOf(s, false);
    EXPECT_EQ(view.buyLabel, "Bayar Utang Rp30.000");
    EXPECT_EQ(view.debtDetails, "Pembayaran Rp30.000\nSisa utang Rp15.000");
    EXPECT_TRUE(view.buyCentred);
    EXPECT_FALSE(view.debtButtonShown) << "no bike: no way back to refuelling";
    EXPECT_FALSE(counter.Refuel(s, true, false, Store(s, true))) << "not on the debt view";

    // The failed attempt comes first on the same counter and life, which shows that it leaves
    // nothing behind to hinder the retry.
    EXPECT_FALSE(counter.PayDebt(s, Store(s, false)));
    EXPECT_EQ(counter.Notice(), "Pembayaran belum tersimpan. Coba lagi.");
    EXPECT_EQ(s.money, 30'000);
    EXPECT_EQ(s.fuelCredit.debt, 45'000);

    ASSERT_TRUE(counter.PayDebt(s, Store(s, true)));
    EXPECT_EQ(counter.Notice(), "Utang dibayar Rp30.000.");
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.fuelCredit.debt, 15'000);
    view = counter.ViewOf(s, false);
    // Debt remains, but the wallet is empty, so the button goes dead while the notice of the last
    // payment stays on the card.
    EXPECT_FALSE(view.buyClickable);
    EXPECT_EQ(view.feedback, "Utang dibayar Rp30.000.");
}

TEST(FuelCounterTest, TheCardGuidesThePlayerStepByStep) {
    // The tank is full from the start, so the first hint shows that a bike missing from the kiosk
    // is reported before a full tank. The choice of fuel is asked for after both, and the amount
    // field waits for that choice.
    const RentalGameState s = Rider(4.0);
    FuelCounter counter(false);
    counter.Reset(false);
    EXPECT_EQ(counter.ViewOf(s, false).feedback, "Bawa motor ke kios untuk mengisi bensin.");
    EXPECT_EQ(counter.ViewOf(s, false).summary, "Uang Rp100.000");
    EXPECT_EQ(counter.ViewOf(s, true).feedback, "Tangki sudah penuh.");
    const RentalGameState empty = Rider(0.0);
    EXPECT_EQ(counter.ViewOf(empty, true).feedback, "Pilih jenis bensin.");
    EXPECT_FALSE(counter.ViewOf(empty, true).nominalShown);
    counter.Select(kPertamax);
    EXPECT_TRUE(counter.ViewOf(empty, true).nominalShown);
    EXPECT_EQ(counter.ViewOf(empty, true).summary, "Tangki 0 / 4 L   \u00B7   Uang Rp100.000");
}

TEST(FuelKioskTalkTest, TheLastLineOpensTheKioskOrEndsTheTalk) {
    struct Case {
        bool motor, debt;
        const char* caption;
        FuelKioskTalk::After last;
    };
    // A bike or a debt is enough to open the kiosk. With both, the bike decides the caption, as
    // the second case shows.
    const Case cases[] = {
        {true, false, "Pilih Bensin", FuelKioskTalk::After::OpenKiosk},
        {true, true, "Pilih Bensin", FuelKioskTalk::After::OpenKiosk},
        {false, true, "Lihat Tagihan", FuelKioskTalk::After::OpenKiosk},
        {false, false, "Tutup", FuelKioskTalk::After::Close},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FuelKioskTalk::LineAt(0, c.motor, c.debt).fromPlayer);
        EXPECT_EQ(FuelKioskTalk::NextAfter(0, c.motor, c.debt), FuelKioskTalk::After::NextLine);
        EXPECT_EQ(FuelKioskTalk::NextAfter(1, c.motor, c.debt), FuelKioskTalk::After::NextLine);
        EXPECT_EQ(FuelKioskTalk::LineAt(2, c.motor, c.debt).caption, c.caption);
        EXPECT_EQ(FuelKioskTalk::NextAfter(2, c.motor, c.debt), c.last);
    }
    EXPECT_EQ(FuelKioskTalk::LineAt(2, true, false).text,
              "Bensin boleh diutang sampai total Rp50.000. Utangnya wajib dibayar di kios. "
              "Setiap ada tagihan baru, aku kirim pesan lewat WA.");
    // Without a bike the card starts on the debt side, the one thing such a visitor can use it
    // for.
    EXPECT_TRUE(FuelKioskTalk::OpensOnDebt(false));
}

}  // namespace

/*
 * Exercises the phone shop's counter, which sells phones for cash or on instalments, collects
 * repayments and sells data packages. The counter remembers the selected model, while money, bag,
 * battery, credit and clock live in the game state passed to each call. Select comes before Buy,
 * since Buy acts on the chosen model. Purchases and repayments answer with a Sale: changed tells
 * whether the state was altered, and status is the text for the player. Draw turns the current
 * state into captions and enabled buttons.
 */
#include "game/shops/phone/PhoneShopCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"

namespace kv {
namespace {

// These are positions in the model list, not amounts of RAM: position 3 is the 4 GB phone and
// position 4 the 6 GB one.
constexpr int kOneGb = 0, kFourGb = 3, kSixGb = 4, kEightGb = 5;

RentalGameState Life(int money) {
    RentalGameState s;
    s.money = money;
    // Starting the clock at zero fixes the due dates: a credit taken now has its first instalment
    // due on 8 Nov, 08:00.
    s.gameSeconds = 0.0;
    return s;
}

// Puts a phone in the bag without going through the counter, then selects the best owned one so
// that the battery matches the bag. A failed ASSERT here leaves just this helper, and the calling
// test goes on.
void GivePhone(RentalGameState& s, int ram, const std::string& name) {
    ASSERT_TRUE(s.inventory.Add(PhoneInventory::ItemId(ram), name, "Elektronik", 1, ""));
    s.phoneBattery.SelectPhone(PhoneInventory::BestOwnedRam(s.inventory));
}

// The pointer leads into the state's own item list, so it must not be kept across a later
// purchase. It is null when no phone with that RAM is owned.
const OwnedItem* Item(const RentalGameState& s, int ram) {
    for (const OwnedItem& item : s.inventory.items) {
        if (item.id == PhoneInventory::ItemId(ram))
            return &item;
    }
    return nullptr;
}

TEST(PhoneShopCounterTest, ModelNamesAndPricesFollowTheRam) {
    // Each price is 500000 per GB, as in 6 * 500000 = 3000000. A size without a model name, such
    // as 5 GB, falls back to a plain "HP RAM" name.
    struct Case {
        int ram;
        const char* item;
        std::int32_t price;
    } cases[] = {
        {1, "Nokiyah C1 RAM 1 GB", 500'000},
        {6, "Realmeh C6 RAM 6 GB", 3'000'000},
        {16, "iPisang Pro Max RAM 16 GB", 8'000'000},
        {5, "HP RAM 5 GB", 2'500'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhoneShopCounter::ItemName(c.ram), c.item);
        EXPECT_EQ(PhoneShopCounter::PriceOf(c.ram), c.price);
    }
}

TEST(PhoneShopCounterTest, CreditIsOfferedUpToThreeMillionWithoutARunningCredit) {
    RentalGameState s = Life(0);
    // A price of zero is no credit purchase, and three million is the last price allowed. The
    // empty purse shows that cash plays no part in the decision.
    EXPECT_FALSE(PhoneShopCounter::CanBuyOnCredit(s, 0));
    EXPECT_TRUE(PhoneShopCounter::CanBuyOnCredit(s, 3'000'000));
    EXPECT_FALSE(PhoneShopCounter::CanBuyOnCredit(s, 3'000'001));
    s.phoneCredit = PhoneCredit::ForPurchase(500'000, 0.0);
    EXPECT_FALSE(PhoneShopCounter::CanBuyOnCredit(s, 500'000));
}

TEST(PhoneShopCounterTest, SelectingAModelTellsItsTerms) {
    RentalGameState s = Life(0);
    PhoneShopCounter counter;
    counter.Open(s);
    // The instalment is the price plus 20 percent, split in ten: 500000 becomes 600000, or 60000 a
    // week. The 8 GB phone costs 4000000, so it gets the cash-only text instead.
    EXPECT_EQ(counter.Select(s, kOneGb), "Bunga 20% \u2022 10 \u00d7 Rp60.000 setiap 7 hari.");
    EXPECT_EQ(counter.Select(s, kSixGb), "Bunga 20% \u2022 10 \u00d7 Rp360.000 setiap 7 hari.");
    EXPECT_EQ(counter.Select(s, kEightGb), "Model di atas Rp3.000.000 wajib dibayar tunai.");
    // A running credit: every model that could be bought on credit shows its bill instead, and
    // the credit button stays off for all of them.
    s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    EXPECT_EQ(
        counter.Select(s, kOneGb),
        "Sisa cicilan: Rp1.200.000 \u2022 Denda: Rp0\nJatuh tempo cicilan ke-1: 8 Nov, 08:00.");
    for (int i = 0; i < PhoneShopCounter::ModelCount; ++i) {
        counter.Select(s, i);
        EXPECT_FALSE(counter.Draw(s).creditEnabled) << i;
    }
}

TEST(PhoneShopCounterTest, RefusedPurchasesSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        int money;
        bool runningCredit;
        int model;
        bool onCredit;
        const char* says;
    } cases[] = {
        {"short of cash", 499'999, false, kOneGb, false, "Uang tunai tidak cukup."},
        {"credit over the limit", 0, false, kEightGb, true,
         "Model ini tidak bisa dibeli secara utang."},
        {"second credit", 0, true, kOneGb, true, "Lunasi utang HP sebelum mengambil utang baru."},
    };
    for (const Case& c : cases) {
        RentalGameState s = Life(c.money);
        if (c.runningCredit)
            s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
        // The snapshot is taken before Open and Select, so the comparison also proves that these
        // two leave the game state alone.
        const RentalGameState before = s.Copy();
        PhoneShopCounter counter;
        counter.Open(s);
        counter.Select(s, c.model);
        const PhoneShopCounter::Sale sale = counter.Buy(s, c.onCredit);
        EXPECT_FALSE(sale.changed) << c.name;
        EXPECT_EQ(sale.status, c.says) << c.name;
        EXPECT_TRUE(s == before) << c.name;
    }
}

TEST(PhoneShopCounterTest, CashPurchasePutsAFullPhoneInTheBag) {
    RentalGameState s = Life(520'000);
    PhoneShopCounter counter;
    counter.Open(s);
    counter.Select(s, kOneGb);
    EXPECT_EQ(counter.Draw(s).buyCaption, "TUNAI \u2022 Rp500.000");
    const PhoneShopCounter::Sale sale = counter.Buy(s, false);
    EXPECT_TRUE(sale.changed);
    EXPECT_EQ(sale.status, "Nokiyah C1 RAM 1 GB masuk ke inventori.");
    // 520000 - 500000.
    EXPECT_EQ(s.money, 20'000);
    const OwnedItem* phone = Item(s, 1);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->name, "Nokiyah C1 RAM 1 GB");
    EXPECT_EQ(phone->category, "Elektronik");
    EXPECT_EQ(phone->description, "Ponsel dengan RAM 1 GB.");
    // The first phone bought is also taken into use, with a full battery and no credit attached.
    EXPECT_EQ(s.phoneBattery.ram, 1);
    EXPECT_EQ(s.phoneBattery.Percent(), 100);
    EXPECT_FALSE(s.phoneCredit.IsActive());
}

TEST(PhoneShopCounterTest, ASecondPhoneOfTheSameRamKeepsItsName) {
    RentalGameState s = Life(2'000'000);
    // Phones of equal RAM share one item id. The purchase therefore raises the quantity of this
    // entry and must not overwrite its name with the shop's own.
    GivePhone(s, 4, "HP Kesayangan");
    PhoneShopCounter counter;
    counter.Select(s, kFourGb);
    ASSERT_TRUE(counter.Buy(s, false).changed);
    const OwnedItem* phone = Item(s, 4);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->name, "HP Kesayangan");
    EXPECT_EQ(phone->quantity, 2);
}

TEST(PhoneShopCounterTest, AChargingPhoneIsNotReselected) {
    // Enough for two 8 GB phones at 4000000 each, because the test buys the same model twice.
    RentalGameState s = Life(8'000'000);
    GivePhone(s, 4, "Xiaomay Mi 4 RAM 4 GB");
    s.phoneBattery.level = 0.3;
    s.phoneBattery.PlugAtLocation("GamePlay", "KonterHP", "Konter HP", 0);
    // The whole battery record is compared, so a purchase during charging may change neither the
    // selected RAM, the level of 0.3 nor the plug.
    const PhoneBattery before = s.phoneBattery;
    PhoneShopCounter counter;
    counter.Select(s, kEightGb);
    ASSERT_TRUE(counter.Buy(s, false).changed);
    EXPECT_TRUE(s.phoneBattery == before);
    // Not charging, the better phone is taken up full.
    s.phoneBattery.Unplug();
    counter.Select(s, kEightGb);
    ASSERT_TRUE(counter.Buy(s, false).changed);
    EXPECT_EQ(s.phoneBattery.ram, 8);
    EXPECT_EQ(s.phoneBattery.level, 1.0);
}

TEST(PhoneShopCounterTest, CreditPurchaseOfTheDearestCreditModel) {
    RentalGameState s = Life(0);
    PhoneShopCounter counter;
    counter.Select(s, kSixGb);
    // With no cash the two buttons differ: credit is open at exactly three million, while the cash
    // button is off.
    EXPECT_TRUE(counter.Draw(s).creditEnabled);
    EXPECT_FALSE(counter.Draw(s).buyEnabled);
    const PhoneShopCounter::Sale sale = counter.Buy(s, true);
    ASSERT_TRUE(sale.changed);
    EXPECT_EQ(s.money, 0);
    // The debt recorded is the price with interest, 3000000 * 1.2. Nothing is taken from the purse
    // at the time of purchase.
    EXPECT_EQ(s.phoneCredit.total, 3'600'000);
    EXPECT_EQ(sale.status,
              "Sisa cicilan: Rp3.600.000 \u2022 Denda: Rp0\nJatuh tempo cicilan "
              "ke-1: 8 Nov, 08:00.");
    EXPECT_NE(Item(s, 6), nullptr);
}

TEST(PhoneShopCounterTest, RepaymentEarlyThenRefusedUntilTheNextWeek) {
    RentalGameState s = Life(1'000'000);
    PhoneShopCounter counter;
    counter.Select(s, 1);  // 2 GB: Rp1.200.000 in ten instalments of Rp120.000
    ASSERT_TRUE(counter.Buy(s, true).changed);
    EXPECT_EQ(counter.Draw(s).repayCaption, "BAYAR \u2022 Rp120.000");
    // The first instalment may be paid at once, before its due date. That leaves 1200000 - 120000
    // = 1080000 to pay.
    PhoneShopCounter::Sale paid = counter.Repay(s);
    EXPECT_TRUE(paid.changed);
    EXPECT_EQ(paid.status, "Tagihan Rp120.000 dibayar. Sisa cicilan Rp1.080.000.");
    EXPECT_EQ(s.money, 880'000);
    // One instalment ahead is the limit: another attempt in the same week is refused, although the
    // purse could cover it.
    PhoneShopCounter::Sale again = counter.Repay(s);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.status, "Belum ada tagihan yang harus dibayar.");
    EXPECT_EQ(counter.Draw(s).repayCaption, "BAYAR UTANG");
    // A week later the second instalment can be paid, but 100000 does not cover 120000. No part
    // payment is taken.
    s.gameSeconds = 7 * PhoneCredit::Day;
    s.money = 100'000;
    PhoneShopCounter::Sale shortOfCash = counter.Repay(s);
    EXPECT_FALSE(shortOfCash.changed);
    EXPECT_EQ(shortOfCash.status, "Uang tunai kurang untuk membayar tagihan penuh.");
    EXPECT_EQ(s.money, 100'000);
}

TEST(PhoneShopCounterTest, TheLastInstalmentSettlesTheCredit) {
    RentalGameState s = Life(200'000);
    s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    // Nine of ten instalments are marked as paid directly, so one of 120000 is left and the 200000
    // in cash covers it.
    s.phoneCredit.paidInstallments = 9;
    s.gameSeconds = 9 * PhoneCredit::Week;
    // Repay needs neither Open nor Select and works on a const counter, since the credit is held
    // in the state.
    const PhoneShopCounter counter;
    const PhoneShopCounter::Sale sale = counter.Repay(s);
    EXPECT_TRUE(sale.changed);
    EXPECT_EQ(sale.status, "Utang HP sudah lunas.");
    // Once settled, the bill text goes back to the offer of a new credit.
    EXPECT_EQ(PhoneShopCounter::BillDetails(s), "HP sampai Rp3.000.000 bisa dibeli secara utang.");
}

TEST(PhoneShopCounterTest, DataPackagesNeedAPhoneAndTheCash) {
    RentalGameState s = Life(12'000);
    PhoneShopCounter counter;
    EXPECT_EQ(counter.ShowDataTab(s, true), "Beli HP dulu untuk mengisi kuota.");
    // The cash would pay for the cheapest package, so it is the missing phone that keeps them all
    // off.
    for (bool enabled : counter.Draw(s).packageEnabled)
        EXPECT_FALSE(enabled);
    EXPECT_FALSE(counter.BuyData(s, 0).changed);
    GivePhone(s, 1, "Nokiyah C1 RAM 1 GB");
    EXPECT_EQ(counter.ShowDataTab(s, true),
              "Paket dibayar tunai. Sisa kuota hangus saat masa aktif habis.");
    const PhoneShopCounter::View v = counter.Draw(s);
    EXPECT_EQ(v.tabCaption, "KEMBALI KE DAFTAR HP");
    // With 12000 in cash the first two packages are within reach and the last two are not. This
    // view was drawn before the purchase and is not updated by it.
    EXPECT_EQ((std::array<bool, 4>{true, true, false, false}), v.packageEnabled);
    const PhoneShopCounter::Sale sale = counter.BuyData(s, 0);
    ASSERT_TRUE(sale.changed);
    EXPECT_EQ(sale.status, "Paket 200 MB aktif selama 1 hari.");
    EXPECT_EQ(s.money, 10'000);
    EXPECT_EQ(counter.Draw(s).wallet, "Tunai: Rp10.000    Kuota: 200 MB");
    // The day's package runs out: the quota shown follows.
    s.gameSeconds = PhoneCredit::Day;
    // Bought at second 0, the one-day package is already over at exactly one day, not just after
    // it.
    EXPECT_EQ(counter.Draw(s).wallet, "Tunai: Rp10.000    Kuota: 0 MB");
}

TEST(PhoneShopCounterTest, PackageCaptions) {
    // Indices 0 and 3 are the two ends of the list of four packages.
    EXPECT_EQ(PhoneShopCounter::PackageCaption(0), "200 MB  /  1 hari  /  Rp2.000");
    EXPECT_EQ(PhoneShopCounter::PackageCaption(3), "10 GB  /  7 hari  /  Rp80.000");
}

}  // namespace
}  // namespace kv

/*
 * Drives the shop counter without any window. The counter keeps the view, the focused row and the
 * basket, while money, debt, cigarettes and stored goods live in the RentalGameState passed to its
 * calls. Open comes first and resets the counter, Choose then fills the basket, and Purchase or
 * Checkout acts on it. Checkout follows the current view: it pays cash in the shop, picks a
 * cigarette brand in the stock view and pays off debt in the debt view. Both write to `changed`
 * whether the life was altered.
 */
#include "game/shops/kelontong/KelontongCounter.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace {

using kv::KelontongCounter;
using kv::KelontongPurchaseResult;
using kv::RentalGameState;

// Finds a row by grocery id so that tests do not depend on the catalogue's order. AtShopIndex can
// return null for a row that is no grocery, hence the check on `g`. An unknown id marks the test
// as failed without stopping it and gives -1.
std::int32_t RowOf(const std::string& groceryId) {
    for (std::int32_t i = 0; i < KelontongCounter::RowCount; ++i) {
        const kv::GroceryProduct* g = kv::KelontongGroceries::AtShopIndex(i);
        if (g && g->Id() == "kelontong/" + groceryId)
            return i;
    }
    ADD_FAILURE() << groceryId;
    return -1;
}

TEST(KelontongCounterTest, OpeningAlwaysShowsTheShopWithAnEmptyBasketAndTheChosenBrand) {
    RentalGameState state;
    state.kelontong.debt = 5000;
    state.cigarettes.sticks[2] = 12;
    ASSERT_TRUE(state.cigarettes.Select(2));
    KelontongCounter counter;
    counter.Open(state);
    // Fills the basket and moves the focus away from the brand, and the next line leaves the shop
    // view. The second Open therefore has all three to put back.
    counter.Choose(state, RowOf("aqua-600"));
    ASSERT_TRUE(counter.EnterDebt());
    EXPECT_EQ(counter.CurrentView(), KelontongCounter::View::Debt);
    EXPECT_EQ(counter.Heading(), "UTANG KELONTONG");
    EXPECT_EQ(counter.ClearLabel(), "Kembali");
    EXPECT_EQ(counter.Open(state), KelontongCounter::ShopNotice);
    EXPECT_EQ(counter.CurrentView(), KelontongCounter::View::Shop);
    EXPECT_EQ(counter.Basket().Count(), 0);
    // The focus returns to the selected brand, row 2, and the details report its 12 sticks.
    EXPECT_EQ(counter.Focused(), 2);
    EXPECT_EQ(counter.Details(state),
              "Rokok isi 12 batang. Satu batang selesai dihisap menambah 10 energi.");
}

TEST(KelontongCounterTest, CashOnlyStoreRefusesKasbonByAnyPath) {
    RentalGameState state;
    state.money = 100000;
    // The constructor's flag makes the store cash only.
    KelontongCounter counter(true);
    counter.Open(state);
    EXPECT_FALSE(counter.ShowsKasbon());
    EXPECT_FALSE(counter.ShowsDebtButton());
    EXPECT_FALSE(counter.EnterDebt());
    counter.Choose(state, RowOf("aqua-600"));
    // Starts as true so that the false afterwards proves Purchase writes the flag on a refusal
    // too.
    bool changed = true;
    EXPECT_EQ(counter.Purchase(state, true, changed), KelontongCounter::CashOnlyNotice);
    EXPECT_FALSE(changed);
    EXPECT_EQ(state.kelontong.debt, 0);
    EXPECT_EQ(state.money, 100000);
    // The refused credit purchase kept the basket, so Checkout can sell the same bottle for cash
    // without another Choose.
    EXPECT_EQ(counter.Checkout(state, changed), KelontongCounter::PurchasedNotice);
    EXPECT_TRUE(changed);
    EXPECT_LT(state.money, 100000);
}

TEST(KelontongCounterTest, StreetStoresSellNoIngredientsNorGas) {
    RentalGameState state;
    KelontongCounter counter(true);
    // This flag, unlike the cash-only one, narrows the range of goods.
    counter.SetStreetStore(true);
    counter.Open(state);
    for (const char* id : {"gula-dapur", "tukar-gas-3kg"}) {
        SCOPED_TRACE(id);
        const std::int32_t row = RowOf(id);
        EXPECT_FALSE(counter.SoldHere(row));
        EXPECT_FALSE(counter.Visible(state, row, 0, ""));
        // No value at all means the row is not sold here. That differs from an empty string, which
        // Choose returns when a unit was added, and from a text, which gives the reason for a
        // refusal.
        EXPECT_FALSE(counter.Choose(state, row).has_value());
        EXPECT_EQ(counter.Basket().Quantity(row), 0);
    }
    const auto rows = counter.VisibleRows(state, 0, "");
    // Six rows drop out in a street store, the two ids above among them. The default counter below
    // lists the full range.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(KelontongCounter::RowCount - 6));
    KelontongCounter town;
    EXPECT_EQ(town.VisibleRows(state, 0, "").size(),
              static_cast<std::size_t>(KelontongCounter::RowCount));
}

TEST(KelontongCounterTest, SearchAndCategoryFilterTheRows) {
    RentalGameState state;
    KelontongCounter counter;
    counter.Open(state);
    struct Case {
        std::int32_t category;
        const char* search;
        std::size_t rows;
    };
    const std::int32_t instant = 8;  // "Makanan instan"
    ASSERT_EQ(kv::KelontongGroceries::Categories()[instant], "Makanan instan");
    // Category 0 with an empty search lets each row through. The search ignores case and outer
    // spaces, so "  INDOMIE " finds 2 rows. Both filters must match: category 8 has 9 rows, "roti"
    // cuts them to 3, and "aqua" leaves none because those drinks belong elsewhere. Changes to the
    // catalogue change these counts.
    for (const Case c : {Case{0, "  INDOMIE ", 2}, Case{instant, "", 9}, Case{instant, "roti", 3},
                         Case{instant, "aqua", 0}, Case{1, "", 34}}) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(counter.VisibleRows(state, c.category, c.search).size(), c.rows);
    }
}

TEST(KelontongCounterTest, StockViewHidesEmptyRowsButKeepsTheBurningBrand) {
    RentalGameState state;
    state.cigarettes.sticks[0] = 0;
    state.cigarettes.sticks[3] = 5;
    // Brand 0 has no sticks left but one is still burning, with 12 seconds to go, so its row must
    // stay in the stock view.
    state.cigarettes.litProduct = 0;
    state.cigarettes.remainingSeconds = 12;
    // 1500 is above what a badge can show: the badge is cut to "999+", while the price text gives
    // the full count.
    ASSERT_TRUE(state.inventory.Add("kelontong/roti-sobek", "Roti sobek kecil", "Makanan instan",
                                    1500, ""));
    KelontongCounter counter;
    counter.Open(state);
    EXPECT_EQ(counter.SwitchView(state, true), KelontongCounter::StockNotice);
    EXPECT_EQ(counter.Focused(), 3) << "the chosen brand has no sticks: the first that has";
    const auto rows = counter.VisibleRows(state, 0, "");
    // Rows come in shop order, with the burning brand first although it is empty.
    const std::vector<std::int32_t> want{0, 3, RowOf("roti-sobek")};
    EXPECT_EQ(rows, want);
    EXPECT_EQ(counter.Badge(state, RowOf("roti-sobek")), "999+");
    EXPECT_EQ(counter.PriceText(state, RowOf("roti-sobek")), "1500 buah");
    EXPECT_EQ(counter.PriceText(state, 3), "5 batang");
    EXPECT_EQ(counter.MainLabel(), "Pakai");
    bool changed = false;
    // In the stock view Checkout selects the focused brand, here 3, and buys nothing.
    EXPECT_EQ(counter.Checkout(state, changed), KelontongCounter::BrandChosenNotice);
    EXPECT_EQ(state.cigarettes.selected, 3);
    // A stored grocery has no action at this counter, so focusing it turns the main button off.
    counter.Choose(state, RowOf("roti-sobek"));
    EXPECT_EQ(counter.MainLabel(), "Tersimpan");
    EXPECT_FALSE(counter.MainEnabled(state));
}

TEST(KelontongCounterTest, BadgesCountUpToNineHundredNinetyNine) {
    EXPECT_EQ(KelontongCounter::CountBadge(0), "0");
    EXPECT_EQ(KelontongCounter::CountBadge(999), "999");
    EXPECT_EQ(KelontongCounter::CountBadge(1000), "999+");
}

TEST(KelontongCounterTest, GasWithoutACylinderShowsWhyAndAddsNothing) {
    RentalGameState state;
    state.kitchen.cylinderCarried = false;
    KelontongCounter counter;
    counter.Open(state);
    const std::int32_t gas = RowOf("tukar-gas-3kg");
    // The refusal comes at the moment of choosing, not at payment, so the exchange never gets into
    // the basket.
    const auto notice = counter.Choose(state, gas);
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(*notice, "Bawa tabung gas 3 kg yang kosong dari dapur kontrakan untuk ditukar.");
    EXPECT_EQ(counter.Basket().Quantity(gas), 0);
}

TEST(KelontongCounterTest, PayingKasbonWithAnEmptyWalletLeavesTheDebt) {
    RentalGameState state;
    state.money = 0;
    state.kelontong.debt = 8000;
    KelontongCounter counter;
    counter.Open(state);
    ASSERT_TRUE(counter.EnterDebt());
    EXPECT_FALSE(counter.MainEnabled(state));
    bool changed = false;
    // The disabled button is not the sole guard: Checkout called directly also refuses and keeps
    // the debt.
    EXPECT_EQ(counter.Checkout(state, changed), KelontongCounter::NoMoneyForDebtNotice);
    EXPECT_EQ(state.kelontong.debt, 8000);
    state.money = 5000;
    // Details previews the payment that Checkout then makes. The wallet's 5,000 is less than the
    // 8,000 owed, so all of it is paid and 3,000 stays as debt.
    EXPECT_EQ(counter.Details(state), "Dibayar: Rp5.000\nSisa: Rp3.000");
    EXPECT_EQ(counter.Checkout(state, changed), "Dibayar Rp5.000. Sisa utang Rp3.000.");
    EXPECT_EQ(state.money, 0);
}

TEST(KelontongCounterTest, KasbonWithAnEmptyBasketAsksForAProduct) {
    RentalGameState state;
    KelontongCounter counter;
    counter.Open(state);
    // The credit button stays enabled with an empty basket, so pressing it can explain what is
    // missing.
    EXPECT_TRUE(counter.KasbonEnabled(state));
    bool changed = true;
    EXPECT_EQ(counter.Purchase(state, true, changed), "Pilih produk terlebih dahulu.");
    EXPECT_FALSE(changed);
    counter.Choose(state, RowOf("aqua-600"));
    // rfind with position 0 matches only at the start, which checks the wording without tying the
    // test to the product's price.
    EXPECT_EQ(counter.Purchase(state, true, changed).rfind("Produk masuk inventori. Utang: Rp", 0),
              0u);
    EXPECT_GT(state.kelontong.debt, 0);
}

TEST(KelontongCounterTest, PurchaseResultsMapToTheirNotices) {
    RentalGameState state;
    // The credit notice reads the debt from the state, so Purchased gives two texts depending on
    // `credit`: one without an amount and one with Rp1.200.
    state.kelontong.debt = 1200;
    struct Case {
        KelontongPurchaseResult result;
        bool credit;
        const char* notice;
    };
    const Case cases[] = {
        {KelontongPurchaseResult::Purchased, false, "Pembelian berhasil. Produk masuk inventori."},
        {KelontongPurchaseResult::Purchased, true, "Produk masuk inventori. Utang: Rp1.200."},
        {KelontongPurchaseResult::InsufficientFunds, false,
         "Uang belum cukup. Kurangi belanja dulu."},
        {KelontongPurchaseResult::InventoryFull, false, "Persediaan sudah penuh."},
        {KelontongPurchaseResult::CreditLimit, true,
         "Utang maksimal Rp50.000. Kurangi belanja atau bayar utang dulu."},
        {KelontongPurchaseResult::CylinderNotEmpty, false,
         "Tabung gas masih berisi. Bawa tabung kosong untuk ditukar."},
        {KelontongPurchaseResult::Empty, false, "Pilih produk terlebih dahulu."},
        {KelontongPurchaseResult::Dead, false, "Pilih produk terlebih dahulu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        EXPECT_EQ(KelontongCounter::PurchaseNotice(c.result, state, c.credit), c.notice);
    }
}

TEST(KelontongCounterTest, BasketLimitsGiveTheirNotice) {
    RentalGameState state;
    KelontongCounter counter;
    counter.Open(state);
    const std::int32_t aqua = RowOf("aqua-600");
    // Nine units of one product fit. Each successful Choose answers with an empty string; the
    // tenth is refused and the badge stays at "9".
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(counter.Choose(state, aqua), std::string());
    EXPECT_EQ(counter.Choose(state, aqua), KelontongCounter::BasketLimitNotice);
    EXPECT_EQ(counter.Badge(state, aqua), "9");
    // The unit starts with a space so that it can be put straight after a number.
    EXPECT_EQ(KelontongCounter::Unit(kv::KelontongCatalog::SilverPaintIndex()), " kaleng");
}

}  // namespace

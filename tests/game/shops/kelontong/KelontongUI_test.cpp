/*
 * Runs the shop window in a test world and checks that presses reach the counter's rules, the
 * shown texts and the saved life. Start must come first in each test: it starts the session,
 * installs the window and opens it at a place. Changes made outside a button press go through
 * world.Do, and Play lets time pass so that the window can react. State gives the running life and
 * Saved the stored one, so comparing both shows that a purchase was also written.
 */
#include "game/shops/kelontong/KelontongUI.h"

#include <gtest/gtest.h>

#include "game/shops/KelontongCatalog.h"
#include "tests/game/shops/ShopWindowFixture.h"

namespace {

using kv::KelontongCounter;
using kv::KelontongUI;
using kv::RentalGameState;

class KelontongUITest : public ::testing::Test {
public:
    // Places the window over a given life. `ui` is set inside the callback, so it is null until
    // shop.Start has run it. The window is installed before Open is called on it.
    void Start(RentalGameState life, bool cashOnly = false) {
        shop.Start(std::move(life), [this, cashOnly](kv::LifeGameSession&) {
            ui = &KelontongUI::Install();
            place = {"WarungKelontong", "WARUNG KELONTONG", "Pak Darto", cashOnly, true};
        });
        shop.world.Do([this] { ui->Open(place); });
        shop.Play(0.4);  // the panel takes no taps while it rises into place
    }

    kv::shops_test::ShopWindowFixture shop;
    KelontongUI* ui = nullptr;
    kv::ShopPlace place;
};

TEST_F(KelontongUITest, BuysAPackForCashAndSavesIt) {
    RentalGameState life;
    life.money = 20000;
    Start(life);
    EXPECT_EQ(ui->title->text, "WARUNG KELONTONG");
    EXPECT_EQ(ui->VisibleRowCount(), KelontongCounter::RowCount);
    shop.Press(ui->products[0].get());  // a pack of the first brand
    // An empty row shows "+" and a filled one its quantity, so one press turns the badge to "1".
    EXPECT_EQ(ui->badges[0]->text, "1");
    EXPECT_TRUE(ui->buy->interactable());
    shop.Press(ui->buy.get());
    EXPECT_EQ(ui->Notice(), KelontongCounter::PurchasedNotice);
    EXPECT_EQ(shop.State().cigarettes.sticks[0], kv::KelontongCatalog::SticksPerPack);
    EXPECT_EQ(shop.Saved().cigarettes.sticks[0], kv::KelontongCatalog::SticksPerPack);
    EXPECT_EQ(shop.State().money, 20000 - kv::KelontongCatalog::Products()[0].Price);
    EXPECT_EQ(ui->badges[0]->text, "+") << "the basket is empty after buying";
}

TEST_F(KelontongUITest, CashOnlyStoreHidesKasbonAndRefusesIt) {
    Start({}, true);
    EXPECT_FALSE(ui->credit->gameObject().activeSelf());
    EXPECT_FALSE(ui->reviewDebt->gameObject().activeSelf());
    // Something is put in the basket first, so that the refusal comes from the store's rule and
    // not from having nothing to buy.
    shop.Press(ui->products[40].get());
    // The credit button is hidden and cannot be pressed, so its handler is called directly to show
    // that it refuses as well.
    shop.world.Do([this] { ui->PurchaseOnCredit(); });
    EXPECT_EQ(ui->Notice(), KelontongCounter::CashOnlyNotice);
    EXPECT_EQ(shop.State().kelontong.debt, 0);
}

TEST_F(KelontongUITest, PaysTheKasbonFromTheDebtView) {
    RentalGameState life;
    life.money = 3000;
    life.kelontong.debt = 5000;
    Start(life);
    shop.Press(ui->reviewDebt.get());
    EXPECT_EQ(ui->heading->text, "UTANG KELONTONG");
    EXPECT_EQ(ui->buyLabel->text, "Bayar");
    // The wallet holds less than the debt, so all 3,000 is paid and 5,000 - 3,000 = 2,000 remains,
    // also in the saved life.
    shop.Press(ui->buy.get());
    EXPECT_EQ(ui->Notice(), "Dibayar Rp3.000. Sisa utang Rp2.000.");
    EXPECT_EQ(shop.Saved().kelontong.debt, 2000);
    shop.Press(ui->clear.get());
    EXPECT_EQ(ui->heading->text, "BELANJAMU") << "Kembali leaves the debt view";
}

TEST_F(KelontongUITest, SearchNarrowsTheListAndShowsTheEmptyMarker) {
    Start({});
    shop.world.Do([this] {
        // SetTextWithoutNotify changes the field without calling its listeners, so SetSearch has
        // to be called by hand to apply the filter.
        ui->search->SetTextWithoutNotify("indomie");
        ui->SetSearch("indomie");
    });
    EXPECT_EQ(ui->VisibleRowCount(), 2);
    EXPECT_FALSE(ui->empty->activeSelf());
    shop.world.Do([this] {
        ui->search->SetTextWithoutNotify("zzz");
        ui->SetSearch("zzz");
    });
    EXPECT_EQ(ui->VisibleRowCount(), 0);
    EXPECT_TRUE(ui->empty->activeSelf());
}

TEST_F(KelontongUITest, OnlyRowsNearTheViewportStayBuiltAsTheListScrolls) {
    Start({});
    // `products` holds every row, built or not; whether a row's object is active tells if it is
    // built. VisibleRowCount counts what the filter lets through, wherever the list is scrolled.
    const auto& rows = ui->products;
    ASSERT_EQ(ui->VisibleRowCount(), KelontongCounter::RowCount);
    EXPECT_TRUE(rows.front()->gameObject().activeSelf());
    EXPECT_FALSE(rows.back()->gameObject().activeSelf());

    // Scrolled to the end: the last rows are built, the first ones are let go.
    shop.world.Do([this] {
        // An offset equal to the content's whole height reaches at least to the last row.
        const float end = ui->content->sizeDelta().y;
        ui->content->SetAnchoredPosition({ui->content->anchoredPosition().x, end});
    });
    // The rows are switched while time runs, not at the moment the position is set.
    shop.Play(0.1);
    EXPECT_TRUE(rows.back()->gameObject().activeSelf());
    EXPECT_FALSE(rows.front()->gameObject().activeSelf());
    EXPECT_EQ(ui->VisibleRowCount(), KelontongCounter::RowCount) << "the filter is unchanged";

    // A search puts the list back at the top with every matching row built.
    shop.world.Do([this] {
        ui->search->SetTextWithoutNotify("indomie");
        ui->SetSearch("indomie");
    });
    // Counts active rows over the whole list, so a row left over from the scrolled position would
    // also raise the number above 2.
    int built = 0;
    for (const auto& row : rows)
        built += row->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(built, 2);
}

}  // namespace

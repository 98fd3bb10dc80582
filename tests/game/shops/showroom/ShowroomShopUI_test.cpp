/*
 * Drives the showroom window by button presses on a real session and checks title, message, money
 * and stored bikes after each purchase or payment. A cash sale takes two presses on a row to reach
 * the confirmation page and one on the action button to buy. The recurring rule is that money and
 * ownership change together with the save: when the disk is full both stay as they were and the
 * window says so.
 */
#include "game/shops/showroom/ShowroomShopUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Format.h"
#include "game/shops/ShowroomPurchase.h"

#include "tests/game/shops/ShopWindowFixture.h"

namespace {

using kv::RentalGameState;
using kv::ShowroomMotor;
using kv::ShowroomShopUI;

class ShowroomShopUITest : public ::testing::Test {
public:
    // Call once per case, before any press. The life is taken by value, so the caller's copy keeps
    // the starting figures and can serve as the expected value later.
    void Start(RentalGameState life, bool placeOpen = true) {
        shop.Start(std::move(life), [](kv::LifeGameSession&) {});
        ui = std::make_unique<ShowroomShopUI>(shop.session);
        shop.world.Do([this, placeOpen] {
            ui->Open({"ShowroomMotor", "Showroom Motor", "Vina", false, placeOpen}, nullptr);
        });
        // Presses come only after this 0.4 s of play, once the window has been opened in the
        // world.
        shop.Play(0.4);
    }
    void Press(engine::Button* b) { shop.Press(b); }

    kv::shops_test::ShopWindowFixture shop;
    // Declared after shop because members are destroyed in reverse order: the window goes first,
    // while the session it was built from still exists.
    std::unique_ptr<ShowroomShopUI> ui;
};

TEST_F(ShowroomShopUITest, BuysAMaticForCash) {
    RentalGameState life;
    life.money = 25'000'000;
    Start(life);
    EXPECT_EQ(ui->title->text, "Daftar Motor");
    EXPECT_FALSE(ui->rowIcons[0]->gameObject().activeSelf()) << "no picture set, none shown";
    Press(ui->rows[0].get());
    Press(ui->rows[0].get());
    EXPECT_EQ(ui->title->text, "Konfirmasi Tunai");
    Press(ui->action.get());
    EXPECT_EQ(ui->title->text, "Daftar Motor");
    EXPECT_EQ(ui->detailsText->text, "Motor Matic berhasil dibeli tunai.");
    EXPECT_EQ(shop.State().showroom.Owned(ShowroomMotor::Matic), 1);
    // 25,000,000 less the 20,000,000 price of the Matic.
    EXPECT_EQ(shop.State().money, 5'000'000);
}

TEST_F(ShowroomShopUITest, FailedSaveLeavesMoneyAndBikesAsBefore) {
    RentalGameState life;
    life.money = 25'000'000;
    Start(life);
    shop.DiskFull(true);
    Press(ui->rows[0].get());
    Press(ui->rows[0].get());
    Press(ui->action.get());
    // The page does not fall back to the list, so the single action press further down is enough
    // to try again.
    EXPECT_EQ(ui->title->text, "Konfirmasi Tunai");
    EXPECT_EQ(ui->detailsText->text, kv::ShowroomShopPages::PurchaseNotSaved);
    EXPECT_EQ(shop.State().money, 25'000'000);
    // Comparing the whole showroom record also catches a half-made purchase that a count of bikes
    // would miss.
    EXPECT_EQ(shop.State().showroom, life.showroom);

    shop.DiskFull(false);
    Press(ui->action.get());
    EXPECT_EQ(ui->detailsText->text, "Motor Matic berhasil dibeli tunai.");
    EXPECT_EQ(shop.Saved().showroom.Owned(ShowroomMotor::Matic), 1);
    EXPECT_EQ(shop.Saved().money, 5'000'000);
}

TEST_F(ShowroomShopUITest, PaysTheDueInstalmentOrGivesItBackWhenTheDiskIsFull) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "saved");
        RentalGameState life;
        life.money = 25'000'000;
        std::string error;
        ASSERT_TRUE(kv::ShowroomPurchase::Try(life, ShowroomMotor::Matic, 12, error));
        // One hour before the first instalment falls due, so there is a bill to pay.
        life.gameSeconds = life.showroom.MonthlyCredit().DueAt(1) - 3600.0;
        Start(life);
        Press(ui->action.get());  // the catalogue's bill button
        ASSERT_EQ(ui->Pages().CurrentPage(), kv::ShowroomShopPages::Page::Bill);
        shop.DiskFull(full);
        Press(ui->action.get());
        shop.DiskFull(false);
        // Worked out from the local life, which still has the instalment unpaid; the session's own
        // state may already have moved on to the next bill.
        const std::int64_t each = life.showroom.CurrentBill(life.gameSeconds).Amount();
        const std::string said = full ? std::string(kv::ShowroomShopPages::PaymentNotSaved)
                                      : "Pembayaran " + engine::FormatRupiah(each) + " diterima.";
        EXPECT_NE(ui->detailsText->text.find(said), std::string::npos) << ui->detailsText->text;
        // life.money is read after Try, so whatever the credit purchase itself took is already out
        // and only the instalment can make a difference.
        EXPECT_EQ(shop.State().money, life.money - (full ? 0 : each));
        EXPECT_EQ(shop.Saved().showroom.Paid(), full ? 0 : 1);
    }
}

TEST_F(ShowroomShopUITest, ClosedDealerSellsNothing) {
    RentalGameState life;
    life.money = 25'000'000;
    Start(life, false);
    EXPECT_FALSE(ui->CanTransact());
    // The same three presses that buy a bike at an open dealer; here they must leave both the
    // money and the text alone.
    Press(ui->rows[0].get());
    Press(ui->rows[0].get());
    Press(ui->action.get());
    EXPECT_EQ(shop.State().money, 25'000'000);
    EXPECT_EQ(ui->detailsText->text, "Pembayaran langsung dipotong dari saldo tunai.")
        << "a refused click shows nothing";
}

}  // namespace

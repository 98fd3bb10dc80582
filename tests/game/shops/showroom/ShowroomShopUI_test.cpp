#include "game/shops/showroom/ShowroomShopUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/shops/ShopWindowFixture.h"

namespace {

using kv::RentalGameState;
using kv::ShowroomMotor;
using kv::ShowroomShopUI;

class ShowroomShopUITest : public ::testing::Test {
public:
    void Start(RentalGameState life, bool placeOpen = true) {
        shop.Start(std::move(life), [](kv::LifeGameSession&) {});
        ui = std::make_unique<ShowroomShopUI>(shop.session);
        ui->save = [this] { return saves; };
        shop.world.Do([this, placeOpen] {
            ui->Open({"ShowroomMotor", "Showroom Motor", "Vina", false, placeOpen}, nullptr);
        });
        shop.Play(0.4);
    }
    void Press(engine::Button* b) { shop.Press(b); }

    kv::shops_test::ShopWindowFixture shop;
    std::unique_ptr<ShowroomShopUI> ui;
    bool saves = true;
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
    EXPECT_EQ(shop.State().money, 5'000'000);
}

TEST_F(ShowroomShopUITest, FailedSaveLeavesMoneyAndBikesAsBefore) {
    RentalGameState life;
    life.money = 25'000'000;
    Start(life);
    saves = false;
    Press(ui->rows[0].get());
    Press(ui->rows[0].get());
    Press(ui->action.get());
    EXPECT_EQ(ui->title->text, "Konfirmasi Tunai");
    EXPECT_EQ(ui->detailsText->text, kv::ShowroomShopPages::PurchaseNotSaved);
    EXPECT_EQ(shop.State().money, 25'000'000);
    EXPECT_EQ(shop.State().showroom, life.showroom);
}

TEST_F(ShowroomShopUITest, ClosedDealerSellsNothing) {
    RentalGameState life;
    life.money = 25'000'000;
    Start(life, false);
    EXPECT_FALSE(ui->CanTransact());
    Press(ui->rows[0].get());
    Press(ui->rows[0].get());
    Press(ui->action.get());
    EXPECT_EQ(shop.State().money, 25'000'000);
    EXPECT_EQ(ui->detailsText->text, "Pembayaran langsung dipotong dari saldo tunai.")
        << "a refused click shows nothing";
}

}  // namespace

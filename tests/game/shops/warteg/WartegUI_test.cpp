/*
 * Plays whole meals through the warteg window: portions are pressed onto the plate, checkout
 * starts about five seconds of eating, and then the bill opens with its pay and defer buttons.
 * Cases compare what the widgets show with the live state and with the saved one, since a meal
 * must survive a restart. The window refuses an ordinary close while a meal or a bill is open, but
 * hiding or disabling it still works and keeps the meal.
 */
#include "game/shops/warteg/WartegUI.h"

#include <gtest/gtest.h>

#include "tests/game/shops/ShopWindowFixture.h"

namespace {

using kv::RentalGameState;
using kv::ShopPlace;
using kv::WartegUI;

class WartegUITest : public ::testing::Test {
public:
    // Sets up the window but does not open it, so a case can still add callbacks or let a saved
    // meal reopen on its own. Place and cashOnly are copied into the setup callback, which
    // therefore does not depend on the arguments of this call.
    void Start(RentalGameState life, const std::string& place = "Warteg", bool cashOnly = false) {
        shop.Start(std::move(life), [this, place, cashOnly](kv::LifeGameSession&) {
            ui = &WartegUI::Install(place, cashOnly);
            ui->BindDiningPlace(ShopPlace{place, "Warteg Bu Sri", "Bu Sri", cashOnly, true});
            ui->onClose = [this] { ++closes; };
            ui->canResume = [this] { return resumeAllowed; };
        });
    }
    void Open() {
        shop.world.Do([this] { ui->Open(); });
        shop.Play(0.4);  // the panel takes no taps while it rises into place
    }

    kv::shops_test::ShopWindowFixture shop;
    WartegUI* ui = nullptr;
    int closes = 0;
    // Read through this each time canResume is asked, so a case can change the answer while the
    // game is running.
    bool resumeAllowed = true;
};

TEST_F(WartegUITest, MealRunsFromMenuThroughFiveSecondsOfEatingToTheTab) {
    RentalGameState life;
    life.money = 3000;
    life.vitals.hunger = 40;
    Start(life);
    Open();
    ASSERT_TRUE(ui->IsOpen());
    EXPECT_EQ(ui->Notice(), kv::WartegCounter::TabNotice);
    // Nothing has been added yet.
    EXPECT_FALSE(ui->checkout->interactable()) << "an empty plate cannot be ordered";
    shop.Press(ui->add[0].get());  // nasi
    shop.Press(ui->add[7].get());  // ayam
    EXPECT_EQ(ui->counts[0]->text, "1");
    EXPECT_EQ(ui->total->text, "Rp11.000");
    // 3,000 in the wallet against 3,000 + 8,000 on the plate. Red is only a warning at a tab
    // place; checkout stays possible.
    EXPECT_EQ(ui->total->color, WartegUI::Red) << "the wallet holds less than the plate";
    shop.Press(ui->checkout.get());
    EXPECT_TRUE(ui->IsConsuming());
    EXPECT_TRUE(ui->BlocksClose());
    shop.Press(ui->close.get());
    EXPECT_TRUE(ui->IsConsuming()) << "an unforced close is refused while eating";
    EXPECT_EQ(closes, 0);
    // 4.5 s is short of the 5 s meal; the further 0.7 s takes it past the end.
    shop.Play(4.5);
    EXPECT_FALSE(ui->IsBillOpen());
    shop.Play(0.7);
    ASSERT_TRUE(ui->IsBillOpen());
    EXPECT_NEAR(shop.State().vitals.hunger, 93.0, 0.2) << "40 + 25 + 28, less the clock";
    EXPECT_EQ(ui->paymentHint->text,
              "Lunasin: bayar Rp3.000, sisa Rp8.000 jadi utang.\n"
              "Hutang: saldo tetap, tagihan jadi utang.");
    // Gives the freshly opened bill the same 0.4 s as Open gives the menu before it is tapped.
    shop.Play(0.4);
    shop.Press(ui->defer.get());
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shop.State().warteg.debt, 11000);
    // Deferring puts the whole 11,000 on the tab and leaves even the money that was at hand.
    EXPECT_EQ(shop.State().money, 3000);
    EXPECT_EQ(shop.Saved().warteg.debt, 11000) << "the tab is saved";
}

TEST_F(WartegUITest, MealInProgressReopensAfterARestartWithItsTimeLeft) {
    Start({});
    Open();
    shop.Press(ui->add[0].get());
    shop.Press(ui->checkout.get());
    shop.Play(2.0);
    // Hiding the window must write the meal with its remaining time, as the restart below starts
    // from the save.
    shop.world.Do([this] { ui->Hide(); });  // the game closes mid-meal
    const double left = shop.Saved().warteg.remainingSeconds;
    // About 3 s remain of 5 after playing 2; the range is wide enough for the time the presses
    // take.
    EXPECT_GT(left, 2.5);
    EXPECT_LT(left, 3.1);
    resumeAllowed = false;
    shop.Restart();
    shop.Play(0.2);
    EXPECT_FALSE(ui->IsOpen()) << "waits while another window is open";
    resumeAllowed = true;
    shop.Play(0.1);
    ASSERT_TRUE(ui->IsConsuming()) << "reopens with the time left";
    // The time spent waiting for permission must not be taken off the meal, hence the comparison
    // with the saved value.
    EXPECT_NEAR(shop.State().warteg.remainingSeconds, left, 0.2);
    shop.Play(left + 0.2);
    EXPECT_TRUE(ui->IsBillOpen());
    shop.world.Do([this] { ui->Hide(); });
    shop.Restart();
    shop.Play(0.1);
    EXPECT_TRUE(ui->IsBillOpen()) << "a save taken at the bill reopens the bill";
}

TEST_F(WartegUITest, RoadsideStallTakesCashFirstAndHidesTheTab) {
    RentalGameState life;
    life.money = 4000;
    // cashOnly keeps its default of false: the place id makes this stall cash-only, in the window
    // as in the counter.
    Start(life, "WartegDerode");
    Open();
    EXPECT_EQ(ui->prices[0]->text, "Rp4.500");
    EXPECT_EQ(ui->prices[10]->text, "GRATIS");
    EXPECT_FALSE(ui->reviewDebt->gameObject().activeSelf());
    shop.Press(ui->add[0].get());
    EXPECT_FALSE(ui->checkout->interactable());
    // Called directly because the disabled button takes no press. Checkout has to refuse by
    // itself, 4,000 being less than 4,500.
    shop.world.Do([this] { ui->Checkout(); });
    EXPECT_EQ(ui->Notice(), kv::WartegCounter::TooPoorNotice);
    EXPECT_FALSE(ui->IsConsuming());
    shop.Press(ui->minus[0].get());
    // With the rice taken off, the plate costs nothing and the 4,000 is enough.
    shop.Press(ui->add[10].get());  // free water
    shop.Press(ui->checkout.get());
    shop.Play(5.2);
    ASSERT_TRUE(ui->IsBillOpen());
    EXPECT_FALSE(ui->defer->gameObject().activeSelf());
    EXPECT_EQ(ui->payLabel->text, "Selesai");
    EXPECT_EQ(ui->paymentHint->text, "Sudah dibayar tunai. Tidak ada utang.");
    shop.Play(0.4);
    shop.Press(ui->pay.get());
    // Pressing the finish button charges nothing, since the free order was settled at checkout.
    EXPECT_EQ(shop.State().money, 4000);
    EXPECT_EQ(shop.State().derodeWarteg.debt, 0);
}

TEST_F(WartegUITest, EffectCapAndDebtButton) {
    RentalGameState life;
    life.vitals.hunger = 95;
    life.warteg.debt = 6000;
    Start(life);
    Open();
    EXPECT_TRUE(ui->reviewDebt->interactable());
    EXPECT_EQ(ui->reviewDebtLabel->text, "Utang Rp6.000 \u2022 Bayar");
    shop.Press(ui->add[0].get());
    EXPECT_EQ(ui->Notice(), kv::WartegCounter::CapNotice);
    // 95 + 25 is cut at 100, so +5. Only the first ten characters are compared, which leaves out
    // the energy and hydration part.
    EXPECT_EQ(ui->effect->text.substr(0, 10), "Nutrisi +5");
    shop.Press(ui->clear.get());
    EXPECT_EQ(ui->Notice(), "Pesanan dikosongkan.");
    shop.Press(ui->reviewDebt.get());
    ASSERT_TRUE(ui->IsBillOpen());
    EXPECT_EQ(ui->billDebt->text, "Rp6.000");
    // A bill opened just for an old debt holds the window open as well, though no meal was eaten.
    EXPECT_TRUE(ui->BlocksClose());
}

TEST_F(WartegUITest, CategoryJumpsHighlightTheirButton) {
    Start({});
    Open();
    ASSERT_EQ(ui->categories.size(), 3u);
    shop.Press(ui->categories[2].get());
    // The scroll position alone would point to an earlier category here, so the highlight has to
    // follow the button that was pressed.
    EXPECT_EQ(ui->HighlightedCategory(), 2) << "the list ends before its offset";
    EXPECT_GT(ui->menuScroll->content->anchoredPosition().y, 0.0f);
    shop.Press(ui->categories[0].get());
    EXPECT_FLOAT_EQ(ui->menuScroll->content->anchoredPosition().y, 0.0f);
}

}  // namespace

namespace {

// Unnamed namespaces in one translation unit are the same namespace, so the fixture above is
// within reach. Disabling the window has to go through although a meal blocks ordinary closing;
// the owner hears of it through onForcedClose.
TEST_F(WartegUITest, SwitchedOffWhileEatingHidesKeepsTheMealAndForcesTheClose) {
    Start({});
    int forced = 0;
    ui->onForcedClose = [&forced] { ++forced; };
    Open();
    shop.Press(ui->add[0].get());
    shop.Press(ui->checkout.get());
    ASSERT_TRUE(ui->IsConsuming());
    shop.world.Do([this] { ui->SetEnabled(false); });
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(forced, 1);
    // Read from the save and not from the live state: a meal kept only in memory would be lost if
    // the game ended now.
    EXPECT_TRUE(shop.Saved().warteg.pending) << "the meal waits to be finished";
}

}  // namespace

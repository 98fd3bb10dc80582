// The scrap dealer's window at his place: what each tab lists, a sale that pays halal and haram
// money apart, and a sale whose save fails giving everything back.

#include "game/residential/ScrapBuyerUI.h"

#include <gtest/gtest.h>

#include "game/residential/ScrapCatalog.h"
#include "game/scenes/ShopWindows.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

constexpr int kCardboard = 1;  // "Kardus" in the catalogue's order

// Runs the real window in a loaded street, so a click passes through the page, the sale and the
// save. A test prepares a life, hands it to OpenDealer, then clicks through ui and compares the
// texts with the session's state.
class ScrapDealerWindow : public places_test::PlaceStreet {
protected:
    // A life with three pieces of cardboard and a stolen laptop in the bag.
    static RentalGameState CardboardAndLaptop() {
        RentalGameState life;
        // EXPECT is used because a fatal ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(ScrapCatalog::Add(life.inventory, kCardboard, 3));
        EXPECT_TRUE(
            life.inventory.Add("stolen/laptop", "Laptop", "Barang Curian", 1, "Hasil curian."));
        return life;
    }
    // Takes the life by value and moves it into the session, so a test that needs the earlier
    // wallet must read it before the call. The order matters: the windows must exist before Resume
    // can open one. A failed ASSERT leaves only this helper, not the test that called it.
    void OpenDealer(RentalGameState life) {
        Load({{std::string(ScrapBuyer::PlaceId), "Pak Darto", 0.0f}}, std::move(life));
        ShopWindows::Build(world.active());
        dispatcher->RefreshLocations();
        world.Step();
        ASSERT_TRUE(dispatcher->Resume(Point(std::string(ScrapBuyer::PlaceId))));
        ui = dynamic_cast<ScrapBuyerUI*>(dispatcher->OpenWindow());
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->IsOpen());
    }
    std::vector<int> ShownSlots() const {
        std::vector<int> shown;
        // A row keeps its slot whether or not its neighbours are shown. On the scrap tab the slot
        // is the product's number, so cardboard alone gives {1} and not {0}.
        for (int i = 0; i < ScrapDealerPage::Slots; ++i) {
            if (ui->rows[static_cast<std::size_t>(i)]->activeSelf())
                shown.push_back(i);
        }
        return shown;
    }
    std::int32_t Stock(std::string_view id) const {
        return ScrapBuyer::Stock(session->State(), id);
    }

    ScrapBuyerUI* ui = nullptr;
};

TEST_F(ScrapDealerWindow, EachTabListsItsGoodsUnderOneTotal) {
    OpenDealer(CardboardAndLaptop());
    EXPECT_FALSE(ui->ShowingStolen());
    EXPECT_EQ(ShownSlots(), std::vector<int>{kCardboard});
    EXPECT_EQ(ui->productLabels[kCardboard]->text, "Kardus\nRp1.200/kg");
    // Three pieces weigh 600 grams, and 0.6 kg at Rp1.200 is Rp720.
    EXPECT_EQ(ui->quantities[kCardboard]->text, "3 buah | 600 gram\nRp720");
    EXPECT_EQ(ui->rows[kCardboard]->GetComponent<engine::RectTransform>()->anchoredPosition().y,
              185.0f);
    // The button names the tab it leads to, not the one being shown. The total below spans both
    // tabs, 720 + 3.000.000, and so stays the same after the switch.
    EXPECT_EQ(ui->categoryLabel->text, "Barang Curian");
    EXPECT_EQ(ui->summary->text, "TOTAL SEMUA BARANG: Rp3.000.720");
    EXPECT_FALSE(ui->EmptyVisible());

    ui->category->onClick.Invoke();
    EXPECT_TRUE(ui->ShowingStolen());
    EXPECT_EQ(ShownSlots(), std::vector<int>{0});
    EXPECT_EQ(ui->productLabels[0]->text, "Laptop\nRp3.000.000/buah");
    EXPECT_EQ(ui->quantities[0]->text, "1 buah\nRp3.000.000");
    EXPECT_EQ(ui->categoryLabel->text, "Barang Bekas");
    EXPECT_EQ(ui->help->text, "Barang curian \u00b7 Harga per buah");
    EXPECT_EQ(ui->summary->text, "TOTAL SEMUA BARANG: Rp3.000.720");

    // Opening again starts on the scrap tab.
    dispatcher->Close(true);
    // The window object outlives closing, so ui is still valid here and the tab is reset by
    // opening.
    ASSERT_TRUE(dispatcher->Resume(Point(std::string(ScrapBuyer::PlaceId))));
    EXPECT_FALSE(ui->ShowingStolen());
}

TEST_F(ScrapDealerWindow, SellingEverythingPaysScrapHalalAndStolenGoodsHaram) {
    RentalGameState life = CardboardAndLaptop();
    // Read before the life is moved away below; afterwards the session holds the values.
    const RentalGameState::WalletValue before = life.Wallet();
    OpenDealer(std::move(life));
    ui->sellAll->onClick.Invoke();
    EXPECT_EQ(ui->Status(), "Terjual! Kamu menerima Rp3.000.720.");
    const RentalGameState& now = session->State();
    EXPECT_EQ(now.money, before.money + 3'000'720);
    EXPECT_EQ(now.halalIncome, before.halalIncome + 720);
    EXPECT_EQ(now.haramIncome, before.haramIncome + 3'000'000);
    // The sale is also in the save file, not just in memory.
    EXPECT_EQ(world.Saved().money, now.money);
    EXPECT_TRUE(ui->EmptyVisible());
    EXPECT_FALSE(ui->sellAll->gameObject().activeSelf());
}

TEST_F(ScrapDealerWindow, OneRowsSaleLeavesTheOtherTabsGoods) {
    OpenDealer(CardboardAndLaptop());
    ui->category->onClick.Invoke();
    // Slot 0 on this tab is the laptop. The same slot on the scrap tab is another product, so the
    // button's meaning follows the tab shown.
    ui->sellButtons[0]->onClick.Invoke();
    EXPECT_EQ(ui->Status(), "Terjual! Kamu menerima Rp3.000.000.");
    EXPECT_EQ(Stock("stolen/laptop"), 0);
    EXPECT_EQ(Stock(ScrapCatalog::Products()[kCardboard].Id), 3);
    EXPECT_EQ(ui->summary->text, "TOTAL SEMUA BARANG: Rp720");
}

TEST_F(ScrapDealerWindow, AFailedSaveGivesTheGoodsAndTheMoneyBack) {
    RentalGameState life = CardboardAndLaptop();
    const RentalGameState::WalletValue before = life.Wallet();
    OpenDealer(std::move(life));
    // Set after the window is open, so that loading runs normally and the sale's own save is the
    // one that fails.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    ui->sellAll->onClick.Invoke();
    EXPECT_EQ(ui->Status(), "Penjualan belum tersimpan. Silakan coba lagi.");
    const RentalGameState& now = session->State();
    EXPECT_EQ(now.Wallet().money, before.money);
    EXPECT_EQ(now.halalIncome, before.halalIncome);
    EXPECT_EQ(now.haramIncome, before.haramIncome);
    EXPECT_EQ(Stock("stolen/laptop"), 1);
    EXPECT_EQ(Stock(ScrapCatalog::Products()[kCardboard].Id), 3);
    // The window still lists the cardboard, so the rows agree with the restored bag.
    EXPECT_EQ(ShownSlots(), std::vector<int>{kCardboard});
}

TEST_F(ScrapDealerWindow, RefusalsChangeNothing) {
    OpenDealer(CardboardAndLaptop());
    // A reference to the live state: changes made here take effect at the next click without
    // loading again.
    RentalGameState& life = session->State();
    // The whole sale would carry the cash past the cap: none of it is sold.
    life.money = 2'147'000'000;
    ui->sellAll->onClick.Invoke();
    EXPECT_EQ(ui->Status(), "Barang tidak tersedia atau saldo sudah mencapai batas.");
    EXPECT_EQ(life.money, 2'147'000'000);
    EXPECT_EQ(Stock("stolen/laptop"), 1);
    EXPECT_EQ(Stock(ScrapCatalog::Products()[kCardboard].Id), 3);

    // A dead man sells nothing, and is not even told why.
    life.money = 0;
    life.vitals.hp = 0.0;
    // Refresh comes before the status is copied, so the comparison sees only what the click itself
    // does to it.
    ui->Refresh();
    const std::string said = ui->Status();
    ui->sellAll->onClick.Invoke();
    EXPECT_EQ(ui->Status(), said);
    EXPECT_EQ(life.money, 0);
    EXPECT_EQ(Stock("stolen/laptop"), 1);
}

}  // namespace
}  // namespace kv

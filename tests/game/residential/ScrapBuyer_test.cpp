/*
 * Checks the dealer's arithmetic and rules on a bare game state, without a window. Stock and Quote
 * count what he would take, Sell removes it and pays, and SellAndSave wraps a sale with a save
 * callback and returns the sentence for the player. Scrap is paid as halal income and stolen goods
 * as haram, both also going into money. A refused sale leaves the bag and the wallet as they were.
 * An id sells one row, while nullopt sells everything he accepts.
 */
#include "game/residential/ScrapBuyer.h"

#include <gtest/gtest.h>

#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

// Positions in the catalogue's order, which Add takes in place of an item id. Reordering the
// catalogue changes what these tests put in the bag.
constexpr int Plastic = 0, Cardboard = 1, Iron = 3;

void AddStolen(RentalGameState& life, const char* id, const char* name, std::int32_t count,
               const char* category = PlayerInventoryData::StolenCategory) {
    ASSERT_TRUE(life.inventory.Add(id, name, category, count, "Hasil curian."));
}

// Three pieces of cardboard and a stolen laptop: the dealer's everyday customer.
RentalGameState CardboardAndLaptop() {
    RentalGameState life;
    EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Cardboard, 3));
    AddStolen(life, "stolen/laptop", "Laptop", 1);
    return life;
}

// The charm works while it is in the bag and its expiry lies ahead of the game clock, so both are
// set here. The last check makes sure that it is really active.
void WearCharm(RentalGameState& life) {
    ASSERT_TRUE(
        life.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1, "Jimat."));
    life.batuBacanExpiresAt = life.gameSeconds + 1'000.0;
    ASSERT_TRUE(life.BatuBacanActive());
}

TEST(ScrapBuyerTest, SellingEverythingPaysScrapHalalAndStolenHaram) {
    RentalGameState life = CardboardAndLaptop();
    const auto before = life.Wallet();
    EXPECT_EQ(ScrapBuyer::Quote(life, "scrap/cardboard"), 720);
    // 720 for the cardboard plus 3,000,000 for the laptop.
    EXPECT_EQ(ScrapBuyer::Quote(life, std::nullopt), 3'000'720);

    std::int64_t proceeds = 0;
    ASSERT_TRUE(ScrapBuyer::Sell(life, std::nullopt, proceeds));
    EXPECT_EQ(proceeds, 3'000'720);
    EXPECT_EQ(life.money, before.money + 3'000'720);
    EXPECT_EQ(life.halalIncome, before.halalIncome + 720);
    EXPECT_EQ(life.haramIncome, before.haramIncome + 3'000'000);
    EXPECT_EQ(life.inventory.Find("scrap/cardboard"), nullptr);
    EXPECT_EQ(life.inventory.Find("stolen/laptop"), nullptr);
}

TEST(ScrapBuyerTest, CharmDoublesWhatIsPaid) {
    RentalGameState life = CardboardAndLaptop();
    WearCharm(life);
    const std::int32_t before = life.money;
    std::int64_t proceeds = 0;
    ASSERT_TRUE(ScrapBuyer::Sell(life, std::nullopt, proceeds));
    // The charm turns 3,000,720 into 6,001,440. It lies in the same bag, yet selling everything
    // leaves it there.
    EXPECT_EQ(life.money, before + 2 * 3'000'720);
    EXPECT_NE(life.inventory.Find(RentalGameState::CharmItemId), nullptr);
}

TEST(ScrapBuyerTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        void (*stock)(RentalGameState&);
    };
    const Case cases[] = {
        {"empty bag", [](RentalGameState&) {}},
        {"cash would pass the cap",
         [](RentalGameState& life) {
             // Leaves at most 483,647 before the 32-bit limit. The phone and the iron together
             // bring 600,000, so the sale is refused as a whole, though the iron alone would fit.
             life.money = 2'147'000'000;
             AddStolen(life, "stolen/phone", "HP", 1);
             EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Iron, 100));  // Rp600.000 in all
         }},
        {"charm doubles it past the cap",
         [](RentalGameState& life) {
             life.money = 2'147'000'000;
             // 400 pieces of iron bring 400,000, which fits, but doubled to 800,000 they do not.
             // The limit therefore applies to the amount after the charm.
             EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Iron, 400));
             WearCharm(life);
         }},
        {"equipped scrap",
         [](RentalGameState& life) {
             EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Plastic, 2));
             // Relies on Add placing a new item at the back of the list, so this marks the plastic
             // just added.
             life.inventory.items.back().equipped = true;
         }},
        {"phone outside the stolen category",
         [](RentalGameState& life) { AddStolen(life, "stolen/phone", "HP", 1, "Elektronik"); }},
        {"console the dealer does not take",
         [](RentalGameState& life) { AddStolen(life, "stolen/console", "Konsol", 1); }},
    };
    for (const Case& c : cases) {
        RentalGameState life;
        c.stock(life);
        // Copied after the case has stocked the life, so the comparison covers the sale alone.
        const RentalGameState before = life;
        // Starts at -1 so that the check below proves a refused sale writes 0 instead of leaving
        // the variable untouched.
        std::int64_t proceeds = -1;
        EXPECT_FALSE(ScrapBuyer::Sell(life, std::nullopt, proceeds)) << c.what;
        EXPECT_EQ(proceeds, 0) << c.what;
        EXPECT_EQ(life.inventory, before.inventory) << c.what;
        EXPECT_EQ(life.Wallet(), before.Wallet()) << c.what;
    }
}

// The counterpart to the charm case above, with the same cash and the same iron. It goes through,
// which shows that the doubling caused that refusal.
TEST(ScrapBuyerTest, SameSaleUnderTheCapGoesThroughWithoutCharm) {
    RentalGameState life;
    life.money = 2'147'000'000;
    EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Iron, 400));
    std::int64_t proceeds = 0;
    ASSERT_TRUE(ScrapBuyer::Sell(life, std::nullopt, proceeds));
    EXPECT_EQ(life.money, 2'147'400'000);
}

TEST(ScrapBuyerTest, OneRowLeavesTheRest) {
    RentalGameState life = CardboardAndLaptop();
    EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Iron, 2));
    // The dealer does not take the console. Its presence must not block the sale of another row,
    // and it stays in the bag.
    AddStolen(life, "stolen/console", "Konsol", 1);
    std::int64_t proceeds = 0;
    ASSERT_TRUE(ScrapBuyer::Sell(life, "scrap/cardboard", proceeds));
    EXPECT_EQ(proceeds, 720);
    EXPECT_EQ(life.inventory.Find("scrap/cardboard"), nullptr);
    EXPECT_EQ(life.inventory.Quantity("scrap/iron"), 2);
    EXPECT_EQ(life.inventory.Quantity("stolen/laptop"), 1);
    EXPECT_EQ(life.inventory.Quantity("stolen/console"), 1);
}

TEST(ScrapBuyerTest, StockAndQuoteSkipWornItems) {
    RentalGameState life;
    EXPECT_TRUE(ScrapCatalog::Add(life.inventory, Plastic, 4));
    life.inventory.items.back().equipped = true;
    // The equipped flag takes the whole row out of the stock, so all four pieces count as none.
    EXPECT_EQ(ScrapBuyer::Stock(life, "scrap/plastic"), 0);
    EXPECT_EQ(ScrapBuyer::Quote(life, std::nullopt), 0);
}

TEST(ScrapBuyerTest, SaleIsKeptOnlyWhenItIsSaved) {
    RentalGameState life = CardboardAndLaptop();
    const RentalGameState before = life;
    // The goods are taken before the callback runs, so a false result has to bring back both the
    // bag and the wallet.
    EXPECT_EQ(ScrapBuyer::SellAndSave(life, std::nullopt, [] { return false; }),
              "Penjualan belum tersimpan. Silakan coba lagi.");
    EXPECT_EQ(life.inventory, before.inventory);
    EXPECT_EQ(life.Wallet(), before.Wallet());

    int saves = 0;
    // The callback counts its calls and reports success each time, since the count is above zero
    // once raised.
    EXPECT_EQ(ScrapBuyer::SellAndSave(life, std::nullopt, [&] { return ++saves > 0; }),
              "Terjual! Kamu menerima Rp3.000.720.");
    EXPECT_EQ(saves, 1);
    // The sale before emptied the bag, so this one is refused before the callback is reached and
    // the count stays at 1.
    EXPECT_EQ(ScrapBuyer::SellAndSave(life, std::nullopt, [&] { return ++saves > 0; }),
              "Barang tidak tersedia atau saldo sudah mencapai batas.");
    EXPECT_EQ(saves, 1) << "a refused sale has nothing to save";
}

}  // namespace
}  // namespace kv

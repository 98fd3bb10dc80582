// The bag panel's list apart from its window: tabs, search, the selection and the detail pane.

#include "game/phone/InventoryBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/kelontong/GroceryConsumption.h"

namespace kv {
namespace {

// Copies the ids of the rows that pass the current tab and search, in the order the panel lists
// them, so a comparison checks order as well as content.
std::vector<std::string> VisibleIds(const InventoryBrowser& browser) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < browser.VisibleCount(); ++i)
        ids.push_back(browser.Visible(i).Id);
    return ids;
}

// A negative index means the row is hidden by the tab or the search, or isn't in the bag at all.
bool Shows(const InventoryBrowser& browser, std::string_view id) {
    return browser.VisibleIndexOf(id) >= 0;
}

// A life with two brands, a lit stick, the cylinder and one of each kind of item.
RentalGameState MixedLife() {
    RentalGameState state;
    // Two brands with sticks left give two cigarette rows. The lit stick is separate: it needs
    // both a product and remaining seconds to get its own row.
    state.cigarettes.sticks[0] = 3;
    state.cigarettes.sticks[4] = 12;
    state.cigarettes.litProduct = 0;
    state.cigarettes.remainingSeconds = 20.0;
    // The cylinder is not an inventory item. Its row comes from this kitchen flag, which is why no
    // own() call adds it.
    state.kitchen.cylinderCarried = true;
    // Adds one unit under the id without "owned/"; the rows the tests look for carry that prefix.
    auto own = [&](std::string_view id, std::string_view name, std::string_view category) {
        EXPECT_TRUE(state.inventory.Add(id, name, category, 1, std::string_view("x"))) << id;
    };
    own("kelontong/aqua-600", "Aqua 600 ml", "Minuman kemasan");
    own("scrap/iron", "Besi bekas", "Barang Bekas");
    own("kelontong/beras-dapur", "Beras", "Bahan makanan mentah");
    own("stolen/dompet", "Dompet kulit", "Barang Curian");
    // The name holds "rok" inside "rokok" while the category does not, so the search test can find
    // this row by its name alone.
    own("korek", "Korek api rokok", "Barang");
    return state;
}

TEST(InventoryBrowserTest, TabsSplitTheRowsByCategory) {
    const RentalGameState state = MixedLife();
    InventoryBrowser browser;
    browser.Refresh(state);
    struct Case {
        int tab;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // The row id under which a carried cylinder is listed, though it is read from the kitchen and
    // not from the items.
    const std::string cylinder = "owned/kelontong/tukar-gas-3kg";
    // Tab 0 shows everything, so nothing is listed as hidden there. "owned/singlet" on tab 2 is
    // not added by MixedLife: a new life starts out wearing it.
    const Case cases[] = {
        {0, {"cash", "cigarette/4", "lit", cylinder, "owned/stolen/dompet"}, {}},
        {1, {"cigarette/0", "cigarette/4", "lit"}, {"cash", "owned/korek"}},
        {2,
         {"owned/kelontong/aqua-600", "owned/korek", "owned/singlet"},
         {"cash", "lit", cylinder, "owned/scrap/iron", "owned/kelontong/beras-dapur",
          "owned/stolen/dompet"}},
        {3, {"owned/scrap/iron"}, {"owned/korek"}},
        {4, {"owned/kelontong/beras-dapur"}, {"owned/kelontong/aqua-600"}},
        {5, {cylinder}, {"owned/korek"}},
        {6, {"owned/stolen/dompet"}, {"owned/scrap/iron"}},
    };
    // The browser was refreshed once, before the loop, so SetFilter alone has to rebuild the
    // visible rows from those already read.
    for (const Case& c : cases) {
        browser.SetFilter(c.tab);
        for (const std::string& id : c.shown)
            EXPECT_TRUE(Shows(browser, id)) << "tab " << c.tab << " " << id;
        for (const std::string& id : c.hidden)
            EXPECT_FALSE(Shows(browser, id)) << "tab " << c.tab << " " << id;
    }
    // The cases above only sample some ids. Here the whole list is compared, so a stray row on the
    // cylinder's tab would fail.
    browser.SetFilter(5);
    EXPECT_EQ(VisibleIds(browser), std::vector<std::string>{cylinder});
}

TEST(InventoryBrowserTest, SearchIgnoresCaseAndLooksAtNameAndCategory) {
    const RentalGameState state = MixedLife();
    InventoryBrowser browser;
    browser.Refresh(state);
    // The same query in capitals, in small letters and with spaces around it must find the same
    // rows, still in bag order.
    for (std::string_view query : {"ROK", "rok", "  Rok "}) {
        browser.SetQuery(query);
        EXPECT_EQ(VisibleIds(browser),
                  (std::vector<std::string>{"cigarette/0", "cigarette/4", "lit", "owned/korek"}))
            << query;
    }
    // With no match there is no row to select, so the selection turns empty and Describe must cope
    // with that: it gives a placeholder name and a disabled button.
    browser.SetQuery("tidak ada");
    EXPECT_EQ(browser.VisibleCount(), 0u);
    EXPECT_EQ(browser.Selected(), "");
    EXPECT_EQ(browser.Describe(state, {}).name, "Tidak ada barang");
    EXPECT_FALSE(browser.Describe(state, {}).enabled);
    // An empty query filters nothing. As the tab was never changed from its default, the visible
    // rows are again all the entries.
    browser.SetQuery("");
    EXPECT_EQ(browser.VisibleCount(), browser.Entries().size());
}

TEST(InventoryBrowserTest, EatingTheLastUnitMovesTheSelectionToTheFirstRow) {
    RentalGameState state;
    ASSERT_TRUE(state.inventory.Add("kelontong/roti-manis", "Roti manis kemasan", "Makanan instan",
                                    1, std::string_view("")));
    InventoryBrowser browser;
    // Tab 2 hides the cash row, which makes the singlet the first visible row that the selection
    // falls back to at the end.
    browser.SetFilter(2);
    browser.Refresh(state);
    browser.Select("owned/kelontong/roti-manis");
    // A refresh must keep the selection while its row still exists; the Consume action below
    // proves the bread is still chosen.
    browser.Refresh(state);
    EXPECT_EQ(browser.Describe(state, {}).action, InventoryBrowser::Action::Consume);
    ASSERT_TRUE(GroceryConsumption::Consume(state, "owned/kelontong/roti-manis"));
    // The only unit is eaten, so its row disappears in this refresh and the selection moves to the
    // first row of the tab.
    browser.Refresh(state);
    EXPECT_EQ(browser.Selected(), "owned/singlet");
}

TEST(InventoryBrowserTest, LongNamesAreCutToFitARow) {
    const std::string forty(40, 'a');
    // A row holds 34 characters. Forty letters are cut to 33 plus the ellipsis, which makes 34
    // again, while the name of exactly 34 below stays whole.
    EXPECT_EQ(InventoryBrowser::RowName(forty), std::string(33, 'a') + "\u2026");
    const std::string fits(34, 'b');
    EXPECT_EQ(InventoryBrowser::RowName(fits), fits);
    // Letters beyond ASCII count as one character each and are never split.
    std::string accented;
    // Each of these letters takes two bytes in UTF-8, so the name is 80 bytes long. Counting bytes
    // instead of characters would cut it far too early, or through the middle of a letter.
    for (int i = 0; i < 40; ++i)
        accented += "\u00e9";
    std::string cut;
    for (int i = 0; i < 33; ++i)
        cut += "\u00e9";
    EXPECT_EQ(InventoryBrowser::RowName(accented), cut + "\u2026");
}

TEST(InventoryBrowserTest, DetailPaneOffersTheRowsAction) {
    RentalGameState state = MixedLife();
    ASSERT_TRUE(state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan",
                                    1, std::string_view("")));
    ASSERT_TRUE(state.inventory.Add("kelontong/pop-mie-mini", "Pop Mie mini", "Makanan instan", 1,
                                    std::string_view("")));
    // Makes brand 4 the chosen one, which is why its status reads differently from that of brand 0
    // in the cases.
    state.cigarettes.selected = 4;
    InventoryBrowser browser;
    browser.Refresh(state);
    using A = InventoryBrowser::Action;
    struct Case {
        const char* id;
        InventoryBrowser::Context context;
        A action;
        const char* caption;
        const char* status;
        bool enabled;
    };
    // The action and the status follow from the row and the life. The context decides whether the
    // button works: the noodles keep their Prepare action while something else is being prepared,
    // but the caption changes and the button is disabled, and water can't be drunk once the player
    // is dead.
    const Case cases[] = {
        {"cash", {}, A::None, "Uang tunai", "Milikmu", false},
        {"cigarette/4", {}, A::ChooseBrand, "Pilih merek", "Merek pilihan", true},
        {"cigarette/0",
         {.canSmoke = false},
         A::ChooseBrand,
         "Pilih merek",
         "Tersedia di tas",
         false},
        {"lit", {}, A::ContinueSmoking, "Lanjutkan", "Sedang dipakai", true},
        {"owned/kelontong/indomie-goreng", {}, A::Prepare, "Masak", "Perlu masak dahulu", true},
        {"owned/kelontong/pop-mie-mini", {}, A::Prepare, "Seduh", "Perlu seduh dahulu", true},
        {"owned/kelontong/indomie-goreng",
         {.preparing = true},
         A::Prepare,
         "Menyiapkan...",
         "Perlu masak dahulu",
         false},
        {"owned/kelontong/aqua-600", {}, A::Consume, "Minum", "Dehidrasi +50", true},
        {"owned/kelontong/aqua-600", {.alive = false}, A::Consume, "Minum", "Dehidrasi +50", false},
        {"owned/singlet", {}, A::None, "Dipakai", "Dikenakan karakter", false},
        {"owned/korek", {}, A::None, "Gunakan", "Milikmu", false},
    };
    for (const Case& c : cases) {
        // Describe speaks about the selected row, so each case has to select first.
        browser.Select(c.id);
        const InventoryBrowser::Detail d = browser.Describe(state, c.context);
        EXPECT_EQ(d.action, c.action) << c.id;
        EXPECT_EQ(d.caption, c.caption) << c.id;
        EXPECT_EQ(d.status, c.status) << c.id;
        EXPECT_EQ(d.enabled, c.enabled) << c.id;
        // Every case, cash and the lit stick included, must state its carried weight somewhere in
        // the description.
        EXPECT_NE(d.description.find("Berat bawaan: "), std::string::npos) << c.id;
    }
}

TEST(InventoryBrowserTest, CharmAndBookRows) {
    RentalGameState state;
    ASSERT_TRUE(state.inventory.Add("batu-bacan", "BATU BACAN", "Barang", 1, std::string_view("")));
    ASSERT_TRUE(
        state.inventory.Add("buku-keramat", "Buku Keramat", "Barang", 1, std::string_view("")));
    InventoryBrowser browser;
    browser.Refresh(state);
    browser.Select(InventoryBrowser::CharmId);
    InventoryBrowser::Detail idle = browser.Describe(state, {});
    EXPECT_EQ(idle.caption, "Gunakan Batu Bacan");
    EXPECT_TRUE(idle.enabled);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the description begins with the text.
    EXPECT_EQ(idle.description.rfind("Aktif selama 24 jam waktu game", 0), 0u);
    // Life and selection are unchanged; only the context says the charm is running, and that alone
    // blocks a second use.
    InventoryBrowser::Detail running = browser.Describe(state, {.charmRunning = true});
    EXPECT_EQ(running.caption, "Sedang aktif");
    EXPECT_EQ(running.status, "Sedang dipakai");
    EXPECT_FALSE(running.enabled);
    browser.Select(InventoryBrowser::BookId);
    const InventoryBrowser::Detail book = browser.Describe(state, {});
    EXPECT_EQ(book.action, InventoryBrowser::Action::ReadBook);
    EXPECT_EQ(book.caption, "Baca");
    // The closing remark must stand in its own paragraph, after a blank line.
    EXPECT_NE(book.description.find("\n\nBarang tersimpan di inventori."), std::string::npos);
}

TEST(InventoryBrowserTest, FirstToPrepareSkipsReadyFood) {
    RentalGameState state;
    InventoryBrowser browser;
    browser.Refresh(state);
    // A new life owns clothes but nothing to cook, and the answer is then null. Callers have to
    // check it before use, as the ASSERT_NE further down does.
    EXPECT_EQ(browser.FirstToPrepare(), nullptr);
    ASSERT_TRUE(state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan",
                                    2, std::string_view("")));
    // Turns one of the two raw packs into a ready one, so the bag holds both kinds and the search
    // has a prepared row to pass over.
    ASSERT_TRUE(GroceryConsumption::Prepare(state, "kelontong/indomie-goreng"));
    browser.Refresh(state);
    ASSERT_NE(browser.FirstToPrepare(), nullptr);
    EXPECT_EQ(browser.FirstToPrepare()->Id, "owned/kelontong/indomie-goreng");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(InventoryBrowserTest, BagStaysShutWhileSomethingElseHoldsThePlayer) {
    using S = InventoryBrowser::OpenState;
    // A default OpenState describes a moment when the bag may open. Each refused state below
    // changes a single field, so each condition has to be enough on its own.
    EXPECT_TRUE(InventoryBrowser::MayOpen(S{}));
    const S refused[] = {
        {.alreadyOpen = true}, {.bookOpen = true},
        {.hasLife = false},    {.hasPlayer = false},
        {.dead = true},        {.locked = true},
        {.timeScale = 0.0f},   {.eateryOrderPending = true},
    };
    for (const S& s : refused)
        EXPECT_FALSE(InventoryBrowser::MayOpen(s));
}

TEST(InventoryBrowserTest, AnEateryHoldingAnOrderKeepsTheBagShut) {
    RentalGameState state;
    EXPECT_FALSE(InventoryBrowser::EateryOrderPending(state));
    // Goes through the eateries by pointer to member. A new life per round leaves one account
    // pending at a time, so an eatery that is overlooked can't hide behind another.
    for (WartegAccount RentalGameState::*account :
         {&RentalGameState::warteg, &RentalGameState::padang, &RentalGameState::derodeWarteg}) {
        RentalGameState eating;
        (eating.*account).pending = true;
        EXPECT_TRUE(InventoryBrowser::EateryOrderPending(eating));
    }
}

TEST(InventoryBrowserTest, RowsShowTheirKioskOrScrapPicture) {
    using Kind = InventoryBrowser::Icon::Kind;
    // Both positions are asked of the catalogues, so the expected pictures stay right when
    // products are added or moved.
    const std::int32_t paint = KelontongCatalog::SilverPaintIndex();
    const std::int32_t firstGrocery = KelontongGroceries::FirstShopIndex();
    struct Case {
        InventoryEntry entry;
        Kind kind;
        std::int32_t index;
    };
    // A cigarette takes its picture from Product, the other rows from their id. Raw and prepared
    // food share one picture, and kinds that need no index, such as the book or no picture at all,
    // give -1.
    const Case cases[] = {
        {{.Id = "cigarette/5", .Kind = InventoryItemKind::Cigarette, .Product = 5},
         Kind::Product,
         5},
        {{.Id = "owned/silver-paint"}, Kind::Product, paint},
        {{.Id = "owned/kelontong/air-gelas"}, Kind::Product, firstGrocery},
        {{.Id = "owned/prepared/kelontong/air-gelas"}, Kind::Product, firstGrocery},
        {{.Id = "owned/scrap/cardboard"}, Kind::Scrap, 1},
        {{.Id = "owned/buku-keramat"}, Kind::Book, -1},
        {{.Id = "owned/batu-bacan"}, Kind::Charm, -1},
        {{.Id = "owned/singlet"}, Kind::None, -1},
        {{.Id = "cash", .Kind = InventoryItemKind::Cash}, Kind::None, -1},
    };
    for (const Case& c : cases) {
        const InventoryBrowser::Icon icon = InventoryBrowser::IconOf(c.entry);
        EXPECT_EQ(icon.kind, c.kind) << c.entry.Id;
        EXPECT_EQ(icon.index, c.index) << c.entry.Id;
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Looks through all entries rather than the visible ones, so tab and search play no part. The
// fallback text makes a missing row fail visibly instead of passing for an empty description.
std::string DescriptionOf(const InventoryBrowser& browser, std::string_view id) {
    for (const InventoryEntry& row : browser.Entries()) {
        if (row.Id == id)
            return row.Description;
    }
    return "(no row)";
}

// A refresh reuses the last rows' texts; what each row says must still be its own item's.
TEST(InventoryBrowserTest, RefreshedRowsTellTheirOwnItems) {
    RentalGameState state;
    // Drops the clothes of a new life, so that "a" and "b" are the only items and their places in
    // the list are known.
    state.inventory.items.clear();
    auto own = [&](std::string_view id, std::string_view description) {
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(state.inventory.Add(id, id, "Barang", 1, description)) << id;
    };
    own("a", "Dari Warung Makan Highway.");
    own("b", "Biasa.");
    InventoryBrowser browser;
    browser.Refresh(state);
    // The old place name is replaced while the row is built. That rewritten text is what could
    // linger in the row when another item takes it over.
    EXPECT_EQ(DescriptionOf(browser, "owned/a"), "Dari Warung Makan Pusat Kota.");
    // The first item gone: the second takes its row.
    ASSERT_TRUE(state.inventory.Remove("a", 1));
    browser.Refresh(state);
    EXPECT_EQ(DescriptionOf(browser, "owned/b"), "Biasa.");
    // A grocery and a cigarette row push in; then they go again.
    state.cigarettes.sticks[0] = 2;
    // The bread is added at the end and then moved to the front. Together with the new cigarette
    // row it pushes "b" two places down, onto rows that held other texts or didn't exist.
    ASSERT_TRUE(state.inventory.Add("kelontong/roti-manis", "Roti manis kemasan", "Makanan instan",
                                    1, std::string_view("")));
    // The copy has to come before pop_back, which destroys the original. A vector's insert accepts
    // a reference to one of its own elements.
    state.inventory.items.insert(state.inventory.items.begin(), state.inventory.items.back());
    state.inventory.items.pop_back();
    browser.Refresh(state);
    EXPECT_EQ(DescriptionOf(browser, "owned/b"), "Biasa.");
    EXPECT_NE(DescriptionOf(browser, "owned/kelontong/roti-manis").find("Pilih Makan"),
              std::string::npos);
    state.cigarettes.sticks[0] = 0;
    ASSERT_TRUE(state.inventory.Remove("kelontong/roti-manis", 1));
    own("c", "Biasa.");
    browser.Refresh(state);
    EXPECT_EQ(DescriptionOf(browser, "owned/b"), "Biasa.");
    EXPECT_EQ(DescriptionOf(browser, "owned/c"), "Biasa.");
    // Cash, "b" and "c": no row may be left over from the longer list.
    EXPECT_EQ(browser.Entries().size(), 3u);
}

}  // namespace
}  // namespace kv

/*
 * Pins down the two menus, the plate rules and the stored meal account. Menus are compared row by
 * row, because a dish is addressed by its position and other tests rely on those positions and
 * prices. An order turns the added positions into sums and a summary text; the account stores that
 * text, and IdsInSummary turns it back into dish ids. The account tests cover opening an old debt
 * for settlement, the save check and the JSON form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/WartegAccount.h"
#include "game/shops/WartegOrder.h"

#include "tests/game/shops/WartegTestSupport.h"

namespace kv {
namespace {

struct MenuRow {
    const char* id;
    const char* name;
    const char* category;
    int price;
    int hunger;
    int energy;
    int hydration;
    const char* description;
};

void ExpectMenu(const std::vector<WartegMenuItem>& menu, const std::vector<MenuRow>& rows) {
    // The size check is fatal because the loop indexes the menu by the row count, and a shorter
    // menu would be read past its end.
    ASSERT_EQ(menu.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(menu[i].Id, rows[i].id);
        EXPECT_EQ(menu[i].Name, rows[i].name);
        EXPECT_EQ(menu[i].Category, rows[i].category);
        EXPECT_EQ(menu[i].Price, rows[i].price);
        EXPECT_EQ(menu[i].Hunger, rows[i].hunger);
        EXPECT_EQ(menu[i].Energy, rows[i].energy);
        EXPECT_EQ(menu[i].Hydration(), rows[i].hydration);
        EXPECT_EQ(menu[i].Description, rows[i].description);
    }
}

// The row order matters: the shared constants Nasi 0, Tempe 2, Ayam 7, EsTehManis 8, EsTehTawar 9
// and Air 10 are positions in this list. A dish inserted in the middle would shift those after it
// and change what the tests order.
TEST(WartegMenuTest, WartegMenuWhole) {
    ExpectMenu(
        WartegOrder::Menu(),
        {
            {"nasi", "Nasi", "UTAMA", 3000, 25, 6, 0,
             "Nasi hangat, dasar makan yang mengenyangkan."},
            {"orek", "Tempe orek", "LAUK", 3000, 12, 3, 0,
             "Tempe berbumbu manis, teman nasi hangat."},
            {"tempe", "Tempe goreng", "LAUK", 1500, 7, 2, 0, "Lauk sederhana untuk mengisi perut."},
            {"tahu", "Tahu goreng", "LAUK", 1500, 7, 2, 0, "Tahu hangat dengan harga bersahabat."},
            {"gorengan", "Gorengan", "LAUK", 1000, 4, 1, 0,
             "Camilan hemat untuk menambah nutrisi."},
            {"kikil", "Kikil", "LAUK", 3000, 12, 3, 0, "Kikil berbumbu untuk tambahan lauk."},
            {"ampela", "Ampela", "LAUK", 5000, 18, 5, 0,
             "Lauk gurih dengan porsi yang lebih mengenyangkan."},
            {"ayam", "Ayam", "LAUK", 8000, 28, 7, 0, "Lauk paling mengenyangkan di warteg Bu Sri."},
            {"teh_manis", "Es teh manis", "MINUMAN", 4000, 2, 5, 25,
             "Sedikit tenaga tambahan dari teh manis dingin."},
            {"teh_tawar", "Es teh tawar", "MINUMAN", 2000, 0, 1, 30, "Segar, tanpa tambahan gula."},
            {"air", "Air putih", "MINUMAN", 0, 0, 0, 40,
             "Gratis. Tanpa tambahan kenyang atau energi."},
        });
}

// Most shared constants do not fit this menu: position 7 is water here but Ayam in the other one.
// Two drinks cost nothing here, at positions 6 and 7.
TEST(WartegMenuTest, PadangMenuWhole) {
    ExpectMenu(WartegOrder::PadangMenu(), {
                                              {"nasi", "Nasi", "UTAMA", 10000, 35, 8, 0,
                                               "Nasi Padang porsi besar untuk mengisi perut."},
                                              {"rendang", "Rendang", "LAUK", 10000, 30, 8, 0,
                                               "Rendang berbumbu, lauk padat yang mengenyangkan."},
                                              {"telor", "Telor dadar", "LAUK", 7000, 18, 5, 0,
                                               "Telor dadar tebal untuk lauk yang lebih hemat."},
                                              {"ayam_bakar", "Ayam bakar", "LAUK", 11000, 32, 8, 0,
                                               "Ayam bakar gurih, pas dimakan dengan nasi."},
                                              {"ayam_balado", "Ayam balado", "LAUK", 12000, 34, 9,
                                               0, "Ayam balado pedas dengan porsi mengenyangkan."},
                                              {"teh_manis", "Teh manis", "MINUMAN", 5000, 2, 5, 25,
                                               "Teh manis memberi sedikit tambahan tenaga."},
                                              {"teh_tawar", "Teh tawar", "MINUMAN", 0, 0, 0, 30,
                                               "Gratis. Tanpa tambahan kenyang atau energi."},
                                              {"air", "Air putih", "MINUMAN", 0, 0, 0, 40,
                                               "Gratis. Tanpa tambahan kenyang atau energi."},
                                          });
}

using namespace warteg_test;

// Fills a plate to its limit: nine Nasi, one water, nine Ayam and one Tempe make 20 portions. The
// refused calls in between must not count, or the total would be off.
TEST(WartegOrderTest, PlateLimits) {
    WartegOrder plate;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(plate.Add(Nasi));
    EXPECT_FALSE(plate.Add(Nasi));  // a tenth portion
    ASSERT_TRUE(plate.Add(Air));
    EXPECT_FALSE(plate.Add(Air));  // a second free drink
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(plate.Add(Ayam));
    ASSERT_TRUE(plate.Add(Tempe));
    EXPECT_EQ(plate.Count(), 20);
    WartegOrder freeOnly;
    EXPECT_TRUE(freeOnly.Add(Air));
    EXPECT_FALSE(plate.Add(EsTehTawar));  // a full plate takes nothing
    EXPECT_FALSE(plate.Add(-1));
    EXPECT_FALSE(plate.Add(11));
    // The first call takes the only water off. The second finds none and 99 is no menu position,
    // so both change nothing and the count ends at 19, which leaves room for the tea refused
    // above.
    plate.Remove(Air);
    plate.Remove(Air);
    plate.Remove(99);
    EXPECT_EQ(plate.Count(), 19);
    EXPECT_TRUE(plate.Add(EsTehTawar));

    WartegOrder padang(WartegOrder::PadangMenu());
    EXPECT_TRUE(padang.Add(6));  // free "Teh tawar" at the Padang place
    EXPECT_FALSE(padang.Add(6));
    // This menu has eight rows, so 8 is the first position past its end.
    EXPECT_FALSE(padang.Add(8));
}

TEST(WartegOrderTest, PricesSumsAndSummary) {
    WartegOrder plate;
    // The percentage scales the menu price: 1500 * 150 / 100 = 2250, and a price of zero stays
    // zero.
    plate.PricePercent = 150;
    EXPECT_EQ(plate.UnitPrice(WartegOrder::Menu()[Tempe]), 2250);
    EXPECT_EQ(plate.UnitPrice(WartegOrder::Menu()[Air]), 0);

    WartegOrder meal;
    ASSERT_TRUE(meal.Add(Nasi));
    ASSERT_TRUE(meal.Add(EsTehManis));
    // Nasi is added again after the tea, yet the summary names it once with a count, so portions
    // of one dish are merged wherever they were added.
    ASSERT_TRUE(meal.Add(Nasi));
    EXPECT_EQ(meal.Summary(), "Nasi \u00d72 + Es teh manis");
    EXPECT_EQ(meal.Total(), 10000);
    EXPECT_EQ(meal.Hunger(), 52);
    EXPECT_EQ(meal.Energy(), 17);
    EXPECT_EQ(meal.Hydration(), 25);
    EXPECT_TRUE(meal.HasFood());

    WartegOrder drinks;
    ASSERT_TRUE(drinks.Add(EsTehManis));
    ASSERT_TRUE(drinks.Add(Air));
    EXPECT_FALSE(drinks.HasFood());
    EXPECT_EQ(drinks.Summary(), "Es teh manis + Air putih");
    EXPECT_EQ(drinks.Hydration(), 65);
}

// ReviewDebt puts an old debt into the same pending and served state as a finished meal, with a
// bill of zero, so that WartegMeal::Resolve can settle it. It refuses an account without debt and
// one whose meal is still waiting to be settled.
TEST(WartegAccountTest, DebtReview) {
    WartegAccount none;
    EXPECT_FALSE(none.ReviewDebt());
    WartegAccount busy = Billed(3000, 4000);
    EXPECT_FALSE(busy.ReviewDebt());
    WartegAccount owing;
    owing.debt = 4000;
    owing.hasFood = true;
    ASSERT_TRUE(owing.ReviewDebt());
    // The save check rejects a pending account with a blank plate text, so a review needs a text
    // of its own.
    EXPECT_EQ(owing.items, "Utang makan sebelumnya");
    EXPECT_TRUE(owing.pending);
    EXPECT_TRUE(owing.served);
    EXPECT_EQ(owing.bill, 0);
    EXPECT_EQ(owing.TotalDue(), 4000);
    EXPECT_TRUE(owing.IsValid());
}

// Each case starts from a new account, which is valid, so an invalid verdict comes from the change
// alone. Lambdas without captures convert to the plain function pointer in the table.
TEST(WartegAccountTest, SaveCheck) {
    struct Case {
        const char* name;
        void (*change)(WartegAccount&);
        bool valid;
    };
    // Limits are tried just past the edge, such as 1001 for a meal value. NaN has its own row
    // because ordering it against any bound gives false, so a test like gain > 100 would let it
    // through.
    const Case cases[] = {
        {"new account", [](WartegAccount&) {}, true},
        {"old debt only", [](WartegAccount& a) { a.debt = 9000; }, true},
        {"negative debt", [](WartegAccount& a) { a.debt = -1; }, false},
        {"bill while idle", [](WartegAccount& a) { a.bill = 1; }, false},
        {"time left while idle", [](WartegAccount& a) { a.remainingSeconds = 1; }, false},
        {"meal value above 1000", [](WartegAccount& a) { a.hydration = 1001; }, false},
        {"negative meal value", [](WartegAccount& a) { a.energy = -1; }, false},
        {"gain above 100", [](WartegAccount& a) { a.hungerGain = 100.5; }, false},
        {"gain not finite",
         [](WartegAccount& a) { a.energyGain = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"served without pending",
         [](WartegAccount& a) {
             a.served = true;
             // The plate text is filled in so that the missing pending flag is the only thing
             // wrong.
             a.items = "Nasi";
         },
         false},
        {"pending without a plate",
         [](WartegAccount& a) {
             a.pending = true;
             // Spaces alone count as no plate text.
             a.items = "   ";
         },
         false},
        {"eating",
         [](WartegAccount& a) {
             a.pending = true;
             a.items = "Nasi";
             a.bill = 3000;
             // Five seconds is the time Begin sets and is still valid; the 5.5 of the next case is
             // not.
             a.remainingSeconds = 5;
         },
         true},
        {"eating longer than a meal takes",
         [](WartegAccount& a) {
             a.pending = true;
             a.items = "Nasi";
             a.remainingSeconds = 5.5;
         },
         false},
        {"served with time left",
         [](WartegAccount& a) {
             a.pending = true;
             a.served = true;
             a.items = "Nasi";
             a.remainingSeconds = 1;
         },
         false},
        {"prepaid while idle", [](WartegAccount& a) { a.prepaid = true; }, false},
        {"prepaid with a debt",
         [](WartegAccount& a) {
             a.pending = true;
             a.items = "Nasi";
             a.prepaid = true;
             a.debt = 100;
         },
         false},
        {"debt and bill past 32 bits",
         [](WartegAccount& a) {
             a.pending = true;
             a.served = true;
             a.items = "Nasi";
             // Each amount fits in 32 bits, but together they come to 2147483648, one past the
             // limit. Adding them as 32-bit integers would overflow before the sum could be
             // compared.
             a.debt = std::numeric_limits<std::int32_t>::max();
             a.bill = 1;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WartegAccount a;
        c.change(a);
        EXPECT_EQ(a.IsValid(), c.valid);
    }
}

// The stored plate text has a bound the save check enforces; the longest plate either menu can
// make (the longest names first, each as often as the plate lets it) must stay under it.
TEST(WartegAccountTest, TheLongestPlateStaysWithinTheStoredBound) {
    for (const std::vector<WartegMenuItem>* menu :
         {&WartegOrder::Menu(), &WartegOrder::PadangMenu()}) {
        std::vector<std::int32_t> order(menu->size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::int32_t>(i);
        std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            return (*menu)[a].Name.size() > (*menu)[b].Name.size();
        });
        WartegOrder plate(*menu);
        for (std::int32_t index : order) {
            // The loop body is empty because Add does the work and ends the loop by refusing, at
            // nine portions of a dish, a second free drink or a full plate.
            while (plate.Add(index)) {
            }
        }
        WartegAccount a;
        a.pending = true;
        a.bill = 1;
        a.items = plate.Summary();
        EXPECT_LE(a.items.size(), WartegAccount::MaxItemsBytes);
        EXPECT_TRUE(a.IsValid()) << a.items;
        // One byte past the bound with all else unchanged, so only the length can turn the
        // verdict.
        a.items.assign(WartegAccount::MaxItemsBytes + 1, 'x');
        EXPECT_FALSE(a.IsValid());
    }
}

// The dining table shows what the stored summary names, so a resumed meal of water is a glass
// of water, not the tea the table used to show.
TEST(WartegOrderTest, TheSummaryNamesItsDishesAndDrinksBack) {
    struct Case {
        const std::vector<WartegMenuItem>* menu;
        const char* summary;
        std::vector<std::string> ids;
    };
    // Portion counts are dropped and unknown names skipped, so Martabak adds nothing and the debt
    // text yields no dish. The id teh_tawar belongs to "Es teh tawar" in one menu and "Teh tawar"
    // in the other, so a summary must be read with the menu it was written from.
    const Case cases[] = {
        {&WartegOrder::Menu(), "Air putih", {"air"}},
        {&WartegOrder::Menu(),
         "Nasi + Kikil \u00d72 + Es teh manis",
         {"nasi", "kikil", "teh_manis"}},
        {&WartegOrder::Menu(), "Es teh tawar \u00d79", {"teh_tawar"}},
        {&WartegOrder::PadangMenu(), "Rendang + Teh tawar", {"rendang", "teh_tawar"}},
        {&WartegOrder::Menu(), "Utang makan sebelumnya", {}},
        {&WartegOrder::Menu(), "", {}},
        {&WartegOrder::Menu(), "Nasi + Martabak", {"nasi"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WartegOrder::IdsInSummary(*c.menu, c.summary), c.ids) << c.summary;
    // Every plate the order itself writes reads back whole.
    WartegOrder plate;
    // One of each dish fits, as eleven portions are below 20 and this menu has a single free
    // drink. Adding in menu order matches the order of the expected ids.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(plate.Items().size()); ++i)
        plate.Add(i);
    std::vector<std::string> all;
    for (const WartegMenuItem& item : plate.Items())
        all.push_back(item.Id);
    EXPECT_EQ(WartegOrder::IdsInSummary(plate.Items(), plate.Summary()), all);
}

TEST(WartegAccountTest, JsonKeysAndRoundTrip) {
    WartegAccount a = Billed(10000, 5000);
    // One third has no exact decimal form, so equality after parsing shows that enough digits are
    // written to restore the same double.
    a.hydrationGain = 1.0 / 3.0;
    const engine::Json j = a;
    // The whole text is compared, so a renamed, moved or added key fails here.
    EXPECT_EQ(j.dump(),
              R"({"debt":5000,"bill":10000,"hunger":0,"energy":0,"hydration":0,"pending":true,)"
              R"("served":true,"hasFood":true,"prepaid":false,"remainingSeconds":0.0,)"
              R"("hungerGain":25.0,"energyGain":0.0,"hydrationGain":0.3333333333333333,)"
              R"("items":"Nasi"})");
    EXPECT_EQ(engine::Json::parse(j.dump()).get<WartegAccount>(), a);
    // Missing keys keep the defaults of a new account, while a fraction in an integer field throws
    // and is not rounded.
    EXPECT_EQ(engine::Json::parse("{}").get<WartegAccount>(), WartegAccount{});
    EXPECT_THROW(engine::Json::parse(R"({"debt":1.5})").get<WartegAccount>(),
                 engine::JsonShapeError);
}

}  // namespace
}  // namespace kv

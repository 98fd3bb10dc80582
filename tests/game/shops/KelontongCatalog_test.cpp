/*
 * Holds the shop's stock as two literal tables and compares the catalogue with them row by row, so
 * a changed name, price, effect or position fails with its row in the trace. One index runs
 * through the whole shop: 0 to 33 are cigarette brands, 34 is the silver paint and 35 to 131 are
 * groceries. ShopProduct answers for all three kinds, while AtShopIndex answers for groceries and
 * gives null elsewhere. The later tests find groceries by name and check the texts and the
 * preparation rules built on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {
namespace {

// One expected cigarette brand, kept apart from the catalogue's own type so that the table stays
// plain literals.
struct BrandRow {
    int index;
    const char* name;
    int price;
};

// One expected grocery. It has no weight, so the comparison takes that from the product itself.
struct GroceryRow {
    // This is the index in the whole shop, not the position among the groceries: the first row has
    // 35.
    int index;
    // The full id with its "kelontong/" prefix, which the product's constructor takes without.
    const char* id;
    const char* name;
    const char* category;
    int price;
    // Shown to the player as "Dehidrasi +n"; 0 leaves that part out of the text.
    int hydration;
    // Shown as "Nutrisi +n", again left out at 0. Raw ingredients and the gas exchange have 0 in
    // both.
    int hunger;
};

// Brands take the lowest shop indexes, so here the index is also the position in Products(). A
// brand put in the middle would shift the ones after it, and the test would report each of them.
const BrandRow kBrands[] = {
    {0, "POWER BOLD", 10000},
    {1, "O GOLD", 12000},
    {2, "SP 86", 9000},
    {3, "YS PRO MILD", 11000},
    {4, "NK EVOLUTION", 13000},
    {5, "POWER MENTOL MILD", 14000},
    {6, "n3 MILD", 10000},
    {7, "CLASSY BOLD", 12000},
    {8, "MORIS", 8000},
    {9, "VJ Star", 9500},
    {10, "NAKHIL Bold", 11000},
    {11, "TURBO PREMIUM", 15000},
    {12, "Luffman", 8500},
    {13, "Aswad", 9000},
    {14, "AS BOLD", 10000},
    {15, "JUST Mild", 11000},
    {16, "NICE", 8500},
    {17, "GRAND MAX PREMIUM", 15000},
    {18, "Lois", 9000},
    {19, "SUBUR MILD HJS", 10500},
    {20, "Suriya Gudang GANAM", 12000},
    {21, "SP STRONG PAS", 11000},
    {22, "NiK", 8000},
    {23, "CDL CARDINAL", 13000},
    {24, "369 SAM LIOK KIOE", 10000},
    {25, "L 300", 9000},
    {26, "MX EXCLUSIVE 45", 14000},
    {27, "N NETRO", 11000},
    {28, "7 BINTANG", 9500},
    {29, "HND PRATAMA", 10000},
    {30, "Luxio Premium", 15000},
    {31, "SHAFF 79 Exclusive", 14500},
    {32, "COMBAT", 8500},
    {33, "SCOT MILD", 12000},
};

// The indexes run on from 35 without a gap, as 34 belongs to the silver paint. The 97 rows end at
// 131, so a row's index is 35 plus its position in this table.
const GroceryRow kGroceries[] = {
    {35, "kelontong/air-gelas", "Air mineral gelas", "Minuman kemasan", 1000, 15, 0},
    {36, "kelontong/aqua-600", "Aqua 600 ml", "Minuman kemasan", 4000, 50, 0},
    {37, "kelontong/le-minerale-600", "Le Minerale 600 ml", "Minuman kemasan", 4000, 50, 0},
    {38, "kelontong/aqua-1500", "Aqua 1,5 liter", "Minuman kemasan", 7000, 100, 0},
    {39, "kelontong/teh-gelas", "Teh Gelas", "Minuman kemasan", 1000, 12, 0},
    {40, "kelontong/ale-ale", "Ale-Ale cup", "Minuman kemasan", 1000, 12, 0},
    {41, "kelontong/teh-pucuk", "Teh Pucuk Harum 350 ml", "Minuman kemasan", 4000, 28, 0},
    {42, "kelontong/teh-botol", "Teh Botol Sosro 350 ml", "Minuman kemasan", 4000, 28, 0},
    {43, "kelontong/fruit-tea", "Fruit Tea 350 ml", "Minuman kemasan", 4000, 28, 0},
    {44, "kelontong/frestea", "Frestea 350 ml", "Minuman kemasan", 4000, 28, 0},
    {45, "kelontong/floridina", "Floridina", "Minuman kemasan", 4000, 25, 0},
    {46, "kelontong/okky", "Okky Jelly Drink", "Minuman kemasan", 2000, 18, 4},
    {47, "kelontong/mogu", "Mogu Mogu", "Minuman kemasan", 8000, 30, 3},
    {48, "kelontong/coca-cola", "Coca-Cola 390 ml", "Minuman kemasan", 5000, 25, 0},
    {49, "kelontong/sprite", "Sprite 390 ml", "Minuman kemasan", 5000, 25, 0},
    {50, "kelontong/fanta", "Fanta 390 ml", "Minuman kemasan", 5000, 25, 0},
    {51, "kelontong/pocari", "Pocari Sweat 350 ml", "Minuman kemasan", 7000, 45, 0},
    {52, "kelontong/mizone", "Mizone 500 ml", "Minuman kemasan", 6000, 40, 0},
    {53, "kelontong/ultra", "Susu Ultra Milk 200 ml", "Minuman kemasan", 6000, 25, 10},
    {54, "kelontong/milo-uht", "Milo UHT kotak", "Minuman kemasan", 6000, 25, 10},
    {55, "kelontong/kopiko-78", "Kopiko 78°C botol", "Minuman kemasan", 6000, 20, 0},
    {56, "kelontong/good-day-botol", "Good Day botol", "Minuman kemasan", 7000, 25, 0},
    {57, "kelontong/kapal-api", "Kopi Kapal Api sachet", "Minuman sachet", 1500, 20, 0},
    {58, "kelontong/good-day-sachet", "Good Day sachet", "Minuman sachet", 2000, 20, 0},
    {59, "kelontong/torabika", "Torabika Cappuccino", "Minuman sachet", 2500, 25, 3},
    {60, "kelontong/indocafe", "Indocafe Coffeemix", "Minuman sachet", 2000, 20, 0},
    {61, "kelontong/luwak", "Luwak White Koffie", "Minuman sachet", 2000, 20, 0},
    {62, "kelontong/energen", "Energen sachet", "Minuman sachet", 2500, 30, 15},
    {63, "kelontong/milo-sachet", "Milo sachet", "Minuman sachet", 2500, 25, 10},
    {64, "kelontong/chocolatos-drink", "Chocolatos Drink", "Minuman sachet", 2500, 25, 8},
    {65, "kelontong/pop-ice", "Pop Ice sachet", "Minuman sachet", 2000, 20, 3},
    {66, "kelontong/nutrisari", "NutriSari sachet", "Minuman sachet", 2000, 25, 0},
    {67, "kelontong/jasjus", "Jasjus sachet", "Minuman sachet", 1000, 15, 0},
    {68, "kelontong/marimas", "Marimas sachet", "Minuman sachet", 1000, 15, 0},
    {69, "kelontong/skm", "Susu kental manis sachet", "Minuman sachet", 1500, 20, 10},
    {70, "kelontong/chiki", "Chiki Balls kecil", "Snack", 2000, 0, 8},
    {71, "kelontong/taro", "Taro kecil", "Snack", 2000, 0, 8},
    {72, "kelontong/momogi", "Momogi", "Snack", 1000, 0, 4},
    {73, "kelontong/mie-gemez", "Mie Gemez", "Snack", 1000, 0, 5},
    {74, "kelontong/mie-kremez", "Mie Kremez", "Snack", 1000, 0, 5},
    {75, "kelontong/pilus", "Pilus Garuda kecil", "Snack", 1000, 0, 4},
    {76, "kelontong/sukro", "Sukro kecil", "Snack", 1000, 0, 5},
    {77, "kelontong/qtela", "Qtela 60 gr", "Snack", 6000, 0, 20},
    {78, "kelontong/chitato", "Chitato kecil", "Snack", 6000, 0, 18},
    {79, "kelontong/potabee", "Potabee kecil", "Snack", 5000, 0, 16},
    {80, "kelontong/japota", "Japota kecil", "Snack", 2000, 0, 8},
    {81, "kelontong/french-fries", "French Fries 2000", "Snack", 2000, 0, 8},
    {82, "kelontong/kusuka", "Kusuka keripik singkong", "Snack", 6000, 0, 20},
    {83, "kelontong/kacang-garuda", "Kacang Garuda kecil", "Snack", 3000, 0, 12},
    {84, "kelontong/keripik-warung", "Keripik singkong warung", "Snack", 2000, 0, 8},
    {85, "kelontong/kerupuk-kemasan", "Kerupuk kemasan kecil", "Snack", 1000, 0, 4},
    {86, "kelontong/makaroni", "Makaroni pedas kecil", "Snack", 2000, 0, 8},
    {87, "kelontong/basreng", "Basreng kemasan kecil", "Snack", 3000, 0, 12},
    {88, "kelontong/kacang-telur", "Kacang telur kecil", "Snack", 2000, 0, 8},
    {89, "kelontong/beng-beng", "Beng-Beng", "Biskuit, wafer dan cokelat", 2500, 0, 12},
    {90, "kelontong/chocolatos-wafer", "Chocolatos wafer", "Biskuit, wafer dan cokelat", 2000, 0,
     10},
    {91, "kelontong/tango", "Tango wafer kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {92, "kelontong/nabati", "Richeese Nabati wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {93, "kelontong/oreo-mini", "Oreo mini", "Biskuit, wafer dan cokelat", 2000, 0, 8},
    {94, "kelontong/oreo-sedang", "Oreo kemasan sedang", "Biskuit, wafer dan cokelat", 10000, 0,
     30},
    {95, "kelontong/roma-kelapa", "Roma Kelapa kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {96, "kelontong/roma-malkist", "Roma Malkist kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {97, "kelontong/better", "Better biskuit", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {98, "kelontong/slai-olai", "Slai O'lai kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {99, "kelontong/nextar", "Nextar kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {100, "kelontong/astor", "Astor wafer stick", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {101, "kelontong/choki", "Choki-Choki", "Biskuit, wafer dan cokelat", 1000, 0, 5},
    {102, "kelontong/silverqueen", "SilverQueen kecil", "Biskuit, wafer dan cokelat", 10000, 0, 25},
    {103, "kelontong/nyam-nyam", "Nyam Nyam", "Biskuit, wafer dan cokelat", 2000, 0, 10},
    {104, "kelontong/hello-panda", "Hello Panda kecil", "Biskuit, wafer dan cokelat", 5000, 0, 15},
    {105, "kelontong/kopiko-permen", "Permen Kopiko satuan", "Permen dan jajanan", 500, 0, 2},
    {106, "kelontong/relaxa", "Permen Relaxa satuan", "Permen dan jajanan", 500, 0, 2},
    {107, "kelontong/mintz", "Permen Mintz satuan", "Permen dan jajanan", 500, 0, 2},
    {108, "kelontong/sugus", "Permen Sugus satuan", "Permen dan jajanan", 500, 0, 2},
    {109, "kelontong/yupi", "Permen Yupi kemasan kecil", "Permen dan jajanan", 2000, 0, 6},
    {110, "kelontong/permen-kaki", "Permen kaki", "Permen dan jajanan", 1000, 0, 4},
    {111, "kelontong/inaco", "Jelly Inaco satuan", "Permen dan jajanan", 1000, 0, 5},
    {112, "kelontong/es-lilin", "Es lilin", "Permen dan jajanan", 1000, 6, 4},
    {113, "kelontong/es-mambo", "Es mambo", "Permen dan jajanan", 2000, 8, 5},
    {114, "kelontong/es-krim", "Es krim stik murah", "Permen dan jajanan", 3000, 5, 8},
    {115, "kelontong/kacang-goreng", "Kacang goreng bungkus kecil", "Permen dan jajanan", 1000, 0,
     5},
    {116, "kelontong/kerupuk-putih", "Kerupuk putih satuan", "Permen dan jajanan", 1000, 0, 3},
    {117, "kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan", 3500, 0, 35},
    {118, "kelontong/indomie-soto", "Indomie Soto", "Makanan instan", 3500, 0, 35},
    {119, "kelontong/sedaap", "Mie Sedaap Goreng", "Makanan instan", 3500, 0, 35},
    {120, "kelontong/sarimi", "Sarimi isi 2", "Makanan instan", 4500, 0, 45},
    {121, "kelontong/pop-mie-mini", "Pop Mie mini", "Makanan instan", 5000, 0, 25},
    {122, "kelontong/pop-mie-reguler", "Pop Mie reguler", "Makanan instan", 7000, 0, 40},
    {123, "kelontong/roti-manis", "Roti manis kemasan", "Makanan instan", 3000, 0, 18},
    {124, "kelontong/roti-cokelat", "Roti cokelat kemasan", "Makanan instan", 3000, 0, 18},
    {125, "kelontong/roti-sobek", "Roti sobek kecil", "Makanan instan", 5000, 0, 28},
    {126, "kelontong/gula-dapur", "Gula 1 kg", "Bahan makanan mentah", 18000, 0, 0},
    {127, "kelontong/beras-dapur", "Beras 1 kg", "Bahan makanan mentah", 20000, 0, 0},
    {128, "kelontong/kopi-dapur", "Kopi saset", "Bahan makanan mentah", 3000, 0, 0},
    {129, "kelontong/mi-dapur", "Mi instan 1 bungkus", "Bahan makanan mentah", 3500, 0, 0},
    {130, "kelontong/teh-dapur", "Teh celup isi 100 pcs", "Bahan makanan mentah", 15000, 0, 0},
    {131, "kelontong/tukar-gas-3kg", "Tukar tabung gas 3 kg", "Tabung Gas", 25000, 0, 0},
};

// Finds a grocery by its display name, which must match exactly, capitals and units included. The
// list is searched from the front and the entry is returned by reference, so the product is not
// copied.
const GroceryProduct& Grocery(const char* name) {
    for (const GroceryProduct& g : KelontongGroceries::Products()) {
        if (g.Name() == name)
            return g;
    }
    // Throwing makes a mistyped name fail the test with that name in the message, where a null
    // result would have to be checked at each call.
    throw std::runtime_error(std::string("no grocery ") + name);
}

TEST(KelontongCatalogTest, BrandsAreTheListWhole) {
    // The loop below walks the expected rows, so it would not notice an extra brand in the
    // catalogue. Stopping on a wrong size also keeps the indexing into Products() within the list.
    ASSERT_EQ(KelontongCatalog::Products().size(), std::size(kBrands));
    for (const BrandRow& row : kBrands) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KelontongCatalog::Products()[row.index], (CigaretteProduct{row.name, row.price}));
        // The shop-wide lookup must give the same name and price as the brand list, since both use
        // the same index for a brand.
        EXPECT_EQ(KelontongCatalog::ShopProduct(row.index),
                  (CigaretteProduct{row.name, row.price}));
        EXPECT_EQ(KelontongGroceries::Category(row.index), "Rokok");
        // A brand index is not a grocery, and the lookup says so with null instead of giving the
        // nearest product.
        EXPECT_EQ(KelontongGroceries::AtShopIndex(row.index), nullptr);
    }
}

TEST(KelontongCatalogTest, GroceriesAreTheListWhole) {
    // The sizes must agree because the loop goes by the expected rows: a grocery added to the
    // catalogue alone would pass unseen.
    ASSERT_EQ(KelontongGroceries::Products().size(), std::size(kGroceries));
    for (const GroceryRow& row : kGroceries) {
        SCOPED_TRACE(row.id);
        const GroceryProduct* g = KelontongGroceries::AtShopIndex(row.index);
        // Stops the test here, because the checks that follow read through the pointer.
        ASSERT_NE(g, nullptr);
        // The bag's weights are checked by the weight tests.
        EXPECT_EQ(*g, GroceryProduct(std::string(row.id).substr(10), row.name, row.category,
                                     row.price, row.hydration, row.hunger, g->Milligrams()));
        // The expected product was built from the id without its first ten characters, as in
        // "air-gelas" from "kelontong/air-gelas". Id() must give the prefix back.
        EXPECT_EQ(g->Id(), row.id);
        // Seen through the shop-wide lookup, a grocery has the same simple form as a cigarette
        // brand, with just a name and a price. Its effects and category have to be asked of the
        // groceries.
        EXPECT_EQ(KelontongCatalog::ShopProduct(row.index),
                  (CigaretteProduct{row.name, row.price}));
        EXPECT_EQ(KelontongGroceries::Category(row.index), row.category);
    }
}

// Fixes the borders between the three parts of the shop index. Moving one shifts the products
// after it, so the counts and both ends of the grocery range are checked together.
TEST(KelontongCatalogTest, ShopIndexLayout) {
    EXPECT_EQ(KelontongCatalog::SilverPaintIndex(), 34);
    // 34 brands, 1 silver paint and 97 groceries make 132, so the last valid index is 131.
    EXPECT_EQ(KelontongCatalog::ShopCount(), 132);
    EXPECT_EQ(KelontongGroceries::FirstShopIndex(), 35);
    // These lie around the grocery range: below zero, the first and last brand, the silver paint
    // just before the groceries and the index one past the end.
    for (int index : {-1, 0, 33, 34, 132})
        EXPECT_EQ(KelontongGroceries::AtShopIndex(index), nullptr);
    // The first and last groceries show that the offset is right at both ends: 35 is position 0
    // and 131 is position 96.
    EXPECT_EQ(KelontongGroceries::AtShopIndex(35)->Name(), "Air mineral gelas");
    EXPECT_EQ(KelontongGroceries::AtShopIndex(131)->Id(), "kelontong/tukar-gas-3kg");
    // The silver paint is in neither product list, so its name, price and category are checked
    // here by themselves.
    EXPECT_EQ(KelontongCatalog::ShopProduct(34), (CigaretteProduct{"Cat silver", 5000}));
    EXPECT_EQ(KelontongGroceries::Category(34), "Perlengkapan");
    // The first entry is the filter's choice for everything and not a category of a product.
    // Cigarettes and the paint's category come next, so the grocery categories start at position
    // 3.
    const std::vector<std::string> categories{"Semua kategori",
                                              "Rokok",
                                              "Perlengkapan",
                                              "Minuman kemasan",
                                              "Minuman sachet",
                                              "Snack",
                                              "Biskuit, wafer dan cokelat",
                                              "Permen dan jajanan",
                                              "Makanan instan",
                                              "Bahan makanan mentah",
                                              "Tabung Gas"};
    // Comparing whole lists fixes the order of the filter as well as its entries.
    EXPECT_EQ(KelontongGroceries::Categories(), categories);
    // Every grocery belongs to one of the nine grocery categories of the filter.
    for (const GroceryProduct& g : KelontongGroceries::Products()) {
        // The search skips the first three entries, so a grocery filed under "Rokok" or
        // "Perlengkapan" by mistake fails although the filter has that name.
        auto it = std::find(categories.begin() + 3, categories.end(), g.Category());
        EXPECT_NE(it, categories.end()) << g.Id();
    }
}

TEST(KelontongCatalogTest, EffectsText) {
    // Both effects are joined by a bullet with the drink part first, a single one stands without
    // it, and a product with neither gives an empty text. The numbers are those of the grocery
    // table, such as 18 and 4 for the first case.
    const std::pair<const char*, const char*> cases[] = {
        {"Okky Jelly Drink", "Dehidrasi +18 \u2022 Nutrisi +4"},
        {"Aqua 600 ml", "Dehidrasi +50"},
        {"Chiki Balls kecil", "Nutrisi +8"},
        {"Gula 1 kg", ""},
    };
    for (auto [name, effects] : cases)
        EXPECT_EQ(Grocery(name).Effects(), effects) << name;
}

// A line is made of the category, the effects for one unit and an instruction. The instruction
// depends on whether the product still needs preparing and on whether it is eaten or drunk.
TEST(KelontongCatalogTest, DescriptionLines) {
    struct Case {
        const char* name;
        // True stands for a portion already cooked or brewed, which turns the instruction from
        // preparing it to consuming it.
        bool prepared;
        // Text to show in place of the product's own effects; nullopt keeps the product's own.
        std::optional<std::string> effects;
        const char* line;
    };
    // The three instant foods share a category but not an instruction: Indomie is cooked, Pop Mie
    // is brewed and bread is eaten as it is. Es lilin gives hydration but is still eaten, not
    // drunk. The last case shows +99 although the product itself gives 50, which proves that the
    // passed text is used.
    const Case cases[] = {
        {"Indomie Goreng", false, std::nullopt,
         "Makanan instan. Nutrisi +35 per satuan. Masak dahulu melalui inventori."},
        {"Pop Mie mini", false, std::nullopt,
         "Makanan instan. Nutrisi +25 per satuan. Seduh dahulu melalui inventori."},
        {"Roti manis kemasan", false, std::nullopt,
         "Makanan instan. Nutrisi +18 per satuan. Pilih Makan untuk mengonsumsi."},
        {"Indomie Goreng", true, std::nullopt,
         "Makanan instan. Nutrisi +35 per satuan. Pilih Makan untuk mengonsumsi."},
        {"Kopi Kapal Api sachet", false, std::nullopt,
         "Minuman sachet. Dehidrasi +20 per satuan. Seduh dahulu melalui inventori."},
        {"Kopi Kapal Api sachet", true, std::nullopt,
         "Minuman sachet. Dehidrasi +20 per satuan. Pilih Minum untuk mengonsumsi."},
        {"Es lilin", false, std::nullopt,
         "Permen dan jajanan. Dehidrasi +6 \u2022 Nutrisi +4 per satuan. Pilih Makan untuk "
         "mengonsumsi."},
        {"Aqua 600 ml", false, std::string("Dehidrasi +99"),
         "Minuman kemasan. Dehidrasi +99 per satuan. Pilih Minum untuk mengonsumsi."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Grocery(c.name).Describe(c.prepared, c.effects), c.line);
    }
    // Raw ingredients have no effects to list, so their description is a fixed text about the
    // kitchen instead of the usual three parts.
    EXPECT_EQ(Grocery("Beras 1 kg").Description(),
              "Perlu tempat tinggal yang bisa diakses. Simpan bahan di dapur kontrakan sebelum "
              "dimasak.");
    // The gas exchange has its own text as well, since it fills a cylinder and is not consumed.
    EXPECT_EQ(Grocery("Tukar tabung gas 3 kg").Description(),
              "Bawa tabung kosong dari dapur. Penukaran mengisi tabung menjadi 100%.");
    // For an ordinary product, Description() is the line for an unprepared unit with its own
    // effects. Empty braces pass no replacement text.
    EXPECT_EQ(Grocery("Sarimi isi 2").Description(), Grocery("Sarimi isi 2").Describe(false, {}));
    // The prefix goes before the full id, so a prepared portion has a different id from the packed
    // product. The id can be formed even for a drink that needs no preparation, as here.
    EXPECT_EQ(Grocery("Teh Gelas").PreparedId(), "prepared/kelontong/teh-gelas");
}

TEST(KelontongCatalogTest, WhatNeedsPreparation) {
    // Names are gathered in catalogue order. A product that needs preparing by another action than
    // "Masak" lands in the second list, so a new kind of action would show up there as a wrong
    // count.
    std::vector<std::string> cooked, brewed;
    for (const GroceryProduct& g : KelontongGroceries::Products()) {
        if (!g.RequiresPreparation())
            continue;
        (g.PreparationAction() == "Masak" ? cooked : brewed).push_back(g.Name());
    }
    // The whole list is compared, so another cooked product has to be added here too. Pop Mie is
    // absent although it shares the category, because it is brewed.
    EXPECT_EQ(cooked, (std::vector<std::string>{"Indomie Goreng", "Indomie Soto",
                                                "Mie Sedaap Goreng", "Sarimi isi 2"}));
    EXPECT_EQ(brewed.size(), 15u);  // the thirteen sachets and both Pop Mie
    // Pop Mie reguler is the last brewed product in the catalogue, at index 122, right after the
    // mini one at 121.
    EXPECT_EQ(brewed.back(), "Pop Mie reguler");
    EXPECT_TRUE(Grocery("Aqua 600 ml").IsDrink());
    // Es lilin gives hydration 6, but being a drink does not follow from that number: it is filed
    // among the sweets and eaten.
    EXPECT_FALSE(Grocery("Es lilin").IsDrink());
}

}  // namespace
}  // namespace kv

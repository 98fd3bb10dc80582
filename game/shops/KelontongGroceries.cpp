/*
 * Holds the grocery table and the filter categories, and turns a shop index into a table row or a
 * category text. Shop indices run through the cigarette brands, then one slot for the silver
 * paint, then the rows of Products() in table order, so AtShopIndex() subtracts FirstShopIndex()
 * to reach a row. The basket, the purchase and the stock reading rely on these lookups, so row
 * order and category texts matter beyond this table. Both lists are built on first use and stay
 * constant afterwards.
 */
#include "game/shops/KelontongGroceries.h"

#include "game/shops/KelontongCatalog.h"

namespace kv {

// In shop order: the first row sits at FirstShopIndex(), right after the brands and the paint.
// The last number is what one piece weighs in the bag, in milligrams (none: the bag's default).
const std::vector<GroceryProduct>& KelontongGroceries::Products() {
    // Built on the first call and constant afterwards, so references and pointers into it stay
    // valid for the rest of the run. A row's position decides its shop index: with 5 brands the
    // paint is 5, air-gelas is 6 and aqua-600 is 7, and a row inserted between those two would
    // move every later one up by one. The weights use digit separators: 245'000 is 245 g and
    // 10'500 is 10.5 g. The raw ingredients and the gas exchange leave the weight out.
    static const std::vector<GroceryProduct> products{
        {"air-gelas", "Air mineral gelas", "Minuman kemasan", 1000, 15, 0, 245'000},
        {"aqua-600", "Aqua 600 ml", "Minuman kemasan", 4000, 50, 0, 620'000},
        {"le-minerale-600", "Le Minerale 600 ml", "Minuman kemasan", 4000, 50, 0, 620'000},
        {"aqua-1500", "Aqua 1,5 liter", "Minuman kemasan", 7000, 100, 0, 1'530'000},
        {"teh-gelas", "Teh Gelas", "Minuman kemasan", 1000, 12, 0, 165'000},
        {"ale-ale", "Ale-Ale cup", "Minuman kemasan", 1000, 12, 0, 185'000},
        {"teh-pucuk", "Teh Pucuk Harum 350 ml", "Minuman kemasan", 4000, 28, 0, 370'000},
        {"teh-botol", "Teh Botol Sosro 350 ml", "Minuman kemasan", 4000, 28, 0, 370'000},
        {"fruit-tea", "Fruit Tea 350 ml", "Minuman kemasan", 4000, 28, 0, 370'000},
        {"frestea", "Frestea 350 ml", "Minuman kemasan", 4000, 28, 0, 370'000},
        {"floridina", "Floridina", "Minuman kemasan", 4000, 25, 0, 370'000},
        {"okky", "Okky Jelly Drink", "Minuman kemasan", 2000, 18, 4, 155'000},
        {"mogu", "Mogu Mogu", "Minuman kemasan", 8000, 30, 3, 345'000},
        {"coca-cola", "Coca-Cola 390 ml", "Minuman kemasan", 5000, 25, 0, 410'000},
        {"sprite", "Sprite 390 ml", "Minuman kemasan", 5000, 25, 0, 410'000},
        {"fanta", "Fanta 390 ml", "Minuman kemasan", 5000, 25, 0, 410'000},
        {"pocari", "Pocari Sweat 350 ml", "Minuman kemasan", 7000, 45, 0, 370'000},
        {"mizone", "Mizone 500 ml", "Minuman kemasan", 6000, 40, 0, 520'000},
        {"ultra", "Susu Ultra Milk 200 ml", "Minuman kemasan", 6000, 25, 10, 216'000},
        {"milo-uht", "Milo UHT kotak", "Minuman kemasan", 6000, 25, 10, 195'000},
        {"kopiko-78", "Kopiko 78°C botol", "Minuman kemasan", 6000, 20, 0, 260'000},
        {"good-day-botol", "Good Day botol", "Minuman kemasan", 7000, 25, 0, 270'000},
        {"kapal-api", "Kopi Kapal Api sachet", "Minuman sachet", 1500, 20, 0, 27'000},
        {"good-day-sachet", "Good Day sachet", "Minuman sachet", 2000, 20, 0, 22'000},
        {"torabika", "Torabika Cappuccino", "Minuman sachet", 2500, 25, 3, 27'000},
        {"indocafe", "Indocafe Coffeemix", "Minuman sachet", 2000, 20, 0, 22'000},
        {"luwak", "Luwak White Koffie", "Minuman sachet", 2000, 20, 0, 22'000},
        {"energen", "Energen sachet", "Minuman sachet", 2500, 30, 15, 32'000},
        {"milo-sachet", "Milo sachet", "Minuman sachet", 2500, 25, 10, 24'000},
        {"chocolatos-drink", "Chocolatos Drink", "Minuman sachet", 2500, 25, 8, 35'000},
        {"pop-ice", "Pop Ice sachet", "Minuman sachet", 2000, 20, 3, 27'000},
        {"nutrisari", "NutriSari sachet", "Minuman sachet", 2000, 25, 0, 16'000},
        {"jasjus", "Jasjus sachet", "Minuman sachet", 1000, 15, 0, 9'000},
        {"marimas", "Marimas sachet", "Minuman sachet", 1000, 15, 0, 10'000},
        {"skm", "Susu kental manis sachet", "Minuman sachet", 1500, 20, 10, 42'000},
        {"chiki", "Chiki Balls kecil", "Snack", 2000, 0, 8, 18'000},
        {"taro", "Taro kecil", "Snack", 2000, 0, 8, 11'000},
        {"momogi", "Momogi", "Snack", 1000, 0, 4, 8'000},
        {"mie-gemez", "Mie Gemez", "Snack", 1000, 0, 5, 24'000},
        {"mie-kremez", "Mie Kremez", "Snack", 1000, 0, 5, 22'000},
        {"pilus", "Pilus Garuda kecil", "Snack", 1000, 0, 4, 11'000},
        {"sukro", "Sukro kecil", "Snack", 1000, 0, 5, 22'000},
        {"qtela", "Qtela 60 gr", "Snack", 6000, 0, 20, 63'000},
        {"chitato", "Chitato kecil", "Snack", 6000, 0, 18, 38'000},
        {"potabee", "Potabee kecil", "Snack", 5000, 0, 16, 38'000},
        {"japota", "Japota kecil", "Snack", 2000, 0, 8, 16'000},
        {"french-fries", "French Fries 2000", "Snack", 2000, 0, 8, 27'000},
        {"kusuka", "Kusuka keripik singkong", "Snack", 6000, 0, 20, 63'000},
        {"kacang-garuda", "Kacang Garuda kecil", "Snack", 3000, 0, 12, 38'000},
        {"keripik-warung", "Keripik singkong warung", "Snack", 2000, 0, 8, 32'000},
        {"kerupuk-kemasan", "Kerupuk kemasan kecil", "Snack", 1000, 0, 4, 17'000},
        {"makaroni", "Makaroni pedas kecil", "Snack", 2000, 0, 8, 32'000},
        {"basreng", "Basreng kemasan kecil", "Snack", 3000, 0, 12, 52'000},
        {"kacang-telur", "Kacang telur kecil", "Snack", 2000, 0, 8, 32'000},
        {"beng-beng", "Beng-Beng", "Biskuit, wafer dan cokelat", 2500, 0, 12, 22'000},
        {"chocolatos-wafer", "Chocolatos wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10, 10'500},
        {"tango", "Tango wafer kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10, 26'000},
        {"nabati", "Richeese Nabati wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10, 26'000},
        {"oreo-mini", "Oreo mini", "Biskuit, wafer dan cokelat", 2000, 0, 8, 22'400},
        {"oreo-sedang", "Oreo kemasan sedang", "Biskuit, wafer dan cokelat", 10000, 0, 30, 137'000},
        {"roma-kelapa", "Roma Kelapa kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10, 44'000},
        {"roma-malkist", "Roma Malkist kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10, 29'000},
        {"better", "Better biskuit", "Biskuit, wafer dan cokelat", 2000, 0, 10, 24'000},
        {"slai-olai", "Slai O'lai kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10, 26'000},
        {"nextar", "Nextar kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10, 30'000},
        {"astor", "Astor wafer stick", "Biskuit, wafer dan cokelat", 2000, 0, 10, 20'000},
        {"choki", "Choki-Choki", "Biskuit, wafer dan cokelat", 1000, 0, 5, 9'000},
        {"silverqueen", "SilverQueen kecil", "Biskuit, wafer dan cokelat", 10000, 0, 25, 27'000},
        {"nyam-nyam", "Nyam Nyam", "Biskuit, wafer dan cokelat", 2000, 0, 10, 23'000},
        {"hello-panda", "Hello Panda kecil", "Biskuit, wafer dan cokelat", 5000, 0, 15, 24'000},
        {"kopiko-permen", "Permen Kopiko satuan", "Permen dan jajanan", 500, 0, 2, 4'500},
        {"relaxa", "Permen Relaxa satuan", "Permen dan jajanan", 500, 0, 2, 4'000},
        {"mintz", "Permen Mintz satuan", "Permen dan jajanan", 500, 0, 2, 3'500},
        {"sugus", "Permen Sugus satuan", "Permen dan jajanan", 500, 0, 2, 4'500},
        {"yupi", "Permen Yupi kemasan kecil", "Permen dan jajanan", 2000, 0, 6, 17'000},
        {"permen-kaki", "Permen kaki", "Permen dan jajanan", 1000, 0, 4, 12'000},
        {"inaco", "Jelly Inaco satuan", "Permen dan jajanan", 1000, 0, 5, 18'000},
        {"es-lilin", "Es lilin", "Permen dan jajanan", 1000, 6, 4, 62'000},
        {"es-mambo", "Es mambo", "Permen dan jajanan", 2000, 8, 5, 102'000},
        {"es-krim", "Es krim stik murah", "Permen dan jajanan", 3000, 5, 8, 65'000},
        {"kacang-goreng", "Kacang goreng bungkus kecil", "Permen dan jajanan", 1000, 0, 5, 22'000},
        {"kerupuk-putih", "Kerupuk putih satuan", "Permen dan jajanan", 1000, 0, 3, 6'000},
        {"indomie-goreng", "Indomie Goreng", "Makanan instan", 3500, 0, 35, 88'000},
        {"indomie-soto", "Indomie Soto", "Makanan instan", 3500, 0, 35, 78'000},
        {"sedaap", "Mie Sedaap Goreng", "Makanan instan", 3500, 0, 35, 93'000},
        {"sarimi", "Sarimi isi 2", "Makanan instan", 4500, 0, 45, 129'000},
        {"pop-mie-mini", "Pop Mie mini", "Makanan instan", 5000, 0, 25, 45'000},
        {"pop-mie-reguler", "Pop Mie reguler", "Makanan instan", 7000, 0, 40, 75'000},
        {"roti-manis", "Roti manis kemasan", "Makanan instan", 3000, 0, 18, 65'000},
        {"roti-cokelat", "Roti cokelat kemasan", "Makanan instan", 3000, 0, 18, 65'000},
        {"roti-sobek", "Roti sobek kecil", "Makanan instan", 5000, 0, 28, 155'000},
        {"gula-dapur", "Gula 1 kg", "Bahan makanan mentah", 18000, 0, 0},
        {"beras-dapur", "Beras 1 kg", "Bahan makanan mentah", 20000, 0, 0},
        {"kopi-dapur", "Kopi saset", "Bahan makanan mentah", 3000, 0, 0},
        {"mi-dapur", "Mi instan 1 bungkus", "Bahan makanan mentah", 3500, 0, 0},
        {"teh-dapur", "Teh celup isi 100 pcs", "Bahan makanan mentah", 15000, 0, 0},
        {"tukar-gas-3kg", "Tukar tabung gas 3 kg", "Tabung Gas", 25000, 0, 0},
    };
    return products;
}

// The texts are matched by value, not by number: each grocery row carries its category as a
// string, and that string must appear here letter for letter. A spelling changed in just one of
// the two places would leave a filter entry with no rows and rows with no filter entry.
const std::vector<std::string>& KelontongGroceries::Categories() {
    // The first entry stands for no filter, so it is not the category of a product. "Rokok" and
    // "Perlengkapan" have no grocery rows either: Category() gives them to the brands and the
    // paint. The remaining entries follow the order in which the categories first appear in the
    // table.
    static const std::vector<std::string> categories{
        "Semua kategori",
        "Rokok",
        "Perlengkapan",
        "Minuman kemasan",
        "Minuman sachet",
        "Snack",
        "Biskuit, wafer dan cokelat",
        "Permen dan jajanan",
        "Makanan instan",
        "Bahan makanan mentah",
        "Tabung Gas",
    };
    return categories;
}

// Derived from the brand count instead of being a fixed number, so adding a cigarette brand moves
// the paint and all groceries along with it. Code that stores a shop index across such a change
// would point at another product.
std::int32_t KelontongGroceries::FirstShopIndex() {
    // The extra 1 is the paint's single slot. With 5 brands, indices 0 to 4 are cigarettes, 5 is
    // the paint and 6 is the first grocery.
    return KelontongCatalog::BrandCount() + 1;
}

// The returned pointer refers to the shared table, so the caller must not delete it. Callers use
// the null result to tell groceries from other entries, as ProductRestriction() does to let brands
// and paint through.
const GroceryProduct* KelontongGroceries::AtShopIndex(std::int32_t index) {
    // Brands and the paint give a negative offset. With FirstShopIndex() at 6, the paint at 5
    // gives -1, index 6 gives row 0 and index 8 gives row 2.
    const std::int32_t offset = index - FirstShopIndex();
    // The size is cast to a signed type so both comparisons work on signed numbers. An offset
    // equal to the size is already one past the last row and is refused.
    if (offset < 0 || offset >= static_cast<std::int32_t>(Products().size()))
        return nullptr;
    return &Products()[offset];
}

// Checks the ranges in shop order: brands, then the single paint index, then the grocery table. An
// index past the last grocery gives an empty string, which equals none of the filter texts.
std::string KelontongGroceries::Category(std::int32_t index) {
    if (index < KelontongCatalog::BrandCount())
        return "Rokok";
    // The paint has to be tested before the grocery lookup, since AtShopIndex() returns null for
    // it and it would end up without a category.
    if (index == KelontongCatalog::SilverPaintIndex())
        return KelontongCatalog::SilverPaintCategory;
    const GroceryProduct* grocery = AtShopIndex(index);
    return grocery ? grocery->Category() : std::string();
}

}  // namespace kv

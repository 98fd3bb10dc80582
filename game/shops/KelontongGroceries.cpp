#include "game/shops/KelontongGroceries.h"

#include "game/shops/KelontongCatalog.h"

namespace kv {

// In shop order: the first row sits at FirstShopIndex(), right after the brands and the paint.
const std::vector<GroceryProduct>& KelontongGroceries::Products() {
    static const std::vector<GroceryProduct> products{
        {"air-gelas", "Air mineral gelas", "Minuman kemasan", 1000, 15, 0},
        {"aqua-600", "Aqua 600 ml", "Minuman kemasan", 4000, 50, 0},
        {"le-minerale-600", "Le Minerale 600 ml", "Minuman kemasan", 4000, 50, 0},
        {"aqua-1500", "Aqua 1,5 liter", "Minuman kemasan", 7000, 100, 0},
        {"teh-gelas", "Teh Gelas", "Minuman kemasan", 1000, 12, 0},
        {"ale-ale", "Ale-Ale cup", "Minuman kemasan", 1000, 12, 0},
        {"teh-pucuk", "Teh Pucuk Harum 350 ml", "Minuman kemasan", 4000, 28, 0},
        {"teh-botol", "Teh Botol Sosro 350 ml", "Minuman kemasan", 4000, 28, 0},
        {"fruit-tea", "Fruit Tea 350 ml", "Minuman kemasan", 4000, 28, 0},
        {"frestea", "Frestea 350 ml", "Minuman kemasan", 4000, 28, 0},
        {"floridina", "Floridina", "Minuman kemasan", 4000, 25, 0},
        {"okky", "Okky Jelly Drink", "Minuman kemasan", 2000, 18, 4},
        {"mogu", "Mogu Mogu", "Minuman kemasan", 8000, 30, 3},
        {"coca-cola", "Coca-Cola 390 ml", "Minuman kemasan", 5000, 25, 0},
        {"sprite", "Sprite 390 ml", "Minuman kemasan", 5000, 25, 0},
        {"fanta", "Fanta 390 ml", "Minuman kemasan", 5000, 25, 0},
        {"pocari", "Pocari Sweat 350 ml", "Minuman kemasan", 7000, 45, 0},
        {"mizone", "Mizone 500 ml", "Minuman kemasan", 6000, 40, 0},
        {"ultra", "Susu Ultra Milk 200 ml", "Minuman kemasan", 6000, 25, 10},
        {"milo-uht", "Milo UHT kotak", "Minuman kemasan", 6000, 25, 10},
        {"kopiko-78", "Kopiko 78°C botol", "Minuman kemasan", 6000, 20, 0},
        {"good-day-botol", "Good Day botol", "Minuman kemasan", 7000, 25, 0},
        {"kapal-api", "Kopi Kapal Api sachet", "Minuman sachet", 1500, 20, 0},
        {"good-day-sachet", "Good Day sachet", "Minuman sachet", 2000, 20, 0},
        {"torabika", "Torabika Cappuccino", "Minuman sachet", 2500, 25, 3},
        {"indocafe", "Indocafe Coffeemix", "Minuman sachet", 2000, 20, 0},
        {"luwak", "Luwak White Koffie", "Minuman sachet", 2000, 20, 0},
        {"energen", "Energen sachet", "Minuman sachet", 2500, 30, 15},
        {"milo-sachet", "Milo sachet", "Minuman sachet", 2500, 25, 10},
        {"chocolatos-drink", "Chocolatos Drink", "Minuman sachet", 2500, 25, 8},
        {"pop-ice", "Pop Ice sachet", "Minuman sachet", 2000, 20, 3},
        {"nutrisari", "NutriSari sachet", "Minuman sachet", 2000, 25, 0},
        {"jasjus", "Jasjus sachet", "Minuman sachet", 1000, 15, 0},
        {"marimas", "Marimas sachet", "Minuman sachet", 1000, 15, 0},
        {"skm", "Susu kental manis sachet", "Minuman sachet", 1500, 20, 10},
        {"chiki", "Chiki Balls kecil", "Snack", 2000, 0, 8},
        {"taro", "Taro kecil", "Snack", 2000, 0, 8},
        {"momogi", "Momogi", "Snack", 1000, 0, 4},
        {"mie-gemez", "Mie Gemez", "Snack", 1000, 0, 5},
        {"mie-kremez", "Mie Kremez", "Snack", 1000, 0, 5},
        {"pilus", "Pilus Garuda kecil", "Snack", 1000, 0, 4},
        {"sukro", "Sukro kecil", "Snack", 1000, 0, 5},
        {"qtela", "Qtela 60 gr", "Snack", 6000, 0, 20},
        {"chitato", "Chitato kecil", "Snack", 6000, 0, 18},
        {"potabee", "Potabee kecil", "Snack", 5000, 0, 16},
        {"japota", "Japota kecil", "Snack", 2000, 0, 8},
        {"french-fries", "French Fries 2000", "Snack", 2000, 0, 8},
        {"kusuka", "Kusuka keripik singkong", "Snack", 6000, 0, 20},
        {"kacang-garuda", "Kacang Garuda kecil", "Snack", 3000, 0, 12},
        {"keripik-warung", "Keripik singkong warung", "Snack", 2000, 0, 8},
        {"kerupuk-kemasan", "Kerupuk kemasan kecil", "Snack", 1000, 0, 4},
        {"makaroni", "Makaroni pedas kecil", "Snack", 2000, 0, 8},
        {"basreng", "Basreng kemasan kecil", "Snack", 3000, 0, 12},
        {"kacang-telur", "Kacang telur kecil", "Snack", 2000, 0, 8},
        {"beng-beng", "Beng-Beng", "Biskuit, wafer dan cokelat", 2500, 0, 12},
        {"chocolatos-wafer", "Chocolatos wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"tango", "Tango wafer kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"nabati", "Richeese Nabati wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"oreo-mini", "Oreo mini", "Biskuit, wafer dan cokelat", 2000, 0, 8},
        {"oreo-sedang", "Oreo kemasan sedang", "Biskuit, wafer dan cokelat", 10000, 0, 30},
        {"roma-kelapa", "Roma Kelapa kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"roma-malkist", "Roma Malkist kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"better", "Better biskuit", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"slai-olai", "Slai O'lai kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"nextar", "Nextar kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"astor", "Astor wafer stick", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"choki", "Choki-Choki", "Biskuit, wafer dan cokelat", 1000, 0, 5},
        {"silverqueen", "SilverQueen kecil", "Biskuit, wafer dan cokelat", 10000, 0, 25},
        {"nyam-nyam", "Nyam Nyam", "Biskuit, wafer dan cokelat", 2000, 0, 10},
        {"hello-panda", "Hello Panda kecil", "Biskuit, wafer dan cokelat", 5000, 0, 15},
        {"kopiko-permen", "Permen Kopiko satuan", "Permen dan jajanan", 500, 0, 2},
        {"relaxa", "Permen Relaxa satuan", "Permen dan jajanan", 500, 0, 2},
        {"mintz", "Permen Mintz satuan", "Permen dan jajanan", 500, 0, 2},
        {"sugus", "Permen Sugus satuan", "Permen dan jajanan", 500, 0, 2},
        {"yupi", "Permen Yupi kemasan kecil", "Permen dan jajanan", 2000, 0, 6},
        {"permen-kaki", "Permen kaki", "Permen dan jajanan", 1000, 0, 4},
        {"inaco", "Jelly Inaco satuan", "Permen dan jajanan", 1000, 0, 5},
        {"es-lilin", "Es lilin", "Permen dan jajanan", 1000, 6, 4},
        {"es-mambo", "Es mambo", "Permen dan jajanan", 2000, 8, 5},
        {"es-krim", "Es krim stik murah", "Permen dan jajanan", 3000, 5, 8},
        {"kacang-goreng", "Kacang goreng bungkus kecil", "Permen dan jajanan", 1000, 0, 5},
        {"kerupuk-putih", "Kerupuk putih satuan", "Permen dan jajanan", 1000, 0, 3},
        {"indomie-goreng", "Indomie Goreng", "Makanan instan", 3500, 0, 35},
        {"indomie-soto", "Indomie Soto", "Makanan instan", 3500, 0, 35},
        {"sedaap", "Mie Sedaap Goreng", "Makanan instan", 3500, 0, 35},
        {"sarimi", "Sarimi isi 2", "Makanan instan", 4500, 0, 45},
        {"pop-mie-mini", "Pop Mie mini", "Makanan instan", 5000, 0, 25},
        {"pop-mie-reguler", "Pop Mie reguler", "Makanan instan", 7000, 0, 40},
        {"roti-manis", "Roti manis kemasan", "Makanan instan", 3000, 0, 18},
        {"roti-cokelat", "Roti cokelat kemasan", "Makanan instan", 3000, 0, 18},
        {"roti-sobek", "Roti sobek kecil", "Makanan instan", 5000, 0, 28},
        {"gula-dapur", "Gula 1 kg", "Bahan makanan mentah", 18000, 0, 0},
        {"beras-dapur", "Beras 1 kg", "Bahan makanan mentah", 20000, 0, 0},
        {"kopi-dapur", "Kopi saset", "Bahan makanan mentah", 3000, 0, 0},
        {"mi-dapur", "Mi instan 1 bungkus", "Bahan makanan mentah", 3500, 0, 0},
        {"teh-dapur", "Teh celup isi 100 pcs", "Bahan makanan mentah", 15000, 0, 0},
        {"tukar-gas-3kg", "Tukar tabung gas 3 kg", "Tabung Gas", 25000, 0, 0},
    };
    return products;
}

const std::vector<std::string>& KelontongGroceries::Categories() {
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

std::int32_t KelontongGroceries::FirstShopIndex() {
    return KelontongCatalog::BrandCount() + 1;
}

const GroceryProduct* KelontongGroceries::AtShopIndex(std::int32_t index) {
    const std::int32_t offset = index - FirstShopIndex();
    if (offset < 0 || offset >= static_cast<std::int32_t>(Products().size()))
        return nullptr;
    return &Products()[offset];
}

std::string KelontongGroceries::Category(std::int32_t index) {
    if (index < KelontongCatalog::BrandCount())
        return "Rokok";
    if (index == KelontongCatalog::SilverPaintIndex())
        return KelontongCatalog::SilverPaintCategory;
    const GroceryProduct* grocery = AtShopIndex(index);
    return grocery ? grocery->Category() : std::string();
}

}  // namespace kv

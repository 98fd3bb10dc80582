#include "game/shops/KelontongGroceries.h"

#include "game/core/life/RentalGameState.h"
#include "game/shops/KelontongCatalog.h"

namespace kv {

const std::vector<GroceryProduct>& KelontongGroceries::Products() {
    static const std::vector<GroceryProduct> products{
        {"air-gelas", "Air mineral gelas", "Minuman kemasan", 1000, 15, 0},                   // 35
        {"aqua-600", "Aqua 600 ml", "Minuman kemasan", 4000, 50, 0},                          // 36
        {"le-minerale-600", "Le Minerale 600 ml", "Minuman kemasan", 4000, 50, 0},            // 37
        {"aqua-1500", "Aqua 1,5 liter", "Minuman kemasan", 7000, 100, 0},                     // 38
        {"teh-gelas", "Teh Gelas", "Minuman kemasan", 1000, 12, 0},                           // 39
        {"ale-ale", "Ale-Ale cup", "Minuman kemasan", 1000, 12, 0},                           // 40
        {"teh-pucuk", "Teh Pucuk Harum 350 ml", "Minuman kemasan", 4000, 28, 0},              // 41
        {"teh-botol", "Teh Botol Sosro 350 ml", "Minuman kemasan", 4000, 28, 0},              // 42
        {"fruit-tea", "Fruit Tea 350 ml", "Minuman kemasan", 4000, 28, 0},                    // 43
        {"frestea", "Frestea 350 ml", "Minuman kemasan", 4000, 28, 0},                        // 44
        {"floridina", "Floridina", "Minuman kemasan", 4000, 25, 0},                           // 45
        {"okky", "Okky Jelly Drink", "Minuman kemasan", 2000, 18, 4},                         // 46
        {"mogu", "Mogu Mogu", "Minuman kemasan", 8000, 30, 3},                                // 47
        {"coca-cola", "Coca-Cola 390 ml", "Minuman kemasan", 5000, 25, 0},                    // 48
        {"sprite", "Sprite 390 ml", "Minuman kemasan", 5000, 25, 0},                          // 49
        {"fanta", "Fanta 390 ml", "Minuman kemasan", 5000, 25, 0},                            // 50
        {"pocari", "Pocari Sweat 350 ml", "Minuman kemasan", 7000, 45, 0},                    // 51
        {"mizone", "Mizone 500 ml", "Minuman kemasan", 6000, 40, 0},                          // 52
        {"ultra", "Susu Ultra Milk 200 ml", "Minuman kemasan", 6000, 25, 10},                 // 53
        {"milo-uht", "Milo UHT kotak", "Minuman kemasan", 6000, 25, 10},                      // 54
        {"kopiko-78", "Kopiko 78°C botol", "Minuman kemasan", 6000, 20, 0},                   // 55
        {"good-day-botol", "Good Day botol", "Minuman kemasan", 7000, 25, 0},                 // 56
        {"kapal-api", "Kopi Kapal Api sachet", "Minuman sachet", 1500, 20, 0},                // 57
        {"good-day-sachet", "Good Day sachet", "Minuman sachet", 2000, 20, 0},                // 58
        {"torabika", "Torabika Cappuccino", "Minuman sachet", 2500, 25, 3},                   // 59
        {"indocafe", "Indocafe Coffeemix", "Minuman sachet", 2000, 20, 0},                    // 60
        {"luwak", "Luwak White Koffie", "Minuman sachet", 2000, 20, 0},                       // 61
        {"energen", "Energen sachet", "Minuman sachet", 2500, 30, 15},                        // 62
        {"milo-sachet", "Milo sachet", "Minuman sachet", 2500, 25, 10},                       // 63
        {"chocolatos-drink", "Chocolatos Drink", "Minuman sachet", 2500, 25, 8},              // 64
        {"pop-ice", "Pop Ice sachet", "Minuman sachet", 2000, 20, 3},                         // 65
        {"nutrisari", "NutriSari sachet", "Minuman sachet", 2000, 25, 0},                     // 66
        {"jasjus", "Jasjus sachet", "Minuman sachet", 1000, 15, 0},                           // 67
        {"marimas", "Marimas sachet", "Minuman sachet", 1000, 15, 0},                         // 68
        {"skm", "Susu kental manis sachet", "Minuman sachet", 1500, 20, 10},                  // 69
        {"chiki", "Chiki Balls kecil", "Snack", 2000, 0, 8},                                  // 70
        {"taro", "Taro kecil", "Snack", 2000, 0, 8},                                          // 71
        {"momogi", "Momogi", "Snack", 1000, 0, 4},                                            // 72
        {"mie-gemez", "Mie Gemez", "Snack", 1000, 0, 5},                                      // 73
        {"mie-kremez", "Mie Kremez", "Snack", 1000, 0, 5},                                    // 74
        {"pilus", "Pilus Garuda kecil", "Snack", 1000, 0, 4},                                 // 75
        {"sukro", "Sukro kecil", "Snack", 1000, 0, 5},                                        // 76
        {"qtela", "Qtela 60 gr", "Snack", 6000, 0, 20},                                       // 77
        {"chitato", "Chitato kecil", "Snack", 6000, 0, 18},                                   // 78
        {"potabee", "Potabee kecil", "Snack", 5000, 0, 16},                                   // 79
        {"japota", "Japota kecil", "Snack", 2000, 0, 8},                                      // 80
        {"french-fries", "French Fries 2000", "Snack", 2000, 0, 8},                           // 81
        {"kusuka", "Kusuka keripik singkong", "Snack", 6000, 0, 20},                          // 82
        {"kacang-garuda", "Kacang Garuda kecil", "Snack", 3000, 0, 12},                       // 83
        {"keripik-warung", "Keripik singkong warung", "Snack", 2000, 0, 8},                   // 84
        {"kerupuk-kemasan", "Kerupuk kemasan kecil", "Snack", 1000, 0, 4},                    // 85
        {"makaroni", "Makaroni pedas kecil", "Snack", 2000, 0, 8},                            // 86
        {"basreng", "Basreng kemasan kecil", "Snack", 3000, 0, 12},                           // 87
        {"kacang-telur", "Kacang telur kecil", "Snack", 2000, 0, 8},                          // 88
        {"beng-beng", "Beng-Beng", "Biskuit, wafer dan cokelat", 2500, 0, 12},                // 89
        {"chocolatos-wafer", "Chocolatos wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10},  // 90
        {"tango", "Tango wafer kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},            // 91
        {"nabati", "Richeese Nabati wafer", "Biskuit, wafer dan cokelat", 2000, 0, 10},       // 92
        {"oreo-mini", "Oreo mini", "Biskuit, wafer dan cokelat", 2000, 0, 8},                 // 93
        {"oreo-sedang", "Oreo kemasan sedang", "Biskuit, wafer dan cokelat", 10000, 0, 30},   // 94
        {"roma-kelapa", "Roma Kelapa kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},      // 95
        {"roma-malkist", "Roma Malkist kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},    // 96
        {"better", "Better biskuit", "Biskuit, wafer dan cokelat", 2000, 0, 10},              // 97
        {"slai-olai", "Slai O'lai kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},         // 98
        {"nextar", "Nextar kecil", "Biskuit, wafer dan cokelat", 2000, 0, 10},                // 99
        {"astor", "Astor wafer stick", "Biskuit, wafer dan cokelat", 2000, 0, 10},            // 100
        {"choki", "Choki-Choki", "Biskuit, wafer dan cokelat", 1000, 0, 5},                   // 101
        {"silverqueen", "SilverQueen kecil", "Biskuit, wafer dan cokelat", 10000, 0, 25},     // 102
        {"nyam-nyam", "Nyam Nyam", "Biskuit, wafer dan cokelat", 2000, 0, 10},                // 103
        {"hello-panda", "Hello Panda kecil", "Biskuit, wafer dan cokelat", 5000, 0, 15},      // 104
        {"kopiko-permen", "Permen Kopiko satuan", "Permen dan jajanan", 500, 0, 2},           // 105
        {"relaxa", "Permen Relaxa satuan", "Permen dan jajanan", 500, 0, 2},                  // 106
        {"mintz", "Permen Mintz satuan", "Permen dan jajanan", 500, 0, 2},                    // 107
        {"sugus", "Permen Sugus satuan", "Permen dan jajanan", 500, 0, 2},                    // 108
        {"yupi", "Permen Yupi kemasan kecil", "Permen dan jajanan", 2000, 0, 6},              // 109
        {"permen-kaki", "Permen kaki", "Permen dan jajanan", 1000, 0, 4},                     // 110
        {"inaco", "Jelly Inaco satuan", "Permen dan jajanan", 1000, 0, 5},                    // 111
        {"es-lilin", "Es lilin", "Permen dan jajanan", 1000, 6, 4},                           // 112
        {"es-mambo", "Es mambo", "Permen dan jajanan", 2000, 8, 5},                           // 113
        {"es-krim", "Es krim stik murah", "Permen dan jajanan", 3000, 5, 8},                  // 114
        {"kacang-goreng", "Kacang goreng bungkus kecil", "Permen dan jajanan", 1000, 0, 5},   // 115
        {"kerupuk-putih", "Kerupuk putih satuan", "Permen dan jajanan", 1000, 0, 3},          // 116
        {"indomie-goreng", "Indomie Goreng", "Makanan instan", 3500, 0, 35},                  // 117
        {"indomie-soto", "Indomie Soto", "Makanan instan", 3500, 0, 35},                      // 118
        {"sedaap", "Mie Sedaap Goreng", "Makanan instan", 3500, 0, 35},                       // 119
        {"sarimi", "Sarimi isi 2", "Makanan instan", 4500, 0, 45},                            // 120
        {"pop-mie-mini", "Pop Mie mini", "Makanan instan", 5000, 0, 25},                      // 121
        {"pop-mie-reguler", "Pop Mie reguler", "Makanan instan", 7000, 0, 40},                // 122
        {"roti-manis", "Roti manis kemasan", "Makanan instan", 3000, 0, 18},                  // 123
        {"roti-cokelat", "Roti cokelat kemasan", "Makanan instan", 3000, 0, 18},              // 124
        {"roti-sobek", "Roti sobek kecil", "Makanan instan", 5000, 0, 28},                    // 125
        {"gula-dapur", "Gula 1 kg", "Bahan makanan mentah", 18000, 0, 0},                     // 126
        {"beras-dapur", "Beras 1 kg", "Bahan makanan mentah", 20000, 0, 0},                   // 127
        {"kopi-dapur", "Kopi saset", "Bahan makanan mentah", 3000, 0, 0},                     // 128
        {"mi-dapur", "Mi instan 1 bungkus", "Bahan makanan mentah", 3500, 0, 0},              // 129
        {"teh-dapur", "Teh celup isi 100 pcs", "Bahan makanan mentah", 15000, 0, 0},          // 130
        {"tukar-gas-3kg", "Tukar tabung gas 3 kg", "Tabung Gas", 25000, 0, 0},                // 131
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

std::int32_t KelontongGroceries::Stock(const RentalGameState& state, std::int32_t index) {
    if (index >= 0 && index < KelontongCatalog::BrandCount()) {
        const auto& sticks = state.cigarettes.sticks;
        return index < static_cast<std::int32_t>(sticks.size()) ? sticks[index] : 0;
    }
    if (index == KelontongCatalog::SilverPaintIndex())
        return KelontongCatalog::PaintQuantity(state);
    const GroceryProduct* grocery = AtShopIndex(index);
    if (!grocery)
        return 0;
    if (grocery->Id() == GasExchangeId)
        return state.kitchen.cylinderCarried ? 1 : 0;
    const OwnedItem* item = state.inventory.Find(grocery->Id());
    return item ? item->quantity : 0;
}

}  // namespace kv

#pragma once
// The grocery kiosk's one list: cigarette brands, then the silver paint, then the groceries,
// numbered by the shop index.

#include <cstdint>
#include <string>
#include <vector>

#include "game/shops/CigaretteProduct.h"

namespace kv {

class KelontongCatalog {
public:
    static constexpr const char* SilverPaintId = "silver-paint";
    static constexpr const char* SilverPaintName = "Cat silver";
    static constexpr const char* SilverPaintCategory = "Perlengkapan";
    static constexpr const char* SilverPaintDescription =
        "Cat silver untuk menjadi manusia silver. Wajib dibawa untuk pergi ke HighwaySilver.";
    static constexpr std::int32_t SilverPaintPrice = 5000;
    static constexpr std::int32_t SticksPerPack = 12;
    static constexpr double SmokingSeconds = 30.0;
    static constexpr std::int32_t SmokingEnergy = 10;

    // The cigarette brands; the price is per pack.
    static const std::vector<CigaretteProduct>& Products();
    static std::int32_t BrandCount();
    static std::int32_t SilverPaintIndex() { return BrandCount(); }
    static std::int32_t ShopCount();
    // Name and price of any entry in 0..ShopCount()-1.
    static CigaretteProduct ShopProduct(std::int32_t index);
};

}  // namespace kv

/*
 * Holds the fixed table of scrap and finds entries by id or by position. Positions matter outside
 * the table too: Add takes one, and the dealer's rows use them as slots, so reordering the
 * products changes what an index means.
 */
#include "game/residential/ScrapCatalog.h"

#include "game/phone/PlayerInventoryData.h"
#include "game/phone/ThousandthsText.h"

namespace kv {

const std::array<ScrapProduct, 6>& ScrapCatalog::Products() {
    // A piece is worth price times grams over 1000 in whole numbers: plastic gives 2,800 * 20 /
    // 1000 = 56.
    static const std::array<ScrapProduct, 6> products{{
        {"scrap/plastic", "Botol plastik bening", 2'800, 20},
        {"scrap/cardboard", "Kardus", 1'200, 200},
        {"scrap/aluminium", "Kaleng aluminium", 8'000, 15},
        {"scrap/iron", "Besi bekas", 2'000, 500},
        {"scrap/newspaper", "Koran bekas", 800, 200},
        {"scrap/copper", "Tembaga", 110'000, 10},
    }};
    return products;
}

const std::array<std::string_view, 6>& ScrapCatalog::IconNames() {
    // Same order as Products, so one index fits both arrays.
    static const std::array<std::string_view, 6> names{"plastic", "cardboard", "aluminium",
                                                       "iron",    "newspaper", "copper"};
    return names;
}

const ScrapProduct* ScrapCatalog::Find(std::string_view id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &Products()[static_cast<std::size_t>(index)];
}

int ScrapCatalog::IndexOf(std::string_view id) {
    const auto& products = Products();
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (products[i].Id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// A bad index or a count below 1 is refused before the bag is touched.
bool ScrapCatalog::Add(PlayerInventoryData& bag, int product, std::int32_t count) {
    if (product < 0 || product >= static_cast<int>(Products().size()) || count <= 0)
        return false;
    const ScrapProduct& scrap = Products()[static_cast<std::size_t>(product)];
    return bag.Add(scrap.Id, scrap.Name, Category, count, Description);
}

std::string ScrapCatalog::Weight(std::int64_t grams) {
    // 999 stays in grams; from 1000 on, the grams are passed as thousandths of a kilogram.
    if (grams < 1000)
        return std::to_string(grams) + " gram";
    return ThousandthsText(grams) + " kg";
}

}  // namespace kv

/*
 * Puts cigarettes, silver paint and groceries behind one shop index. Brands come first, from 0, so
 * a brand's shop index is also its place in Products. ShopProduct tries each group in turn and
 * reduces the match to a name and a price.
 */
#include "game/shops/KelontongCatalog.h"

#include "game/shops/KelontongGroceries.h"

namespace kv {

const std::vector<CigaretteProduct>& KelontongCatalog::Products() {
    // The order matters: CigaretteInventory counts sticks by position here, so reordering rows
    // would assign held sticks to other brands. Its IsValid also refuses a record whose number of
    // counts differs from the number of rows.
    static const std::vector<CigaretteProduct> brands{
        {"POWER BOLD", 10000},
        {"O GOLD", 12000},
        {"SP 86", 9000},
        {"YS PRO MILD", 11000},
        {"NK EVOLUTION", 13000},
        {"POWER MENTOL MILD", 14000},
        {"n3 MILD", 10000},
        {"CLASSY BOLD", 12000},
        {"MORIS", 8000},
        {"VJ Star", 9500},
        {"NAKHIL Bold", 11000},
        {"TURBO PREMIUM", 15000},
        {"Luffman", 8500},
        {"Aswad", 9000},
        {"AS BOLD", 10000},
        {"JUST Mild", 11000},
        {"NICE", 8500},
        {"GRAND MAX PREMIUM", 15000},
        {"Lois", 9000},
        {"SUBUR MILD HJS", 10500},
        {"Suriya Gudang GANAM", 12000},
        {"SP STRONG PAS", 11000},
        {"NiK", 8000},
        {"CDL CARDINAL", 13000},
        {"369 SAM LIOK KIOE", 10000},
        {"L 300", 9000},
        {"MX EXCLUSIVE 45", 14000},
        {"N NETRO", 11000},
        {"7 BINTANG", 9500},
        {"HND PRATAMA", 10000},
        {"Luxio Premium", 15000},
        {"SHAFF 79 Exclusive", 14500},
        {"COMBAT", 8500},
        {"SCOT MILD", 12000},
    };
    return brands;
}

std::int32_t KelontongCatalog::BrandCount() {
    return static_cast<std::int32_t>(Products().size());
}

std::int32_t KelontongCatalog::ShopCount() {
    // The 1 is the silver paint, the single entry that belongs to neither list.
    return BrandCount() + 1 + static_cast<std::int32_t>(KelontongGroceries::Products().size());
}

CigaretteProduct KelontongCatalog::ShopProduct(std::int32_t index) {
    if (index >= 0 && index < BrandCount())
        return Products()[index];
    if (index == SilverPaintIndex())
        return {SilverPaintName, SilverPaintPrice};
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    // An index that matches nothing gives an empty name and price 0.
    if (!grocery)
        return {};
    return {grocery->Name(), grocery->Price()};
}

}  // namespace kv

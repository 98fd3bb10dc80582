/*
 * Holds two fixed menus and counts the portions picked from one of them. Quantities run parallel
 * to the menu, so a row's index names the same dish in both, and the sums for price and gains walk
 * the two side by side. Add enforces the portion limits, which keeps those sums small. Summary
 * turns the plate into text, and IdsInSummary reads such text back into menu ids.
 */
#include "game/shops/WartegOrder.h"

#include <algorithm>
#include <numeric>

namespace kv {

std::int32_t WartegMenuItem::Hydration() const {
    // The category decides first, so a dish gives 0 whatever its id; a drink with no id of its own
    // below gets 25.
    if (Category != "MINUMAN")
        return 0;
    if (Id == "air")
        return 40;
    if (Id == "teh_tawar")
        return 30;
    return 25;
}

const std::vector<WartegMenuItem>& WartegOrder::Menu() {
    // Built on the first call and kept until the program ends, so an order can hold a pointer to
    // it. The position of a row is the index that Add and Quantity take.
    static const std::vector<WartegMenuItem> menu{
        {"nasi", "Nasi", "UTAMA", "Nasi hangat, dasar makan yang mengenyangkan.", 3000, 25, 6},
        {"orek", "Tempe orek", "LAUK", "Tempe berbumbu manis, teman nasi hangat.", 3000, 12, 3},
        {"tempe", "Tempe goreng", "LAUK", "Lauk sederhana untuk mengisi perut.", 1500, 7, 2},
        {"tahu", "Tahu goreng", "LAUK", "Tahu hangat dengan harga bersahabat.", 1500, 7, 2},
        {"gorengan", "Gorengan", "LAUK", "Camilan hemat untuk menambah nutrisi.", 1000, 4, 1},
        {"kikil", "Kikil", "LAUK", "Kikil berbumbu untuk tambahan lauk.", 3000, 12, 3},
        {"ampela", "Ampela", "LAUK", "Lauk gurih dengan porsi yang lebih mengenyangkan.", 5000, 18,
         5},
        {"ayam", "Ayam", "LAUK", "Lauk paling mengenyangkan di warteg Bu Sri.", 8000, 28, 7},
        {"teh_manis", "Es teh manis", "MINUMAN", "Sedikit tenaga tambahan dari teh manis dingin.",
         4000, 2, 5},
        {"teh_tawar", "Es teh tawar", "MINUMAN", "Segar, tanpa tambahan gula.", 2000, 0, 1},
        {"air", "Air putih", "MINUMAN", "Gratis. Tanpa tambahan kenyang atau energi.", 0, 0, 0},
    };
    return menu;
}

const std::vector<WartegMenuItem>& WartegOrder::PadangMenu() {
    // Shares some ids with the warteg menu at other prices. Tea without sugar costs 0 here, so Add
    // allows one portion of it instead of nine.
    static const std::vector<WartegMenuItem> menu{
        {"nasi", "Nasi", "UTAMA", "Nasi Padang porsi besar untuk mengisi perut.", 10000, 35, 8},
        {"rendang", "Rendang", "LAUK", "Rendang berbumbu, lauk padat yang mengenyangkan.", 10000,
         30, 8},
        {"telor", "Telor dadar", "LAUK", "Telor dadar tebal untuk lauk yang lebih hemat.", 7000, 18,
         5},
        {"ayam_bakar", "Ayam bakar", "LAUK", "Ayam bakar gurih, pas dimakan dengan nasi.", 11000,
         32, 8},
        {"ayam_balado", "Ayam balado", "LAUK", "Ayam balado pedas dengan porsi mengenyangkan.",
         12000, 34, 9},
        {"teh_manis", "Teh manis", "MINUMAN", "Teh manis memberi sedikit tambahan tenaga.", 5000, 2,
         5},
        {"teh_tawar", "Teh tawar", "MINUMAN", "Gratis. Tanpa tambahan kenyang atau energi.", 0, 0,
         0},
        {"air", "Air putih", "MINUMAN", "Gratis. Tanpa tambahan kenyang atau energi.", 0, 0, 0},
    };
    return menu;
}

WartegOrder::WartegOrder() : WartegOrder(Menu()) {}

// Keeps the address of the menu, not a copy: the menu must outlive the order and keep its size,
// since the quantities are sized once here.
WartegOrder::WartegOrder(const std::vector<WartegMenuItem>& menu)
    : items_(&menu), quantities_(menu.size(), 0) {}

std::int32_t WartegOrder::Quantity(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(quantities_.size()))
        return 0;
    return quantities_[index];
}

std::int32_t WartegOrder::Count() const {
    return std::accumulate(quantities_.begin(), quantities_.end(), 0);
}

std::int32_t WartegOrder::UnitPrice(const WartegMenuItem& item) const {
    // Adding 50 before the division rounds to the nearest whole unit: a price of 25 at 110 percent
    // gives 2750, then 2800, then 28.
    return (item.Price * PricePercent + 50) / 100;
}

std::int32_t WartegOrder::Total() const {
    std::int32_t total = 0;
    // Multiplies the already rounded unit price, so the total agrees with the price shown per
    // portion.
    for (std::size_t i = 0; i < quantities_.size(); ++i)
        total += UnitPrice(Items()[i]) * quantities_[i];
    return total;
}

std::int32_t WartegOrder::Hunger() const {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < quantities_.size(); ++i)
        sum += Items()[i].Hunger * quantities_[i];
    return sum;
}

std::int32_t WartegOrder::Energy() const {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < quantities_.size(); ++i)
        sum += Items()[i].Energy * quantities_[i];
    return sum;
}

std::int32_t WartegOrder::Hydration() const {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < quantities_.size(); ++i)
        sum += Items()[i].Hydration() * quantities_[i];
    return sum;
}

bool WartegOrder::HasFood() const {
    for (std::size_t i = 0; i < quantities_.size(); ++i) {
        if (quantities_[i] > 0 && Items()[i].Category != "MINUMAN")
            return true;
    }
    return false;
}

std::string WartegOrder::Summary() const {
    std::string summary;
    for (std::size_t i = 0; i < quantities_.size(); ++i) {
        if (quantities_[i] <= 0)
            continue;
        if (!summary.empty())
            summary += " + ";
        summary += Items()[i].Name;
        // A single portion carries no count. One nasi and two tempe read "Nasi + Tempe goreng ×2",
        // in menu order, not in the order they were picked.
        if (quantities_[i] >= 2)
            summary += " \u00d7" + std::to_string(quantities_[i]);
    }
    return summary;
}

std::vector<std::string> WartegOrder::IdsInSummary(const std::vector<WartegMenuItem>& menu,
                                                   const std::string& summary) {
    std::vector<std::string> ids;
    std::size_t at = 0;
    // An empty summary still makes one pass with an empty part, which matches no dish, so the
    // result stays empty.
    while (at <= summary.size()) {
        std::size_t end = summary.find(" + ", at);
        if (end == std::string::npos)
            end = summary.size();
        std::string part = summary.substr(at, end - at);
        // Drops the count, so "Tempe goreng ×2" is looked up as "Tempe goreng" and yields its id
        // once.
        if (const std::size_t times = part.find(" \u00d7"); times != std::string::npos)
            part.resize(times);
        for (const WartegMenuItem& item : menu) {
            if (item.Name == part) {
                ids.push_back(item.Id);
                break;
            }
        }
        // Skips the three characters of " + ". After the last part this lands past the end and
        // stops the loop.
        at = end + 3;
    }
    return ids;
}

bool WartegOrder::Add(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(quantities_.size()))
        return false;
    const std::int32_t limit = Items()[index].Price > 0 ? MaxPricedPortions : MaxFreePortions;
    if (quantities_[index] >= limit)
        return false;
    // Caps the whole plate on top of the row limit: with nine nasi and nine ayam, two more
    // portions fit.
    if (Count() >= MaxPlatePortions)
        return false;
    ++quantities_[index];
    return true;
}

void WartegOrder::Remove(std::int32_t index) {
    // Quantity answers 0 for an index outside the menu, so this one test guards both the range and
    // a count below zero.
    if (Quantity(index) > 0)
        --quantities_[index];
}

void WartegOrder::Clear() {
    std::fill(quantities_.begin(), quantities_.end(), 0);
}

}  // namespace kv

#pragma once
// One row of the bag panel: cash, a cigarette brand, the lit cigarette, or an item. Built fresh
// on every refresh of the panel and never saved.

#include <cstdint>
#include <string>

namespace kv {

enum class InventoryItemKind : std::int32_t { Cash = 0, Cigarette = 1, LitCigarette = 2, Item = 3 };

struct InventoryEntry {
    std::string Id;
    std::string Name;
    std::string Category;
    std::string QuantityText;
    std::string Description;
    InventoryItemKind Kind = InventoryItemKind::Item;
    std::int32_t Quantity = 0;
    std::int32_t Product = -1;  // cigarette brand index; -1 for every other row
    bool Equipped = false;
};

}  // namespace kv

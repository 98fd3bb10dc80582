/*
 * Writes a phone's RAM into its item id and reads it back to find the best phone in the bag.
 */
#include "game/phone/PhoneInventory.h"

#include <charconv>

#include "game/phone/PlayerInventoryData.h"

namespace kv {

std::string PhoneInventory::ItemId(int ram) {
    return std::string(Prefix) + std::to_string(ram);
}

bool PhoneInventory::TryGetRam(std::string_view id, int& ram) {
    ram = 0;
    if (!id.starts_with(Prefix))
        return false;
    const std::string_view rest = id.substr(Prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number must fill the rest of the id: a bare prefix, trailing letters, zero, a negative
    // or an overflow all fail and leave `ram` at 0.
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty() || value <= 0)
        return false;
    ram = value;
    return true;
}

int PhoneInventory::BestOwnedRam(const PlayerInventoryData& bag) {
    int best = 0;
    for (const OwnedItem& item : bag.items) {
        int ram = 0;
        if (item.quantity > 0 && TryGetRam(item.id, ram) && ram > best)
            best = ram;
    }
    return best;
}

}  // namespace kv

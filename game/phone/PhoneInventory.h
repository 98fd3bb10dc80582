#pragma once
// Phones in the bag: their item ids carry the RAM size.

#include <string>
#include <string_view>

namespace kv {

struct PlayerInventoryData;

struct PhoneInventory {
    static constexpr std::string_view Prefix = "hp/ram-";

    static std::string ItemId(int ram);
    // True, with `ram`, for "hp/ram-" followed by a whole number above 0.
    static bool TryGetRam(std::string_view id, int& ram);
    // The largest RAM among the phones held; 0 without a phone.
    static int BestOwnedRam(const PlayerInventoryData& bag);
};

}  // namespace kv

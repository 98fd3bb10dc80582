#pragma once
// The bag: every kind of thing the player owns apart from money and cigarettes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "game/phone/OwnedItem.h"

namespace kv {

struct PlayerInventoryData {
    static constexpr std::size_t MaxItems = 1000;
    static constexpr std::size_t MaxIdLength = 64;
    static constexpr std::size_t MaxNameLength = 80;
    static constexpr std::size_t MaxCategoryLength = 32;
    static constexpr std::size_t MaxDescriptionLength = 300;
    static constexpr const char* StolenCategory = "Barang Curian";
    static constexpr const char* WornCategory = "Perlengkapan";

    std::vector<OwnedItem> items;

    // A new bag holds the four worn items.
    PlayerInventoryData();

    // Adds `quantity` of an item; false (and nothing changed) when the arguments break the
    // bag's rules, the id is held under another name or category, the stack would overflow,
    // or the bag is full. A missing description is std::nullopt.
    bool Add(std::string_view id, std::string_view name, std::string_view category,
             std::int32_t quantity, std::optional<std::string_view> description);
    // Takes `quantity` of the first item with this id; worn items stay.
    bool Remove(std::string_view id, std::int32_t quantity);

    const OwnedItem* Find(std::string_view id) const;
    std::int64_t Quantity(std::string_view id) const;

    bool IsValid() const;

    // Length in characters as the bag's limits count them (UTF-16 units of UTF-8 text).
    static std::size_t TextLength(std::string_view text);
    static bool IsBlank(std::string_view text);

    friend bool operator==(const PlayerInventoryData&, const PlayerInventoryData&) = default;
};

constexpr auto Fields(engine::RecordOf<PlayerInventoryData>) {
    using P = PlayerInventoryData;
    return engine::FieldList(engine::Field{"items", &P::items});
}

}  // namespace kv

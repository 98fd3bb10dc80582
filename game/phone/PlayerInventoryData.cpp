/*
 * Keeps the bag as a flat list with one stack per id, searched from the front. Add and Remove
 * check everything before they change anything, so a false result leaves the bag as it was.
 * IsValid tests a whole bag against the same text limits and quantity rules.
 */
#include "game/phone/PlayerInventoryData.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace kv {

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Worn pieces are single and equipped, which makes Remove refuse them.
OwnedItem Worn(const char* id, const char* name, const char* description) {
    return OwnedItem{id, name, PlayerInventoryData::WornCategory, description, 1, true};
}

// Used for ids, names and categories, which must not be blank; descriptions may be, so they are
// checked by length alone.
bool FitsText(std::string_view text, std::size_t maxLength) {
    return !PlayerInventoryData::IsBlank(text) &&
           PlayerInventoryData::TextLength(text) <= maxLength;
}

}  // namespace

PlayerInventoryData::PlayerInventoryData()
    : items{
          Worn("singlet", "Kaus singlet", "Kaus singlet yang sedang dikenakan karakter."),
          Worn("shorts", "Celana pendek", "Celana pendek yang sedang dikenakan karakter."),
          Worn("sandals", "Sandal jepit", "Sandal yang sedang dipakai untuk berjalan."),
          Worn("towel", "Handuk merah", "Handuk merah yang tersampir di bahu karakter."),
      } {}

std::size_t PlayerInventoryData::TextLength(std::string_view text) {
    std::size_t length = 0;
    // Counts lead bytes only: a two-byte "é" is 1, and a four-byte emoji is 2.
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;                   // continuation byte
        length += (c >= 0xF0) ? 2 : 1;  // outside the basic plane: a surrogate pair
    }
    return length;
}

// Empty text is blank too, as all_of is true for an empty range.
bool PlayerInventoryData::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
}

bool PlayerInventoryData::Add(std::string_view id, std::string_view name, std::string_view category,
                              std::int32_t quantity, std::optional<std::string_view> description) {
    if (!FitsText(id, MaxIdLength) || !FitsText(name, MaxNameLength) ||
        !FitsText(category, MaxCategoryLength))
        return false;
    if (!description || TextLength(*description) > MaxDescriptionLength)
        return false;
    if (quantity < 1)
        return false;

    for (OwnedItem& item : items) {
        if (item.id != id)
            continue;
        // An id keeps the name and category it first came with.
        if (item.name != name || item.category != category)
            return false;
        // Subtracting on the limit side avoids the overflow being tested for: adding 8 to
        // 2,147,483,640 is refused because the stack is above 2,147,483,639.
        if (item.quantity > kInt32Max - quantity)
            return false;
        // The stack keeps its first description; the one passed now is checked but not stored.
        item.quantity += quantity;
        return true;
    }
    // Tested only after the search, so a full bag still accepts more of an id it holds.
    if (items.size() >= MaxItems)
        return false;
    items.push_back(OwnedItem{std::string(id), std::string(name), std::string(category),
                              std::string(*description), quantity, false});
    return true;
}

bool PlayerInventoryData::Remove(std::string_view id, std::int32_t quantity) {
    if (quantity < 1)
        return false;
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const OwnedItem& item) { return item.id == id; });
    // Asking for more than is held takes nothing, not the part that is there.
    if (it == items.end() || it->equipped || it->quantity < quantity)
        return false;
    it->quantity -= quantity;
    // An empty stack must go, as IsValid rejects a quantity of 0 and the slot would still count
    // towards MaxItems.
    if (it->quantity == 0)
        items.erase(it);
    return true;
}

// The pointer leads into `items`, so adding or removing can invalidate it; use it before the bag
// changes.
const OwnedItem* PlayerInventoryData::Find(std::string_view id) const {
    for (const OwnedItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

std::int64_t PlayerInventoryData::Quantity(std::string_view id) const {
    const OwnedItem* item = Find(id);
    return item ? item->quantity : 0;
}

bool PlayerInventoryData::IsValid() const {
    if (items.size() > MaxItems)
        return false;
    // Views into the items' own strings, valid because the bag does not change during the check.
    std::unordered_set<std::string_view> ids;
    for (const OwnedItem& item : items) {
        if (!FitsText(item.id, MaxIdLength) || !FitsText(item.name, MaxNameLength) ||
            !FitsText(item.category, MaxCategoryLength))
            return false;
        if (TextLength(item.description) > MaxDescriptionLength)
            return false;
        if (item.quantity <= 0)
            return false;
        // A second stack with the same id would be out of reach, since lookups stop at the first.
        if (!ids.insert(item.id).second)
            return false;
    }
    return true;
}

}  // namespace kv

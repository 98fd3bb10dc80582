#pragma once
// One kind of thing the player owns, as it sits in the bag.

#include <cstdint>
#include <string>

#include "engine/base/Json.h"

namespace kv {

struct OwnedItem {
    std::string id;
    std::string name;
    std::string category;
    std::string description;
    std::int32_t quantity = 0;
    bool equipped = false;  // worn by the character; cannot be taken out

    friend bool operator==(const OwnedItem&, const OwnedItem&) = default;
};

void to_json(engine::Json& j, const OwnedItem& value);
void from_json(const engine::Json& j, OwnedItem& value);

}  // namespace kv

#pragma once
// One kind of thing the player owns, as it sits in the bag.

#include <cstdint>
#include <string>

#include "engine/base/FieldTable.h"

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

constexpr auto Fields(engine::RecordOf<OwnedItem>) {
    using I = OwnedItem;
    return engine::FieldList(engine::Field{"id", &I::id}, engine::Field{"name", &I::name},
                             engine::Field{"category", &I::category},
                             engine::Field{"description", &I::description}.NotNull(),
                             engine::Field{"quantity", &I::quantity},
                             engine::Field{"equipped", &I::equipped});
}

}  // namespace kv

#pragma once
// JSON helpers shared by the shop, kitchen and motorbike records: 2D vectors as {"x", "y"} and
// lists that older saves may have written as null.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace kv {

// Every record reader starts here: a record saved as anything but an object is malformed.
inline void RequireObject(const engine::Json& j, std::string_view record) {
    if (!j.is_object())
        throw engine::JsonShapeError(std::string(record) + ": expected a JSON object");
}

// Each float as its shortest decimal ("0.1", not "0.10000000149011612"), read back exactly.
inline engine::Json Vec2ToJson(const engine::Vec2& v) {
    return engine::Json(v);
}

// Reads {"x": float, "y": float}; a missing key keeps the current value.
inline void ReadVec2Key(const engine::Json& obj, std::string_view key, engine::Vec2& out) {
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (!it->is_object())
        throw engine::JsonShapeError("JSON key '" + std::string(key) + "': expected an object");
    engine::ReadKey(*it, "x", out.x);
    engine::ReadKey(*it, "y", out.y);
}

// Reads an array; null reads as an empty list.
template <class T>
void ReadListKey(const engine::Json& obj, std::string_view key, std::vector<T>& out) {
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (it->is_null()) {
        out.clear();
        return;
    }
    if (!it->is_array())
        throw engine::JsonShapeError("JSON key '" + std::string(key) + "': expected an array");
    std::vector<T> items;
    items.reserve(it->size());
    for (const auto& element : *it) {
        T item{};
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            engine::json_detail::ReadValue(element, key, item);
        } else {
            if (!element.is_object())
                throw engine::JsonShapeError("JSON key '" + std::string(key) +
                                             "': expected a list of objects");
            from_json(element, item);
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

}  // namespace kv

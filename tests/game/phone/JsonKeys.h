#pragma once
// Key order of a JSON object, for checking that records write their fields in order.

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"

namespace kv::test {

inline std::vector<std::string> KeysOf(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Writes, dumps to text, parses and reads back: what a save and a load do to a record.
template <class T>
T RoundTrip(const T& value) {
    const engine::Json written = value;
    return engine::Json::parse(written.dump()).template get<T>();
}

}  // namespace kv::test

#pragma once
// JSON for plain records: keys in declared order, enums as integers, exact round trips.
//
// A record type T provides, in its own namespace (found by ADL):
//     void to_json(engine::Json& j, const T& value);   // writes every key, in field order
//     void from_json(const engine::Json& j, T& value); // engine::ReadKey per field
// nlohmann default-constructs T before from_json, so a missing key keeps the constructor's
// value, and keys that are not read are ignored.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::ordered_json;

// Raised when a present key holds a value of the wrong shape (a string where a number belongs,
// a fraction in an integer field, an integer out of range).
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

template <class T>
void ReadValue(const Json& v, std::string_view key, T& out) {
    auto fail = [&](const char* what) {
        throw JsonShapeError(std::string("JSON key '") + std::string(key) + "': " + what);
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) fail("expected a boolean");
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        ReadValue(v, key, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) fail("out of range");
            out = static_cast<T>(u);
        } else if (v.is_number_integer()) {
            auto s = v.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
                    fail("out of range");
            } else {
                if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max())
                    fail("out of range");
            }
            out = static_cast<T>(s);
        } else {
            fail("expected an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) fail("expected a number");
        out = static_cast<T>(v.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_null()) {
            out.clear();
        } else {
            if (!v.is_string()) fail("expected a string");
            out = v.get<std::string>();
        }
    } else {
        try {
            out = v.get<T>();
        } catch (const nlohmann::json::exception& e) {
            fail(e.what());
        }
    }
}

}  // namespace json_detail

// Reads `key` of the object `obj` into `out`. A missing key (or a non-object `obj`) leaves
// `out` unchanged; a value of the wrong shape throws JsonShapeError.
template <class T>
void ReadKey(const Json& obj, std::string_view key, T& out) {
    if (!obj.is_object()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    json_detail::ReadValue(*it, key, out);
}

}  // namespace engine

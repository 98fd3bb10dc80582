#pragma once
// JSON for plain records: keys in declared order, enums as integers, exact round trips.
//
// A record type T provides, in its own namespace (found by ADL):
//     void to_json(engine::Json& j, const T& value);   // writes every key, in field order
//     void from_json(const engine::Json& j, T& value); // engine::ReadKey per field
// nlohmann default-constructs T before from_json, so a missing key keeps the constructor's
// value, and keys that are not read are ignored.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/JsonFwd.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Math.h"

namespace engine {

struct JsonValue::Impl {
    Json json;
};
inline Json& JsonOf(JsonValue& value) {
    return value.Get().json;
}
inline const Json& JsonOf(const JsonValue& value) {
    return value.Get().json;
}

// Raised when a present key holds a value of the wrong shape (a string where a number belongs,
// a fraction in an integer field, an integer out of range).
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

template <class T, class = void>
struct IsRange : std::false_type {};
template <class T>
struct IsRange<T, std::void_t<decltype(std::declval<const T&>().begin())>> : std::true_type {};

template <class T>
void ReadValue(const Json& v, std::string_view key, T& out) {
    auto fail = [&](const char* what) {
        throw JsonShapeError(std::string("JSON key '") + std::string(key) + "': " + what);
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean())
            fail("expected a boolean");
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        ReadValue(v, key, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                fail("out of range");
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
        // JSON has no NaN or infinity: the writer turns them into null, and null reads back as
        // NaN so that such a value cannot make the whole record unreadable.
        if (v.is_null()) {
            out = std::numeric_limits<T>::quiet_NaN();
            return;
        }
        if (!v.is_number())
            fail("expected a number");
        const double d = v.get<double>();
        // Narrowing a double beyond the type's range is undefined, not infinity. The shortest
        // decimal of the largest value may lie just above it and still means that value.
        constexpr T kMax = std::numeric_limits<T>::max();
        const double maxD = static_cast<double>(kMax);
        const double halfUlp = (maxD - static_cast<double>(std::nextafter(kMax, T(0)))) / 2;
        if (std::fabs(d) >= maxD + halfUlp)
            fail("out of range");
        out = std::fabs(d) > maxD ? std::copysign(kMax, static_cast<T>(d > 0 ? 1 : -1))
                                  : static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_null()) {
            out.clear();
        } else {
            if (!v.is_string())
                fail("expected a string");
            out = v.get<std::string>();
        }
    } else {
        // A record is an object: an array or a number in its place would read every field as
        // missing and quietly give a fresh record. Null is left to the record's own rule.
        if constexpr (std::is_class_v<T> && !IsRange<T>::value) {
            if (!v.is_object() && !v.is_null())
                fail("expected an object");
        }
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
    if (!obj.is_object())
        return;
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    json_detail::ReadValue(*it, key, out);
}

// The double to store for a float so that the file shows the float's shortest decimal
// ("0.1" rather than "0.10000000149011612") while reading back to exactly the same float.
inline double JsonFloat(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    const double shortest = std::strtod(buf, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// Vectors are objects of floats: {"x": 1.5, "y": -2}.
inline void to_json(Json& j, const Vec2& v) {
    j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
}
inline void from_json(const Json& j, Vec2& v) {
    if (!j.is_object())
        throw JsonShapeError("expected an {x, y} object");
    ReadKey(j, "x", v.x);
    ReadKey(j, "y", v.y);
}
inline void to_json(Json& j, const Vec3& v) {
    j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    j["z"] = JsonFloat(v.z);
}
inline void from_json(const Json& j, Vec3& v) {
    if (!j.is_object())
        throw JsonShapeError("expected an {x, y, z} object");
    ReadKey(j, "x", v.x);
    ReadKey(j, "y", v.y);
    ReadKey(j, "z", v.z);
}

// Parses UTF-8 JSON text, skipping a leading byte order mark. False (with a reason in
// `error` when given) for malformed text; `out` is then untouched.
inline bool TryParseJson(std::string_view text, Json& out, std::string* error = nullptr) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
}

}  // namespace engine

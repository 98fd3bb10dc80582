#pragma once
// Reading animation data files (clips and controllers): small checked accessors that refuse a
// malformed file with the path of the offending field ("states[1].transitions[0].to"), so the
// log line says exactly what to mend. Used by AnimationClip and AnimatorController only.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace engine::animation_json {

// A file that does not have the expected shape; what() is "<field>: <problem>".
class Refusal : public std::runtime_error {
public:
    Refusal(const std::string& field, std::string_view problem)
        : std::runtime_error(field + ": " + std::string(problem)) {}
};

inline std::string Member(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}
inline std::string Item(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

inline void RequireObject(const Json& value, const std::string& field) {
    if (!value.is_object())
        throw Refusal(field.empty() ? "(top level)" : field, "not an object");
}

// The member, or null when it is absent.
inline const Json* Find(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline const Json& Require(const Json& object, std::string_view key, const std::string& where) {
    const Json* v = Find(object, key);
    if (!v)
        throw Refusal(Member(where, key), "missing");
    return *v;
}

inline float ToNumber(const Json& v, const std::string& field) {
    if (!v.is_number())
        throw Refusal(field, "not a number");
    return v.get<float>();
}

inline std::string ToText(const Json& v, const std::string& field) {
    if (!v.is_string())
        throw Refusal(field, "not a text");
    return v.get<std::string>();
}

inline const Json& ToArray(const Json& v, const std::string& field) {
    if (!v.is_array())
        throw Refusal(field, "not a list");
    return v;
}

inline float Number(const Json& object, std::string_view key, const std::string& where,
                    float fallback) {
    const Json* v = Find(object, key);
    return v ? ToNumber(*v, Member(where, key)) : fallback;
}

inline bool Flag(const Json& object, std::string_view key, const std::string& where,
                 bool fallback) {
    const Json* v = Find(object, key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        throw Refusal(Member(where, key), "not true or false");
    return v->get<bool>();
}

inline std::string Text(const Json& object, std::string_view key, const std::string& where,
                        std::string fallback) {
    const Json* v = Find(object, key);
    return v ? ToText(*v, Member(where, key)) : fallback;
}

}  // namespace engine::animation_json

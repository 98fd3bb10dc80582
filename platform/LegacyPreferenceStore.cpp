/*
 * Parses the preference file once in the constructor and answers lookups from the object held in
 * memory. The getters check both type and range before converting, and fall back to the caller's
 * default instead of clamping.
 */
#include "platform/LegacyPreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Json.h"

namespace kv {

LegacyPreferenceStore::LegacyPreferenceStore(const std::string& directory,
                                             engine::FileSystem& files) {
    // An empty object comes first, so that each early return below leaves something the lookups
    // can search.
    engine::JsonOf(values_) = engine::Json::object();
    const std::string path = engine::JoinPath(directory, FileName);
    if (!files.Exists(path))
        return;
    std::string text;
    if (!files.ReadText(path, text))
        return;
    engine::Json parsed;
    if (engine::TryParseJson(text, parsed) && parsed.is_object())
        engine::JsonOf(values_) = std::move(parsed);
}

bool LegacyPreferenceStore::HasKey(std::string_view key) const {
    return engine::JsonOf(values_).find(key) != engine::JsonOf(values_).end();
}

float LegacyPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = engine::JsonOf(values_).find(key);
    if (it == engine::JsonOf(values_).end() || !it->is_number())
        return defaultValue;
    const double d = it->get<double>();
    // A finite double such as 1e300 has no float to become, so it counts as unusable.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return defaultValue;
    return static_cast<float>(d);
}

int LegacyPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = engine::JsonOf(values_).find(key);
    if (it == engine::JsonOf(values_).end())
        return defaultValue;
    // Tested before the signed case, which also accepts unsigned values: 3000000000 is refused
    // here, while -5 goes on to the signed branch. A number written as 1.0 is neither, and gives
    // the default.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(u)
                   : defaultValue;
    }
    if (it->is_number_integer()) {
        const auto s = it->get<std::int64_t>();
        return s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()
                   ? static_cast<int>(s)
                   : defaultValue;
    }
    return defaultValue;
}

}  // namespace kv

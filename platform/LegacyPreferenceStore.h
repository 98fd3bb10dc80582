#pragma once
// The device's small key-value preference store, where older versions of the game kept their
// audio volumes and "do not show again" flags before those moved into the save profile.
//
// Our stand-in for it is a flat JSON object in the data directory, `legacy-preferences.json`:
//     {"KVN.Audio.Music": 0.3, "KVN.Pedestrian.HideFightConfirmation": 1}
// Keys map to numbers (or other JSON values, which no getter accepts). The game only reads it,
// once, to carry old preferences into a new profile; nothing ever writes it. A file that is
// missing or cannot be read as such an object holds no keys.

#include <string>
#include <string_view>

#include "engine/base/JsonValue.h"
#include "engine/files/FileSystem.h"

namespace kv {

class LegacyPreferenceStore {
public:
    static constexpr const char* FileName = "legacy-preferences.json";

    // Reads the file in `directory` once; later changes to it are not seen.
    LegacyPreferenceStore(const std::string& directory, engine::FileSystem& files);

    bool HasKey(std::string_view key) const;
    // The number under `key`, or `defaultValue` when it is absent or not a number.
    float GetFloat(std::string_view key, float defaultValue) const;
    // The whole number under `key`, or `defaultValue` when it is absent, not a whole number or
    // beyond the 32-bit range.
    int GetInt(std::string_view key, int defaultValue) const;

private:
    engine::JsonValue values_;  // an object of the keys read
};

}  // namespace kv

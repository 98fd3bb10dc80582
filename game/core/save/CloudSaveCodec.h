#pragma once
// The profile as it travels to and from the player's cloud slot: the bytes of the save file,
// capped in size, with the device-only offline-aid time left out.

#include <cstddef>

#include "engine/base/Bytes.h"
#include "game/core/save/LifeSaveProfile.h"

namespace kv {

class CloudSaveCodec {
public:
    static constexpr std::size_t MaxCloudBytes = 3'145'728;
    static constexpr const char* TooLargeToUploadMessage = "File DAT melebihi batas Saved Games.";
    static constexpr const char* TooLargeDownloadMessage = "Save cloud terlalu besar.";
    static constexpr const char* UnknownCloudFormatMessage = "Format save cloud tidak dikenal.";

    // Validates the profile and encodes it as the file would be, with offlineAidDueUtcTicks 0.
    // The profile itself keeps its value.
    static engine::Bytes EncodeCloud(const LifeSaveProfile& profile);
    // Reads a cloud copy: refuses oversized input before looking at it, accepts only the
    // current profile format, and validates the profile and its life.
    static LifeSaveProfile DecodeCloud(engine::ByteView bytes);
};

}  // namespace kv

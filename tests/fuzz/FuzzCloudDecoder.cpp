// Any bytes from the cloud slot: decoding either fails with the store's own error or gives a
// sound profile that encodes and decodes again to the same profile, except for the offline-aid
// due time, which belongs to one device and never travels (the encoder writes 0 there and leaves
// the profile it was given alone).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kv;
    const engine::Bytes bytes = fuzz::SaveBytes(data, size);
    LifeSaveProfile profile;
    try {
        profile = CloudSaveCodec::DecodeCloud(bytes);
    } catch (const SaveError&) {
        return 0;
    }
    const std::int64_t dueHere = profile.offlineAidDueUtcTicks;
    engine::Bytes again;
    try {
        again = CloudSaveCodec::EncodeCloud(profile);
    } catch (const SaveError& e) {
        // Only the size of the slot may stop a profile that was just decoded.
        if (std::string(e.what()) != CloudSaveCodec::TooLargeToUploadMessage)
            std::abort();
        return 0;
    }
    if (profile.offlineAidDueUtcTicks != dueHere)
        std::abort();
    const LifeSaveProfile back = CloudSaveCodec::DecodeCloud(again);
    LifeSaveProfile travelled = profile;
    travelled.offlineAidDueUtcTicks = 0;
    if (engine::Json(back) != engine::Json(travelled))
        std::abort();
    return 0;
}

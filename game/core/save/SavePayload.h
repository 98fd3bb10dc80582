#pragma once
// The bytes of a save: a four-byte magic, then one gzip member of the profile's UTF-8 JSON text
// with a leading byte order mark. The same bytes serve as the file and as the cloud copy.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Bytes.h"
#include "game/core/save/LifeSaveProfile.h"

namespace kv {

class SavePayload {
public:
    // Little-endian 32-bit values whose bytes in file order read "KVN1" and "KVN2".
    static constexpr std::uint32_t Magic = 0x314E564Bu;         // "KVN1": an older life format
    static constexpr std::uint32_t ProfileMagic = 0x324E564Bu;  // "KVN2": the profile
    // The inflated text may not exceed this: a small file must not be able to fill the memory
    // (a gzip bomb), and nothing larger is ever written.
    static constexpr std::size_t MaxTextBytes = 64u << 20;
    static constexpr int CompressionLevel = 6;

    static constexpr const char* UnknownFormatMessage = "Format save tidak dikenal.";

    struct Decoded {
        std::uint32_t magic = 0;
        std::string text;  // the JSON text without its byte order mark
    };

    // "KVN2" and the gzip member of the profile's JSON. Throws SaveError (invalid data) when the
    // text would exceed MaxTextBytes. Does not validate.
    static engine::Bytes Encode(const LifeSaveProfile& profile);
    // The profile's JSON text as written into the payload (byte order mark first).
    static std::string ProfileText(const LifeSaveProfile& profile);

    // The magic of `bytes`. Throws SaveError: end of stream for fewer than four bytes, invalid
    // data "Format save tidak dikenal." for a magic that is neither of the two.
    static std::uint32_t ReadMagic(engine::ByteView bytes);
    // Reads the magic and inflates the rest. Throws SaveError: end of stream for fewer than four
    // bytes, invalid data "Format save tidak dikenal." for another magic, invalid data for a
    // broken or oversized gzip member.
    static Decoded Decode(engine::ByteView bytes);
};

}  // namespace kv

/*
 * Converts a profile to the bytes of a save and back to JSON text. Encode joins the magic and the
 * compressed output of ProfileText; Decode checks the magic, inflates the rest and strips the byte
 * order mark. Parsing and validating the text are left to the caller.
 */
#include "game/core/save/SavePayload.h"

#include "engine/base/JsonRecord.h"
#include "engine/files/Gzip.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveValidator.h"

namespace kv {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

void AppendMagic(engine::Bytes& out, std::uint32_t magic) {
    // Lowest byte first: 0x324E564B becomes 4B 56 4E 32, which reads "KVN2".
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(magic >> (8 * i)));
}

}  // namespace

std::string SavePayload::ProfileText(const LifeSaveProfile& profile) {
    // A string that is not valid UTF-8 is written with replacement characters rather than
    // making the whole save fail.
    std::string text(kBom);
    text += engine::Json(profile).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    return text;
}

engine::Bytes SavePayload::Encode(const LifeSaveProfile& profile) {
    const std::string text = ProfileText(profile);
    // The size includes the byte order mark and is held to the limit Decode inflates to, so text
    // accepted here also fits when read back.
    if (text.size() > MaxTextBytes)
        throw SaveError::Invalid(SaveValidator::ProfileInvalidMessage);
    const engine::Bytes packed = engine::GzipCompress(engine::AsBytes(text), CompressionLevel);
    engine::Bytes out;
    out.reserve(4 + packed.size());
    AppendMagic(out, ProfileMagic);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::uint32_t SavePayload::ReadMagic(engine::ByteView bytes) {
    if (bytes.size() < 4) {
        throw SaveError(SaveErrorKind::EndOfStream, "Unable to read beyond the end of the stream.");
    }
    std::uint32_t magic = 0;
    for (int i = 0; i < 4; ++i)
        magic |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    // Both magics pass, so a caller must look at Decoded::magic to know which layout the text has.
    if (magic != Magic && magic != ProfileMagic)
        throw SaveError::Invalid(UnknownFormatMessage);
    return magic;
}

SavePayload::Decoded SavePayload::Decode(engine::ByteView bytes) {
    Decoded d;
    d.magic = ReadMagic(bytes);
    // ReadMagic has already refused fewer than four bytes, so the subspan stays in range; exactly
    // four leave an empty view.
    engine::GzipResult inflated = engine::GzipDecompress(bytes.subspan(4), MaxTextBytes);
    if (!inflated.Ok())
        throw SaveError::Invalid(inflated.message);
    d.text = engine::ToString(inflated.data);
    if (d.text.starts_with(kBom))
        d.text.erase(0, kBom.size());
    return d;
}

}  // namespace kv

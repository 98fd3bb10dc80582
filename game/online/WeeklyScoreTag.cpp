/*
 * Packs three amounts and a title into one short text and unpacks it again. Both directions rely
 * on one fixed layout, with numbers at byte offsets 0, 8 and 16 and the title from 24 on, so a
 * change to one must be matched in the other.
 */
#include "game/online/WeeklyScoreTag.h"

#include "engine/base/Base64.h"
#include "engine/base/Bytes.h"

namespace kv {

std::string WeeklyScoreTag::Write(std::int64_t halal, std::int64_t haram, std::int64_t debt,
                                  std::string_view title) {
    engine::Bytes block;
    block.reserve(MaxBytes);
    engine::AppendInt64LE(block, halal);
    engine::AppendInt64LE(block, haram);
    engine::AppendInt64LE(block, debt);
    // Cutting a title could split a character; a title that does not fit is left out whole.
    if (title.size() <= MaxTitleBytes)
        block.insert(block.end(), title.begin(), title.end());
    return Prefix + engine::Base64Url(block);
}

WeeklyScoreTag::Parts WeeklyScoreTag::Read(std::string_view tag) {
    if (tag.empty() || tag.substr(0, 3) != Prefix)
        return {std::string(tag), std::nullopt, std::nullopt, std::nullopt};
    engine::Bytes block;
    // The size test comes before the fixed-offset reads so that they stay inside the block: 23
    // decoded bytes give empty Parts, 24 give three numbers and an empty title.
    if (!engine::TryDecodeBase64Url(tag.substr(3), block) || block.size() > MaxBytes ||
        block.size() < NumbersBytes)
        return {};
    Parts parts;
    std::int64_t value = 0;
    engine::ReadInt64LE(block, 0, value);
    parts.halal = value;
    engine::ReadInt64LE(block, 8, value);
    parts.haram = value;
    engine::ReadInt64LE(block, 16, value);
    parts.debt = value;
    parts.title.assign(block.begin() + NumbersBytes, block.end());
    return parts;
}

}  // namespace kv

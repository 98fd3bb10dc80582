#pragma once
// The tag stored with a weekly score: the player's lifetime halal and haram incomes, his total
// debt and his title, so that other players' rows can show the same breakdown. "v1_" and then
// base64url (no padding) of 24 to 45 bytes: three little-endian int64 and up to 21 bytes of the
// title's UTF-8 (dropped whole when longer). At most 63 characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class WeeklyScoreTag {
public:
    static constexpr const char* Prefix = "v1_";
    static constexpr std::size_t NumbersBytes = 24;
    static constexpr std::size_t MaxTitleBytes = 21;
    static constexpr std::size_t MaxBytes = NumbersBytes + MaxTitleBytes;

    struct Parts {
        std::string title;
        std::optional<std::int64_t> halal;
        std::optional<std::int64_t> haram;
        std::optional<std::int64_t> debt;
    };

    static std::string Write(std::int64_t halal, std::int64_t haram, std::int64_t debt,
                             std::string_view title);
    // A tag of another kind shows whole as the title; a broken or short one shows nothing.
    static Parts Read(std::string_view tag);
};

}  // namespace kv

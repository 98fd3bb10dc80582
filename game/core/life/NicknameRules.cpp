/*
 * Cleans character names held as UTF-8 by walking them one code point at a time. Every walk goes
 * through Decode, which reports at least one byte, so the loops always advance and never cut
 * inside a well-formed character. Names being set take the path Trim then FirstUnits, while names
 * read from a save go through CutFromSave, with Trim used only to detect a blank one. Lengths are
 * counted in UTF-16 units although the text is UTF-8.
 */
#include "game/core/life/NicknameRules.h"

namespace kv {
namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 1;
};

// The code point starting at `at`; a malformed byte counts as one unit of its own.
CodePoint Decode(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    // A stray continuation byte or a sequence cut off by the end of the text falls back to its raw
    // byte value, so a lone 0x85 byte is then classed as U+0085.
    if (n == 0 || at + n > s.size())
        return {lead, 1};
    // The shift leaves only the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xC0) != 0x80)
            return {lead, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, n};
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsControl(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string_view NicknameRules::Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t at = 0; at < s.size();) {
        const CodePoint cp = Decode(s, at);
        if (!IsWhiteSpace(cp.value)) {
            // An end of 0 means no visible character yet, because any such character moves it to
            // at least 1.
            if (end == 0)
                begin = at;
            end = at + cp.bytes;
        }
        at += cp.bytes;
    }
    return end == 0 ? std::string_view() : s.substr(begin, end - begin);
}

std::string_view NicknameRules::FirstUnits(std::string_view s, int units) {
    int used = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        const CodePoint cp = Decode(s, at);
        // Code points above 0xFFFF need a surrogate pair, so with 23 of 24 units used an emoji is
        // left out whole.
        const int width = cp.value > 0xFFFF ? 2 : 1;
        if (used + width > units)
            break;
        used += width;
        at += cp.bytes;
    }
    return s.substr(0, at);
}

std::string NicknameRules::Stored(std::string_view value) {
    const std::string_view trimmed = Trim(value);
    return trimmed.empty() ? std::string(DefaultNickname)
                           : std::string(FirstUnits(trimmed, StoredUnits));
}

std::string NicknameRules::CutFromSave(std::string_view value) {
    // One pass that copies no more than the kept characters: a name of megabytes costs a scan.
    // The blanks around a stored name are the save's own and stay.
    std::string kept;
    int units = 0;
    for (std::size_t at = 0; at < value.size();) {
        const CodePoint cp = Decode(value, at);
        const std::size_t from = at;
        at += cp.bytes;
        // Skipped before counting, so control characters use up none of the units.
        if (IsControl(cp.value))
            continue;
        const int width = cp.value > 0xFFFF ? 2 : 1;
        if (units + width > StoredUnits)
            break;
        units += width;
        kept.append(value.substr(from, cp.bytes));
    }
    return kept;
}

std::string NicknameRules::FromSave(std::string_view value) {
    std::string kept = CutFromSave(value);
    return Trim(kept).empty() ? std::string(DefaultNickname) : kept;
}

}  // namespace kv

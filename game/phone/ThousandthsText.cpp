/*
 * Writes a count of thousandths as a decimal with a comma and no trailing zeros, so 1500 becomes
 * "1,5" and -2000 becomes "-2".
 */
#include "game/phone/ThousandthsText.h"

namespace kv {

std::string ThousandthsText(std::int64_t thousandths) {
    const bool negative = thousandths < 0;
    // Work on the magnitude without negating the smallest value.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(thousandths)
                                             : static_cast<std::uint64_t>(thousandths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 1000);
    std::uint64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores leading zeros: 1050 leaves 50, which must read "050" and then "05", giving
        // "1,05".
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += ',' + digits;
    }
    return text;
}

}  // namespace kv

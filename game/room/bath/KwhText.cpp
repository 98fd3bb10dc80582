#include "game/room/bath/KwhText.h"

namespace kv {

std::string KwhText::Format(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Unsigned, so the most negative count does not overflow on the way.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t cents = magnitude % 100;
    if (cents != 0) {
        text += ',';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text + " kWh";
}

}  // namespace kv

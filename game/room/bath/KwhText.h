#pragma once
// Electricity in hundredths of a kWh, written the Indonesian way: "0,5 kWh", "123,45 kWh".
// The bathing place's meter and the phone's electricity app show it alike.

#include <cstdint>
#include <string>

namespace kv {

class KwhText {
public:
    // hundredths / 100 with at most two decimals (no trailing zeros) and a decimal comma.
    static std::string Format(std::int64_t hundredths);
};

}  // namespace kv

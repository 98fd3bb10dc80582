#pragma once

#include <cstdint>
#include <string>

namespace kv {

// A name and a price: a cigarette brand (price per pack of 12 sticks), or the general answer
// for any kiosk entry.
struct CigaretteProduct {
    std::string Name;
    std::int32_t Price = 0;

    friend bool operator==(const CigaretteProduct&, const CigaretteProduct&) = default;
};

}  // namespace kv

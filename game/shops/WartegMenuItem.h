#pragma once

#include <cstdint>
#include <string>

namespace kv {

// One dish or drink of an eatery's menu.
struct WartegMenuItem {
    std::string Id;
    std::string Name;
    std::string Category;  // "UTAMA", "LAUK" or "MINUMAN"
    std::string Description;
    std::int32_t Price = 0;  // per portion before the place's price percent; 0 = free
    std::int32_t Hunger = 0;
    std::int32_t Energy = 0;

    std::int32_t Hydration() const;
};

}  // namespace kv

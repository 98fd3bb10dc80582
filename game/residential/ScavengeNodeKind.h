#pragma once
// What a spot of a residential block is: scrap on the ground, a bin, or one of the even blocks'
// three places.

#include <cstdint>

namespace kv {

enum class ScavengeNodeKind : std::int32_t {
    Pickup = 0,
    Bin = 1,
    Shop = 2,
    Food = 3,
    Ojek = 4,
};

}  // namespace kv

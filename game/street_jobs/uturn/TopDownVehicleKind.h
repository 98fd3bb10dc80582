#pragma once

#include <cstdint>

namespace kv {

// Stored as a plain 32-bit value so that a value from outside the four kinds can reach the
// catalogue and be answered (with the hatchback's row) instead of being undefined.
enum class TopDownVehicleKind : std::int32_t { Hatchback = 0, Minivan = 1, Truck = 2, Bus = 3 };

}  // namespace kv

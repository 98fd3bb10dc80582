#pragma once

#include <cstdint>

namespace kv {

// The dealer's motorbike models. Bebek is the used bike; the other three are new. Where a model
// is stored as model + 1, 0 means no bike.
enum class ShowroomMotor : std::int32_t { Matic = 0, Bebek = 1, Sport = 2, Retro = 3 };

inline constexpr bool IsDefinedMotor(ShowroomMotor motor) {
    return static_cast<std::int32_t>(motor) >= 0 && static_cast<std::int32_t>(motor) <= 3;
}

// Saved records keep models as plain numbers; these compare them with a model directly.
inline constexpr bool operator==(ShowroomMotor motor, std::int32_t number) {
    return static_cast<std::int32_t>(motor) == number;
}

}  // namespace kv

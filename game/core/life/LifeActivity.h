#pragma once
// What the player is doing while game time passes; it picks the body's rates. Never stored.

#include <cstdint>

namespace kv {

enum class LifeActivity : std::int32_t {
    Idle = 0,
    Walking = 1,
    Running = 2,
    Sleeping = 3,
    TrafficDirecting = 4,
    PushingMotor = 5,
};

// True for the six defined activities; anything else is lived as Idle.
constexpr bool IsDefinedActivity(LifeActivity activity) {
    auto raw = static_cast<std::int32_t>(activity);
    return raw >= 0 && raw <= 5;
}

}  // namespace kv

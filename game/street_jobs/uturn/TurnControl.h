#pragma once

namespace kv {

// One stretch of a turning car's plan: the steering held (degrees, positive towards +y when
// driving forward) over a signed distance (negative drives backwards).
struct TurnControl {
    float Steer = 0.0f;
    float Distance = 0.0f;

    constexpr TurnControl() = default;
    constexpr TurnControl(float steer, float distance) : Steer(steer), Distance(distance) {}
    constexpr bool operator==(const TurnControl&) const = default;
};

}  // namespace kv

#pragma once
// The speed profile of a car with the player ahead in its lane, for one sub-step: where the
// lane alone would take it, and how hard it brakes once the player is within reach.

namespace kv {

class TopDownPedestrianBraking {
public:
    static constexpr float StartDistance = 9.0f;
    static constexpr float StoppingDistance = 9.0f;
    // Stops the fastest through car (19.5 m/s) in exactly the stopping distance.
    static constexpr float Deceleration = 21.125f;

    struct Result {
        float EndSpeed = 0.0f;
        float Travel = 0.0f;
        float ImpactSpeed = 0.0f;  // 0 unless the step reaches the player
    };

    // `gap` runs from the front bumper to the player's circle. The travel is not cut at the
    // player: whether the car may move into him is the caller's call.
    static Result Advance(float speed, float laneEndSpeed, float gap, float seconds,
                          bool brakingEnabled);
};

}  // namespace kv

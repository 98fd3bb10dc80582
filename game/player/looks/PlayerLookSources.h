#pragma once
// What the player's 3D look reads from parts of the game that come later: the caught panic, the
// busking at the city centre's lights and the rider thrown off his bike. Each is found on the
// player's object (or handed to the look by the scene); without one the look never shows that
// pose.

#include "engine/base/Math.h"

namespace kv {

class PlayerPanicSource {
public:
    virtual ~PlayerPanicSource() = default;
    virtual bool IsPanicking() const = 0;
    virtual float PanicElapsed() const = 0;
};

class PlayerBuskingSource {
public:
    virtual ~PlayerBuskingSource() = default;
    virtual bool IsPerforming() const = 0;
    // Seconds into the current gesture toward the vehicle.
    virtual float PerformanceTime() const = 0;
};

struct RiderFall {
    engine::Vec3 position;  // world, where the thrown rider lies
    int sortingOrder = 0;
    float progress = 0.0f;  // 0..1 of the fall
    float recovery = 0.0f;  // 0..1 of getting up; above 0 once he rises
};

class PlayerMotorFallSource {
public:
    virtual ~PlayerMotorFallSource() = default;
    virtual bool TryGetRiderFall(RiderFall& fall) const = 0;
};

}  // namespace kv

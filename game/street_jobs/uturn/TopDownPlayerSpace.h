#pragma once
// Where the walking player may go among the cars of the U-turn road, and where he may get up
// after being thrown. Cars are solid to him: he slides along their outlines instead of
// walking through them, but one that drove over him does not trap him. A spot is safe to lie
// on when no car, driven on as it goes now, comes near it in the next moment.

#include <optional>

#include "game/street_jobs/uturn/TopDownCar.h"

namespace kv {

class TopDownPlayerSpace {
public:
    // How far a blocked step stops short of the outline, so the next step starts outside it.
    static constexpr float Skin = 0.002f;
    static constexpr float SafeDistance = 0.7f;
    static constexpr float LookAhead = 1.25f;
    static constexpr float LookAheadStep = 0.125f;
    static constexpr float GridStep = 0.75f;

    // The first time along `step` (0..1) a point moving from `p` enters the rectangle of half
    // extents `half` centred on the origin, with the outward normal of the face it enters by.
    // None when it misses, or when it starts inside (a player inside is not held back).
    struct Hit {
        float time = 0.0f;
        TopDownVector normal;
    };
    static std::optional<Hit> Sweep(TopDownVector p, TopDownVector step, TopDownVector half);

    // The part of `movement` the player's circle of `radius` at `position` may make this step,
    // sliding along every car body grown by the radius (up to three slides).
    static TopDownVector ConstrainMovement(const TopDownCarList& cars, TopDownVector position,
                                           TopDownVector movement, float radius);

    // False on the median strips outside the gap and wherever a car is predicted within
    // SafeDistance in the next LookAhead seconds.
    static bool IsRecoveryAreaSafe(const TopDownCarList& cars, TopDownVector point);

    // The safe grid point nearest `origin` inside the rectangle `centre` +/- `half` (rows of y
    // upwards, x within a row, GridStep apart); `origin` itself when it is safe already.
    static std::optional<TopDownVector> FindSafeRecoveryPosition(const TopDownCarList& cars,
                                                                 TopDownVector origin,
                                                                 TopDownVector centre,
                                                                 TopDownVector half);
};

}  // namespace kv

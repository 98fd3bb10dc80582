#pragma once
// Where the date stands at the showroom and how the car that fetches her moves, apart from the
// scene that draws them: the scene gives positions and the camera's edges, these give back
// where things go.

#include <optional>
#include <string>

#include "engine/base/Math.h"

namespace kv {

class DatingVisitorLayout {
public:
    static constexpr engine::Vec2 ShowroomOffset{1.8f, -0.35f};
    static constexpr float VisitorScale = 0.5765318f;
    static constexpr engine::Vec2 CarStopOffset{-0.55f, -0.85f};
    static constexpr engine::Vec2 CarDoorOffset{0.55f, 0.3f};
    static constexpr float CarArrivalSpeed = 3.6f;
    static constexpr float CarLeavingSpeed = 4.8f;
    static constexpr float WalkToCarSpeed = 2.0f;
    static constexpr float PickupDelay = 0.6f;
    static constexpr float BoardedPause = 0.25f;
    static constexpr float CarClearanceMargin = 0.5f;

    // "DatingFullBody_01" for profile 0; empty for a profile outside the table.
    static std::string PictureName(int sender);
    // The strip of road feet may stand on.
    struct Road {
        engine::Vec2 min, max;
    };

    // Beside the showroom, inside the road when the scene has one.
    static engine::Vec2 VisitorSpot(engine::Vec2 showroom, const std::optional<Road>& road);
    // How far the car's centre stays from a view edge to be wholly outside it.
    static float CarClearance(float carWidth) { return carWidth * 0.5f + CarClearanceMargin; }
    // The car comes in from the right, out of sight beyond the view's right edge (or beyond the
    // stop, should that lie further right).
    static engine::Vec2 CarStart(engine::Vec2 stop, float viewRight, float clearance);
    // One frame's drive of `from` towards `to`, never past it.
    static engine::Vec2 Towards(engine::Vec2 from, engine::Vec2 to, float step);
    // The leaving car is gone once its right end is left of the view.
    static bool CarGone(float carX, float viewLeft, float clearance) {
        return carX + clearance < viewLeft;
    }
};

}  // namespace kv

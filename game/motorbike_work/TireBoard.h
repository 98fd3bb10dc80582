#pragma once
// Where the tyre board's touches land, in board units (origin at the board's centre, y up).
// The drawing and the touch handling both read these, so a press hits what the player sees.

#include "engine/base/Math.h"

namespace kv {

struct TireBoard {
    static constexpr engine::Vec2 Center{-35.0f, 30.0f};
    static constexpr engine::Vec2 LoosePatch{215.0f, -120.0f};
    // The found hole is turned to the right-hand side of the tyre.
    static constexpr engine::Vec2 HolePosition{90.0f, 30.0f};
    static constexpr float TyreRadius = 125.0f;
    static constexpr float LeakReach = 50.0f;
    static constexpr float PatchReach = 45.0f;
    static constexpr float SandingReach = 60.0f;
    // Only sideways travel turns the tyre in the trough.
    static constexpr float DegreesPerUnit = 0.7f;

    // The hole on the turning tyre, `degrees` being the tyre's angle plus the hole's.
    static engine::Vec2 LeakPoint(float degrees);
    static bool TouchesLeak(engine::Vec2 point, float degrees);
    static bool GrabsPatch(engine::Vec2 point);
    // A patch let go elsewhere goes back to its loose place.
    static bool PatchLands(engine::Vec2 point);
    static bool OnSandingArea(engine::Vec2 point);
    static float DragDegrees(engine::Vec2 previous, engine::Vec2 point);
};

}  // namespace kv

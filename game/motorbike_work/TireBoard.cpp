/*
 * Answers touch questions by comparing a distance with a fixed reach, a point exactly at the reach
 * included, and turns sideways drags into degrees.
 */
#include "game/motorbike_work/TireBoard.h"

#include <cmath>

namespace kv {

engine::Vec2 TireBoard::LeakPoint(float degrees) {
    const float radians = degrees * engine::kDeg2Rad;
    // 0 degrees is the right-hand side (90, 30), and 270 is the bottom (-35, -95).
    return {Center.x + TyreRadius * std::cos(radians), Center.y + TyreRadius * std::sin(radians)};
}

bool TireBoard::TouchesLeak(engine::Vec2 point, float degrees) {
    return engine::Distance(point, LeakPoint(degrees)) <= LeakReach;
}

bool TireBoard::GrabsPatch(engine::Vec2 point) {
    return engine::Distance(point, LoosePatch) <= PatchReach;
}

bool TireBoard::PatchLands(engine::Vec2 point) {
    return engine::Distance(point, HolePosition) <= PatchReach;
}

bool TireBoard::OnSandingArea(engine::Vec2 point) {
    return engine::Distance(point, HolePosition) <= SandingReach;
}

float TireBoard::DragDegrees(engine::Vec2 previous, engine::Vec2 point) {
    return (point.x - previous.x) * DegreesPerUnit;
}

}  // namespace kv

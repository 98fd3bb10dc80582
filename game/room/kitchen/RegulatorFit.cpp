/*
 * Tracks where the regulator sits and whether it has come off, and computes the hose's curve. A
 * Begin call resets the flags and the position; Move then shifts it within the limits, during a
 * removal only after Unlock. Once it is off, moves are ignored until the next Begin call.
 */
#include "game/room/kitchen/RegulatorFit.h"

#include <algorithm>

namespace kv {

void RegulatorFit::BeginDetach() {
    detaching_ = true;
    unlocked_ = false;
    off_ = false;
    Place(0, Bottom);
}

void RegulatorFit::BeginFit(float sideRoll, float distanceRoll) {
    detaching_ = false;
    unlocked_ = false;
    off_ = false;
    const float r = 68.0f + std::clamp(distanceRoll, 0.0f, 1.0f) * (116.0f - 68.0f);
    Place(sideRoll < 0.5f ? -r : r, FitStartY);
}

void RegulatorFit::Place(float x, float y) {
    x_ = std::clamp(x, -SideLimit, SideLimit);
    y_ = std::clamp(y, Top, Bottom);
}

// From 154, one press of 12 up gives 142 + 96 = 238, still below the valve top at 228; the second
// gives 226 and frees it.
bool RegulatorFit::Move(float dx, float dy) {
    if (!CanMove())
        return false;
    Place(x_ + dx, y_ + dy);
    // Only lifting frees it: pressing it down onto the valve never takes it off.
    if (detaching_ && dy < 0 && y_ + ConnectorBottom < ValveTop) {
        off_ = true;
        return true;
    }
    return false;
}

// A cubic Bezier curve from p0 to p3, sampled at even steps of t.
std::array<engine::Vec2, RegulatorFit::HoseSegments + 1> RegulatorFit::Hose(float cx, float cy) {
    const engine::Vec2 p0{595, -46};
    const engine::Vec2 p1{cx - 16, -41};
    const engine::Vec2 p2{cx, std::max(cy + 14, -26.0f)};
    const engine::Vec2 p3{cx, cy};
    std::array<engine::Vec2, HoseSegments + 1> points;
    for (int k = 0; k <= HoseSegments; ++k) {
        const float t = static_cast<float>(k) / HoseSegments;
        const float u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points[static_cast<std::size_t>(k)] = {a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                               a * p0.y + b * p1.y + c * p2.y + d * p3.y};
    }
    return points;
}

}  // namespace kv

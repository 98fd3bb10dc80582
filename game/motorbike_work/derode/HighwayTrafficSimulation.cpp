/*
 * Finds when a moving point enters a box by intersecting the time spans in which it lies between
 * the box's sides on both axes. The latest entry and the earliest exit bound the overlap, and the
 * axis entered last supplies the normal.
 */
#include "game/motorbike_work/derode/HighwayTrafficSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

bool HighwayTrafficSimulation::Sweep(engine::Vec2 point, engine::Vec2 step, const RoadBox& box,
                                     float& time, engine::Vec2& normal) {
    time = -std::numeric_limits<float>::infinity();
    normal = {};
    float exit = std::numeric_limits<float>::infinity();
    const float p[2] = {point.x, point.y};
    const float s[2] = {step.x, step.y};
    const float lo[2] = {box.x, box.y};
    const float hi[2] = {box.Right(), box.Top()};
    for (int axis = 0; axis < 2; ++axis) {
        // Almost no movement along an axis would mean dividing by nearly zero, so the point must
        // already lie between those sides.
        if (std::fabs(s[axis]) < 1e-6f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis])
                return false;
            continue;
        }
        const float t1 = (lo[axis] - p[axis]) / s[axis];
        const float t2 = (hi[axis] - p[axis]) / s[axis];
        if (std::min(t1, t2) > time) {
            time = std::min(t1, t2);
            const float face = s[axis] > 0.0f ? -1.0f : 1.0f;
            normal = axis == 0 ? engine::Vec2{face, 0.0f} : engine::Vec2{0.0f, face};
        }
        exit = std::min(exit, std::max(t1, t2));
    }
    // A start inside leaves the entry time negative, and a miss puts the exit before the entry.
    return time >= 0.0f && time <= 1.0f && exit >= time && exit >= 0.0f;
}

}  // namespace kv

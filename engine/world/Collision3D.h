#pragma once
// Exact distances between the shapes of the 3D queries: segments (the cores of capsules) and
// boxes. Shared by the queries and the character controller.

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"

namespace engine::collision3d {

// The closest pair between segment a..b and the box: `onSegment` on the segment, `onBox` the
// box's nearest point to it. Returns the squared distance (0 when they touch).
float SegmentBox(Vec3 a, Vec3 b, const Bounds& box, Vec3& onSegment, Vec3& onBox);

// The closest pair between two segments; returns the squared distance.
float SegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ);

// First time s in [0, maxDistance] at which the capsule (a..b, radius) moved by direction * s
// (unit direction) comes within `radius` of the box; false when it never does. A capsule
// touching at the start is a contact at 0 unless it moves away, or along the face, and
// `ignoreLeaving` is set.
bool SweepCapsuleBox(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance,
                     const Bounds& box, bool ignoreLeaving, float& distance, Vec3& normal,
                     Vec3& point);

// The same against another capsule (c0..c1, otherRadius), which stands still.
bool SweepCapsuleCapsule(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance, Vec3 c0,
                         Vec3 c1, float otherRadius, bool ignoreLeaving, float& distance,
                         Vec3& normal);

}  // namespace engine::collision3d

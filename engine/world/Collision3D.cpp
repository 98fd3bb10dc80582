/*
 * Finds closest points between segments and boxes, and builds capsule sweeps on them. Each sweep
 * wraps its distance function in a gap callback, which returns the free space after moving s along
 * the direction and writes the normal there. Advance steps s by that gap until the shapes touch,
 * separate or run out of distance. Normals point from the obstacle towards the moving capsule, and
 * the direction must have unit length or the steps could overshoot.
 */
#include "engine/world/Collision3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::collision3d {

namespace {

constexpr float kContact = 1e-4f;  // a gap this small is a touch
constexpr int kMaxSteps = 48;

float Axis(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vec3 ClampToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    return {Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y), Clamp(p.z, lo.z, hi.z)};
}

// Out of the box at a point inside it: the face the point is nearest to.
Vec3 InsideNormal(Vec3 p, const Bounds& box) {
    // With extents (2, 1, 3) and an offset of (1.8, 0.5, 0) the depths are 0.2, 0.5 and 3, so the
    // normal is +x. On a tie the earlier axis wins.
    Vec3 best{0.0f, 1.0f, 0.0f};
    float least = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float offset = Axis(p, i) - Axis(box.center, i);
        const float depth = Axis(box.extents, i) - std::fabs(offset);
        if (depth < least) {
            least = depth;
            best = {};
            const float sign = offset < 0.0f ? -1.0f : 1.0f;
            (i == 0 ? best.x : (i == 1 ? best.y : best.z)) = sign;
        }
    }
    return best;
}

// Sweeps by conservative advancement: the shape moves one unit per unit of s, so it cannot
// touch before s + gap. The gap is convex in s, so once it grows it never shrinks again.
template <class Gap>
bool Advance(Gap gap, Vec3 direction, float maxDistance, bool ignoreLeaving, float& distance,
             Vec3& normal) {
    float s = 0.0f;
    float g = gap(s, normal);
    if (g <= kContact) {
        // A negative dot product means moving inwards. Without this exit a capsule resting on a
        // floor would be stopped at 0 by every sideways move.
        if (ignoreLeaving && Dot(direction, normal) >= -1e-4f)
            return false;
        distance = 0.0f;
        return true;
    }
    for (int step = 0; step < kMaxSteps; ++step) {
        // A flat face 1 away met at 45 degrees leaves gaps of about 0.293, then 0.086, shrinking
        // until kContact is reached. A head-on approach gets there in one step.
        s += g;
        if (s > maxDistance)
            return false;
        const float next = gap(s, normal);
        if (next <= kContact) {
            distance = s;
            return true;
        }
        if (next >= g)
            return false;
        g = next;
    }
    return false;
}

}  // namespace

float SegmentBox(Vec3 a, Vec3 b, const Bounds& box, Vec3& onSegment, Vec3& onBox) {
    const Vec3 lo = box.min();
    const Vec3 hi = box.max();
    const Vec3 d = b - a;
    // The squared distance is a convex quadratic between the parameters where a coordinate
    // crosses a face plane: try the lowest point of each piece.
    float cuts[8] = {0.0f, 1.0f};
    // The two ends and at most two plane crossings on each of three axes fill the eight slots.
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        const float di = Axis(d, i);
        if (di == 0.0f)
            continue;
        for (float plane : {Axis(lo, i), Axis(hi, i)}) {
            const float t = (plane - Axis(a, i)) / di;
            if (t > 0.0f && t < 1.0f)
                cuts[count++] = t;
        }
    }
    // Sorted so that neighbouring cuts enclose a piece in which no face plane is crossed.
    std::sort(cuts, cuts + count);
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](float t) {
        const Vec3 p = a + d * t;
        const Vec3 q = ClampToBox(p, lo, hi);
        const float sq = (p - q).SqrMagnitude();
        if (sq < best) {
            best = sq;
            onSegment = p;
            onBox = q;
        }
    };
    // The first call always beats infinity, so both output points get written.
    consider(0.0f);
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        // No plane is crossed within the piece, so its midpoint tells for the whole piece which
        // face, if any, each axis is measured from.
        const Vec3 mid = a + d * ((t0 + t1) * 0.5f);
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float m = Axis(mid, i);
            const float bound = m < Axis(lo, i) ? Axis(lo, i) : (m > Axis(hi, i) ? Axis(hi, i) : m);
            if (bound == m)
                continue;
            const float di = Axis(d, i);
            // Sums the t² and t factors of (a + d·t - bound)² over the axes outside the box. The
            // constant is left out because it does not move the minimum.
            qa += di * di;
            qb += 2.0f * di * (Axis(a, i) - bound);
        }
        // For a = (2, 0), b = (0, 2) and a box corner at the origin, qa = 8 and qb = -8, so t =
        // 0.5 and the nearest point is (1, 1). When qa is 0 the distance is constant over the
        // piece and its ends suffice.
        if (qa > 0.0f)
            consider(Clamp(-qb / (2.0f * qa), t0, t1));
        consider(t1);
    }
    return best;
}

float SegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ) {
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    constexpr float kTiny = 1e-12f;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0f;
    } else if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single best s, so 0 is tried and corrected below. For
            // upright cores at heights 0 to 1 and 2 to 3, t comes out as -2, is clamped to 0, and
            // s is solved again as 1, pairing heights 1 and 2.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
    return (onP - onQ).SqrMagnitude();
}

bool SweepCapsuleBox(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance,
                     const Bounds& box, bool ignoreLeaving, float& distance, Vec3& normal,
                     Vec3& point) {
    auto gap = [&](float s, Vec3& n) {
        Vec3 onSegment, onBox;
        const Vec3 shift = direction * s;
        const float sq = SegmentBox(a + shift, b + shift, box, onSegment, onBox);
        const float length = std::sqrt(sq);
        n = length > 1e-6f ? (onSegment - onBox) / length : InsideNormal(onSegment, box);
        point = onBox;
        return length - radius;
    };
    return Advance(gap, direction, maxDistance, ignoreLeaving, distance, normal);
}

bool SweepCapsuleCapsule(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance, Vec3 c0,
                         Vec3 c1, float otherRadius, bool ignoreLeaving, float& distance,
                         Vec3& normal) {
    auto gap = [&](float s, Vec3& n) {
        Vec3 onP, onQ;
        const Vec3 shift = direction * s;
        const float length = std::sqrt(SegmentSegment(a + shift, b + shift, c0, c1, onP, onQ));
        // Crossing cores give no direction between them, so the normal is set against the
        // horizontal motion, which makes Advance report a hit at 0 for a sideways move.
        n = length > 1e-6f ? (onP - onQ) / length : Vec3{-direction.x, 0.0f, -direction.z};
        n = n.Normalized();
        return length - radius - otherRadius;
    };
    return Advance(gap, direction, maxDistance, ignoreLeaving, distance, normal);
}

}  // namespace engine::collision3d

/*
 * Keeps the player's circle out of the cars and finds him a clear place to stand.
 * ConstrainMovement takes his step into each car's own frame, where Sweep meets a plain box grown
 * by his radius, and slides the rest of the step along the first face hit. The recovery functions
 * project the cars a short way ahead and search a grid for the nearest point that stays clear of
 * them.
 */
#include "game/street_jobs/uturn/TopDownPlayerSpace.h"

#include <cmath>
#include <limits>

#include "game/street_jobs/uturn/TopDownCarModel.h"

namespace kv {
namespace {

constexpr float kStill = 0.000001f;
constexpr float kMovingSqr = 0.0000001f;
constexpr int kSlides = 3;
// The strips outside the gap, a little wider than they are drawn, never count as a safe spot.
constexpr float kMedianHalfWidth = 1.4f;
constexpr float kGapHalf = 5.65f;

// Entry and exit are fractions of the step, so 0 is its start and 1 its end; values outside that
// range lie before or after it.
struct Slab {
    bool hit = false;  // false: the point never lies within the slab
    float enter = 0.0f;
    float exit = 0.0f;
};

Slab Axis(float p, float step, float half) {
    // Without motion on this axis the division below would fail. A point inside gets an endless
    // interval, which leaves the decision to the other axis.
    if (std::fabs(step) < kStill) {
        if (p < -half || p > half)
            return {};
        return {true, -std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity()};
    }
    // From -3 with a step of 2 and a half size of 2, the point enters at 0.5 and would leave at
    // 2.5.
    const float t1 = (-half - p) / step;
    const float t2 = (half - p) / step;
    return {true, std::min(t1, t2), std::max(t1, t2)};
}

}  // namespace

std::optional<TopDownPlayerSpace::Hit> TopDownPlayerSpace::Sweep(TopDownVector p,
                                                                 TopDownVector step,
                                                                 TopDownVector half) {
    const Slab x = Axis(p.x, step.x, half.x);
    const Slab y = Axis(p.y, step.y, half.y);
    if (!x.hit || !y.hit)
        return std::nullopt;
    // The point is in the box only once it is within both slabs, so the later entry is the real
    // one and its axis names the face hit.
    const bool alongX = x.enter >= y.enter;
    const float enter = alongX ? x.enter : y.enter;
    const float exit = std::min(x.exit, y.exit);
    // A negative entry means the point starts inside or has already passed the box. It counts as
    // no hit, so a player who is already overlapped can still walk out.
    if (enter < 0.0f || enter > 1.0f || exit < enter || exit < 0.0f)
        return std::nullopt;
    Hit hit{enter, {}};
    if (alongX)
        hit.normal.x = step.x > 0.0f ? -1.0f : 1.0f;
    else
        hit.normal.y = step.y > 0.0f ? -1.0f : 1.0f;
    return hit;
}

TopDownVector TopDownPlayerSpace::ConstrainMovement(const TopDownCarList& cars,
                                                    TopDownVector position, TopDownVector movement,
                                                    float radius) {
    const TopDownVector start = position;
    // Each pass can meet a new face after sliding along the last. Motion left over after the final
    // pass is dropped.
    for (int pass = 0; pass < kSlides && engine::Dot(movement, movement) > kMovingSqr; ++pass) {
        float earliest = 1.0f;
        TopDownVector normal;
        for (const auto& car : cars) {
            const CarPose& pose = car->Pose;
            const TopDownVector f = pose.Forward();
            const TopDownVector s = pose.Side();
            const TopDownVector r = position - pose.Center();
            const auto& size = pose.Dimensions();
            const std::optional<Hit> hit =
                Sweep({engine::Dot(r, f), engine::Dot(r, s)},
                      {engine::Dot(movement, f), engine::Dot(movement, s)},
                      {size.Length / 2 + radius, size.Width / 2 + radius});
            // Keeps the earliest hit among the cars; on a tie the later car in the list wins.
            if (!hit || hit->time > earliest)
                continue;
            earliest = hit->time;
            normal = f * hit->normal.x + s * hit->normal.y;
        }
        if (normal.x == 0.0f && normal.y == 0.0f) {
            position = position + movement;
            break;
        }
        // The skin offset moves him off the face, so the next pass does not begin on it.
        position = position + normal * Skin + movement * earliest;
        TopDownVector rest = movement * (1.0f - earliest);
        // Removes the part of the motion that runs into the face. A step of (1, 1) stopped at 0.25
        // by a face with normal (-1, 0) leaves (0.75, 0.75), which becomes (0, 0.75).
        rest = rest - normal * engine::Dot(rest, normal);
        movement = rest;
    }
    return position - start;
}

bool TopDownPlayerSpace::IsRecoveryAreaSafe(const TopDownCarList& cars, TopDownVector point) {
    if (std::fabs(point.y) < kMedianHalfWidth && std::fabs(point.x) > kGapHalf)
        return false;
    // Rounding keeps a quotient just under a whole number from losing the last look-ahead step.
    const int steps = static_cast<int>(std::lround(LookAhead / LookAheadStep));
    for (const auto& car : cars) {
        for (int i = 0; i <= steps; ++i) {
            const float t = LookAheadStep * static_cast<float>(i);
            // Assumes the car holds its present speed and steering. The signed speed makes a
            // reversing car sweep the ground behind it, and a standing car is tested where it
            // stands.
            const CarPose ahead =
                TopDownCarModel::Move(car->Pose, t * car->SignedSpeed, car->Steer);
            if (TopDownCarModel::HitsPedestrian(ahead, point, SafeDistance))
                return false;
        }
    }
    return true;
}

std::optional<TopDownVector> TopDownPlayerSpace::FindSafeRecoveryPosition(
    const TopDownCarList& cars, TopDownVector origin, TopDownVector centre, TopDownVector half) {
    // A safe origin is kept as it is, even if it lies outside the search rectangle.
    if (IsRecoveryAreaSafe(cars, origin))
        return origin;
    std::optional<TopDownVector> best;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (float y = centre.y - half.y; y <= centre.y + half.y; y += GridStep) {
        for (float x = centre.x - half.x; x <= centre.x + half.x; x += GridStep) {
            const TopDownVector d{x - origin.x, y - origin.y};
            const float sqr = engine::Dot(d, d);
            // The cheap distance test comes first, so the costly look-ahead runs only for points
            // nearer than the best so far. Equal distances keep the point found first, and if none
            // is safe the result is empty.
            if (sqr >= bestSqr || !IsRecoveryAreaSafe(cars, {x, y}))
                continue;
            best = TopDownVector{x, y};
            bestSqr = sqr;
        }
    }
    return best;
}

}  // namespace kv

/*
 * Keeps a flat list of axis-aligned boxes and answers queries by walking all of it, filtering by
 * layer, enabled and trigger state. A box's id is its index, shared by the live, staged and dirty
 * arrays, so these must keep the same length. Moves land in the staged array and reach the live
 * one in SyncTransforms; the queries read live bounds only. Capsule queries reject boxes by a
 * cheap bounds test before the exact geometry runs.
 */
#include "engine/world/PhysicsWorld3D.h"

#include <cmath>
#include <limits>

#include "engine/world/Collision3D.h"

namespace engine {

namespace {

// The box holding a capsule (or a capsule swept over `reach` along `direction`).
Bounds CapsuleBounds(Vec3 p0, Vec3 p1, float radius, Vec3 direction = {}, float reach = 0.0f) {
    Bounds b = Bounds::MinMax(p0, p0);
    b.Encapsulate(p1);
    b.Encapsulate(p0 + direction * reach);
    b.Encapsulate(p1 + direction * reach);
    // Extents are half sizes, so adding the radius pads both sides: a segment from y 0 to y 2 with
    // radius 0.5 spans -0.5 to 2.5. With the default reach of 0 the two swept points add nothing.
    b.extents += Vec3{radius, radius, radius};
    return b;
}

}  // namespace

// The returned id stays valid because boxes are never removed or reordered. A new box is live at
// once, without waiting for SyncTransforms.
int PhysicsWorld3D::AddBox(const Bounds& bounds, int layer, bool trigger) {
    boxes_.push_back({bounds, layer, true, trigger});
    staged_.push_back(bounds);
    dirty_.push_back(false);
    return static_cast<int>(boxes_.size()) - 1;
}

void PhysicsWorld3D::SetEnabled(int id, bool enabled) {
    boxes_[static_cast<std::size_t>(id)].enabled = enabled;
}

void PhysicsWorld3D::SetTrigger(int id, bool trigger) {
    boxes_[static_cast<std::size_t>(id)].trigger = trigger;
}

void PhysicsWorld3D::SetLayer(int id, int layer) {
    boxes_[static_cast<std::size_t>(id)].layer = layer;
}

// Several moves before one SyncTransforms leave only the last in effect. Flags and layer, by
// contrast, change at once.
void PhysicsWorld3D::MoveBox(int id, const Bounds& bounds) {
    staged_[static_cast<std::size_t>(id)] = bounds;
    dirty_[static_cast<std::size_t>(id)] = true;
}

void PhysicsWorld3D::SyncTransforms() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (dirty_[i])
            boxes_[i].bounds = staged_[i];
        dirty_[i] = false;
    }
}

bool PhysicsWorld3D::Raycast(const Ray& ray, float maxDistance, std::uint32_t mask,
                             Hit3D* hit) const {
    float nearest = maxDistance;
    int found = -1;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        float d = 0.0f;
        if (Sees(boxes_[i], mask) && boxes_[i].bounds.IntersectRay(ray, d) && d <= nearest) {
            // The outer test lets in a hit at exactly maxDistance; this one then demands a
            // strictly shorter distance, so of two boxes hit equally far away the lower id wins.
            if (found < 0 || d < nearest) {
                nearest = d;
                found = static_cast<int>(i);
            }
        }
    }
    if (found < 0)
        return false;
    if (hit != nullptr) {
        const Bounds& box = boxes_[static_cast<std::size_t>(found)].bounds;
        hit->distance = nearest;
        hit->point = ray.GetPoint(nearest);
        hit->collider = found;
        // The face hit is the one the point lies on, the one the ray enters last.
        const Vec3 local = hit->point - box.center;
        // Each ratio is how far the point lies towards that pair of faces, 1 being on the face.
        // With extents (1, 2, 1) and local (-1, 1, 0) the ratios are 1, 0.5 and 0, so the normal
        // is (-1, 0, 0). Ties prefer x, then y.
        const float rx = box.extents.x > 0 ? std::fabs(local.x) / box.extents.x : 0.0f;
        const float ry = box.extents.y > 0 ? std::fabs(local.y) / box.extents.y : 0.0f;
        const float rz = box.extents.z > 0 ? std::fabs(local.z) / box.extents.z : 0.0f;
        if (rx >= ry && rx >= rz)
            hit->normal = {local.x < 0 ? -1.0f : 1.0f, 0, 0};
        else if (ry >= rz)
            hit->normal = {0, local.y < 0 ? -1.0f : 1.0f, 0};
        else
            hit->normal = {0, 0, local.z < 0 ? -1.0f : 1.0f};
    }
    return true;
}

bool PhysicsWorld3D::Linecast(Vec3 from, Vec3 to, std::uint32_t mask, Hit3D* hit) const {
    const Vec3 d = to - from;
    const float length = d.Magnitude();
    // Two equal end points give a ray no direction, so the line is tested as a box of zero size at
    // that point.
    if (length <= 0.0f)
        return CheckBox(Bounds{from, {}}, mask);
    return Raycast(Ray(from, d), length, mask, hit);
}

bool PhysicsWorld3D::CheckBox(const Bounds& box, std::uint32_t mask) const {
    for (const BoxCollider3D& b : boxes_) {
        if (Sees(b, mask) && b.bounds.Intersects(box))
            return true;
    }
    return false;
}

int PhysicsWorld3D::OverlapBox(const Bounds& box, std::uint32_t mask, std::span<int> out) const {
    int count = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (!Sees(boxes_[i], mask) || !boxes_[i].bounds.Intersects(box))
            continue;
        // Counting goes on after the span is full: five touching boxes and room for three ids
        // write three and return 5, which tells the caller that the list was cut short.
        if (static_cast<std::size_t>(count) < out.size())
            out[static_cast<std::size_t>(count)] = static_cast<int>(i);
        ++count;
    }
    return count;
}

bool PhysicsWorld3D::CheckCapsule(Vec3 p0, Vec3 p1, float radius, std::uint32_t mask) const {
    // The empty span makes this a pure count, with no ids written.
    return OverlapCapsule(p0, p1, radius, mask, {}) > 0;
}

int PhysicsWorld3D::OverlapCapsule(Vec3 p0, Vec3 p1, float radius, std::uint32_t mask,
                                   std::span<int> out) const {
    const Bounds reach = CapsuleBounds(p0, p1, radius);
    int count = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const BoxCollider3D& b = boxes_[i];
        if (!Sees(b, mask) || !b.bounds.Intersects(reach))
            continue;
        Vec3 onSegment, onBox;
        // SegmentBox's result is a squared distance, hence the squared radius: for radius 0.5 the
        // limit is 0.25. The earlier bounds test also lets through boxes near the capsule's
        // rounded corners, which drop out here.
        if (collision3d::SegmentBox(p0, p1, b.bounds, onSegment, onBox) > radius * radius)
            continue;
        if (static_cast<std::size_t>(count) < out.size())
            out[static_cast<std::size_t>(count)] = static_cast<int>(i);
        ++count;
    }
    return count;
}

bool PhysicsWorld3D::CapsuleCast(Vec3 p0, Vec3 p1, float radius, Vec3 direction, float maxDistance,
                                 std::uint32_t mask, Hit3D* hit) const {
    const Vec3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // A distance of 0 is allowed.
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f))
        return false;
    const Bounds reach = CapsuleBounds(p0, p1, radius, dir, maxDistance);
    Hit3D best;
    // Starting at infinity lets the first contact in whatever its distance. Later ones must be
    // strictly nearer, so ties keep the lower id.
    best.distance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const BoxCollider3D& b = boxes_[i];
        if (!Sees(b, mask) || !b.bounds.Intersects(reach))
            continue;
        float d = 0.0f;
        Vec3 normal, point;
        if (collision3d::SweepCapsuleBox(p0, p1, radius, dir, maxDistance, b.bounds, false, d,
                                         normal, point) &&
            d < best.distance) {
            best = {d, point, normal, static_cast<int>(i)};
        }
    }
    // The collider keeps its default of -1 until a sweep succeeds, so it doubles as the "nothing
    // hit" mark.
    if (best.collider < 0)
        return false;
    if (hit != nullptr)
        *hit = best;
    return true;
}

}  // namespace engine

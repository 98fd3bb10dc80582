/*
 * Moves a capsule through the boxes and controllers listed in a shared PhysicsWorld3D. Move first
 * frees the capsule from boxes it overlaps, then repeatedly asks Sweep for the nearest contact,
 * advances to it and turns the rest of the motion along the surface. The constructor enters the
 * object in the world's list, which is how other controllers' sweeps find it, and the destructor
 * takes it out, so the world must outlive its controllers.
 */
#include "engine/world/CharacterController3D.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Collision3D.h"

namespace engine {

namespace {

constexpr int kSlides = 4;
constexpr float kMinMove = 1e-5f;

}  // namespace

// Height is raised to at least two radii so the half length in Segment cannot go negative: height
// 1 with radius 0.6 becomes 1.2, a plain sphere.
CharacterController3D::CharacterController3D(PhysicsWorld3D& world, float height, float radius,
                                             float center, std::uint32_t mask)
    : world_(world),
      height_(std::max(height, 2.0f * radius)),
      radius_(radius),
      center_(center),
      mask_(mask) {
    world_.controllers_.push_back(this);
}

CharacterController3D::~CharacterController3D() {
    auto& list = world_.controllers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CharacterController3D::Segment(Vec3 feet, Vec3& bottom, Vec3& top) const {
    // Height 2, radius 0.5 and centre 1 put the sphere centres 0.5 and 1.5 above the feet.
    const float half = height_ * 0.5f - radius_;
    bottom = feet + Vec3{0.0f, center_ - half, 0.0f};
    top = feet + Vec3{0.0f, center_ + half, 0.0f};
}

// The nearest thing the capsule, kept a skin away from everything, meets along `direction`.
// What it already touches counts only when it moves further in.
CharacterController3D::Contact CharacterController3D::Sweep(Vec3 direction, float distance) const {
    Vec3 a, b;
    Segment(position_, a, b);
    const float r = radius_ + SkinWidth;
    Contact best;
    best.distance = distance;
    for (const BoxCollider3D& box : world_.boxes_) {
        if (!world_.Sees(box, mask_))
            continue;
        float d = 0.0f;
        Vec3 normal, point;
        // The first hit is taken whatever its distance, so one exactly at the end of the motion
        // still counts.
        if (collision3d::SweepCapsuleBox(a, b, r, direction, distance, box.bounds, true, d, normal,
                                         point) &&
            (!best.hit || d < best.distance)) {
            best = {true, d, normal};
        }
    }
    // The mask filters boxes only; among controllers just this one and disabled ones are skipped.
    for (const CharacterController3D* other : world_.controllers_) {
        if (other == this || !other->enabled_)
            continue;
        Vec3 c0, c1;
        other->Segment(other->position_, c0, c1);
        float d = 0.0f;
        Vec3 normal;
        if (collision3d::SweepCapsuleCapsule(a, b, r, direction, distance, c0, c1, other->radius_,
                                             true, d, normal) &&
            (!best.hit || d < best.distance)) {
            best = {true, d, normal};
        }
    }
    return best;
}

// A character placed into a box (or another character) is pushed out the shortest way first.
void CharacterController3D::Depenetrate() {
    Vec3 a, b;
    Segment(position_, a, b);
    for (const BoxCollider3D& box : world_.boxes_) {
        if (!world_.Sees(box, mask_))
            continue;
        Vec3 onSegment, onBox;
        const float sq = collision3d::SegmentBox(a, b, box.bounds, onSegment, onBox);
        // Compares with the bare radius, so a capsule resting within its skin is not pushed. With
        // radius 0.5, a distance of 0.3 gives a push of 0.21.
        if (sq >= radius_ * radius_)
            continue;
        const float length = std::sqrt(sq);
        Vec3 out = length > 1e-6f ? (onSegment - onBox) / length : Vec3::Up();
        const Vec3 push = out * (radius_ + SkinWidth - length);
        position_ += push;
        a += push;
        b += push;
    }
}

std::uint8_t CharacterController3D::Move(Vec3 motion, float deltaTime) {
    flags_ = None;
    if (!enabled_)
        return flags_;
    // Taken before Depenetrate, so Velocity includes the push out of a box.
    const Vec3 start = position_;
    Depenetrate();
    Vec3 remaining = motion;
    for (int slide = 0; slide < kSlides; ++slide) {
        const float length = remaining.Magnitude();
        if (length < kMinMove)
            break;
        const Vec3 direction = remaining / length;
        const Contact contact = Sweep(direction, length);
        if (!contact.hit) {
            position_ += remaining;
            break;
        }
        position_ += direction * contact.distance;
        flags_ |= contact.normal.y > 0.7f ? Below : (contact.normal.y < -0.7f ? Above : Sides);
        // What is left runs along the surface met.
        remaining = direction * (length - contact.distance);
        // Drops the part pointing into the surface: (1, -1, 0) left over on a floor becomes (1, 0,
        // 0).
        remaining -= contact.normal * Dot(remaining, contact.normal);
    }
    velocity_ = deltaTime > 0.0f ? (position_ - start) / deltaTime : Vec3{};
    return flags_;
}

}  // namespace engine

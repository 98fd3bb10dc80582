#pragma once
// CharacterController3D: an upright capsule that walks through a PhysicsWorld3D. Move slides
// along what it meets (enabled solid boxes of its mask, and other enabled controllers) instead
// of stopping dead, so a character pushed into a wall at an angle runs along it and one pushed
// into a corner stays there. A character stands on the floor box because its downward push ends
// on the floor's top face.
//
// Position is the feet; the capsule is `height` tall with its centre `center` above the feet.
// Switched off, it neither moves nor blocks anyone and may be placed anywhere; switched on
// again, it takes up where it was put. Its own layer is never part of the queries it makes.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/world/PhysicsWorld3D.h"

namespace engine {

class CharacterController3D {
public:
    // What a Move ran into, as bits.
    enum Flags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
    static constexpr float SkinWidth = 0.01f;

    CharacterController3D(PhysicsWorld3D& world, float height, float radius, float center,
                          std::uint32_t mask = PhysicsWorld3D::AllLayers);
    ~CharacterController3D();
    CharacterController3D(const CharacterController3D&) = delete;
    CharacterController3D& operator=(const CharacterController3D&) = delete;

    Vec3 Position() const { return position_; }
    void SetPosition(Vec3 feet) { position_ = feet; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    float Height() const { return height_; }
    float Radius() const { return radius_; }
    float Center() const { return center_; }
    // Horizontal and vertical speed of the last Move (motion done / deltaTime given).
    Vec3 Velocity() const { return velocity_; }
    bool IsGrounded() const { return (flags_ & Below) != 0; }

    // Moves by `motion` with collide-and-slide; returns what it touched.
    std::uint8_t Move(Vec3 motion, float deltaTime = 0.0f);

    // The centres of the capsule's two end spheres at the given feet.
    void Segment(Vec3 feet, Vec3& bottom, Vec3& top) const;

private:
    struct Contact {
        bool hit = false;
        float distance = 0.0f;
        Vec3 normal{};
    };
    Contact Sweep(Vec3 direction, float distance) const;
    void Depenetrate();

    PhysicsWorld3D& world_;
    float height_;
    float radius_;
    float center_;
    std::uint32_t mask_;
    Vec3 position_{};
    Vec3 velocity_{};
    bool enabled_ = true;
    std::uint8_t flags_ = None;
};

}  // namespace engine

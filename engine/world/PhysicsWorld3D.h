#pragma once
// PhysicsWorld3D: static, unrotated boxes and the queries a 3D scene asks of them (sight lines,
// free spots, paths for a capsule). There are no moving bodies: characters move through
// CharacterController3D, which collides with these boxes and with each other.
//
// A box carries a layer (0..31), an enabled flag and a trigger flag; every query takes a mask of
// layers and sees only enabled, non-trigger boxes on those layers. Moving a box is staged: the
// queries keep seeing the old place until SyncTransforms, so a scene changes its boxes first and
// then publishes them at one point of its frame. Queries allocate nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class CharacterController3D;

struct BoxCollider3D {
    Bounds bounds;
    int layer = 0;
    bool enabled = true;
    bool trigger = false;
};

struct Hit3D {
    float distance = 0.0f;  // along the query's direction, in world units
    Vec3 point{};           // on the box (for a capsule: the contact point)
    Vec3 normal{};          // out of the box, towards the query
    int collider = -1;
};

class PhysicsWorld3D {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

    int AddBox(const Bounds& bounds, int layer = 0, bool trigger = false);
    const BoxCollider3D& Box(int id) const { return boxes_[static_cast<std::size_t>(id)]; }
    std::size_t BoxCount() const { return boxes_.size(); }
    void SetEnabled(int id, bool enabled);
    void SetTrigger(int id, bool trigger);
    void SetLayer(int id, int layer);
    // Staged: seen by the queries after the next SyncTransforms.
    void MoveBox(int id, const Bounds& bounds);
    void SyncTransforms();

    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t mask, Hit3D* hit = nullptr) const;
    bool Linecast(Vec3 from, Vec3 to, std::uint32_t mask, Hit3D* hit = nullptr) const;
    bool CheckBox(const Bounds& box, std::uint32_t mask) const;
    // The boxes touching a box, up to out.size(); returns how many there are in all.
    int OverlapBox(const Bounds& box, std::uint32_t mask, std::span<int> out) const;
    // A capsule is the set of points within `radius` of the segment from p0 to p1.
    bool CheckCapsule(Vec3 p0, Vec3 p1, float radius, std::uint32_t mask) const;
    int OverlapCapsule(Vec3 p0, Vec3 p1, float radius, std::uint32_t mask,
                       std::span<int> out) const;
    // The first contact of the capsule moved along `direction` up to maxDistance. A box the
    // capsule already touches is a hit at distance 0.
    bool CapsuleCast(Vec3 p0, Vec3 p1, float radius, Vec3 direction, float maxDistance,
                     std::uint32_t mask, Hit3D* hit = nullptr) const;

    // Characters register themselves so that they collide with each other.
    std::span<CharacterController3D* const> Controllers() const { return controllers_; }

private:
    friend class CharacterController3D;
    bool Sees(const BoxCollider3D& box, std::uint32_t mask) const {
        return box.enabled && !box.trigger && (mask & LayerBit(box.layer)) != 0;
    }

    std::vector<BoxCollider3D> boxes_;
    std::vector<Bounds> staged_;
    std::vector<bool> dirty_;
    std::vector<CharacterController3D*> controllers_;
};

}  // namespace engine

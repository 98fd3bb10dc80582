#pragma once
// The burgled house, built from coloured boxes after a floor plan: the floor, the outer walls
// with the entrance door in the north wall, the plan's partitions, the television corner and the
// bedroom, three pictures, the entrance marker and the neighbourhood around the house. The walls
// and the solid furniture are the only colliders, so they alone decide what a resident sees and
// where anyone may walk.
//
// The house also owns the camera that follows the player at a fixed offset and turns a wall
// see-through while it hides a person from that camera. Every box shares one lit material (the
// walls' see-through copy aside) and carries its colour in its own instance, so no material is
// ever copied per box.

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/three/Camera3D.h"
#include "engine/three/Material3D.h"
#include "engine/three/Mesh3D.h"
#include "engine/three/Scene3D.h"
#include "engine/world/PhysicsWorld3D.h"
#include "game/residential/burglary/StealthLevels.h"

namespace kv {

class StealthHouse {
public:
    static constexpr int WallLayer = 0;
    static constexpr float SeeThroughAlpha = 0.28f;
    static constexpr float CameraSmoothTime = 0.12f;
    static constexpr float ChestHeight = 0.85f;
    static constexpr engine::Vec3 StartMarkerSize{1.8f, 0.035f, 1.8f};
    static constexpr engine::Color Plaster{0.78f, 0.68f, 0.53f, 1.0f};
    // A picture closer than this to the door would hang over it.
    static constexpr float PictureDoorClearance = 1.2f;

    struct Piece {
        std::string_view label;
        engine::Vec3 center;
        engine::Vec3 size;
        engine::Color color;
        bool solid = false;
        engine::Quat rotation = engine::Quat::Identity();
        bool neighbourhood = false;  // outside the house, under "Lingkungan Perumahan"
        int collider = -1;           // solid pieces only
        int instance = -1;           // in Scene()
    };
    // A wall that may turn see-through.
    struct WallEntry {
        int piece = -1;
        bool seeThrough = false;
    };

    explicit StealthHouse(const StealthLevels::LayoutEdit& plan);
    StealthHouse(const StealthHouse&) = delete;
    StealthHouse& operator=(const StealthHouse&) = delete;

    const std::vector<Piece>& Pieces() const { return pieces_; }
    const std::vector<WallEntry>& Walls() const { return walls_; }
    // The first piece with this label, or null.
    const Piece* Find(std::string_view label, int nth = 0) const;
    int Count(std::string_view label) const;
    engine::PhysicsWorld3D& Physics() { return physics_; }
    const engine::PhysicsWorld3D& Physics() const { return physics_; }
    // The boxes, then whatever the scene adds after them (its people).
    engine::Scene3D& Scene() { return scene_; }
    const engine::Scene3D& Scene() const { return scene_; }
    engine::Vec3 Entrance() const { return entrance_; }

    engine::Camera3D& View() { return view_; }
    const engine::Camera3D& View() const { return view_; }
    engine::Vec3 CameraOffset() const { return cameraOffset_; }
    // The picture's width over its height: the camera's projection and its queries use it.
    void SetAspect(float aspect) { aspect_ = aspect; }
    float Aspect() const { return aspect_; }
    // The camera over the entrance, at rest.
    void ResetCamera();
    // Late in a frame: towards the player's position plus the offset.
    void FollowCamera(engine::Vec3 player, float deltaTime);

    // After the camera has moved: each wall hiding the player or a resident turns see-through,
    // the others opaque. An instance is touched only when its state changes.
    void RefreshWallTransparency(engine::Vec3 player, std::span<const engine::Vec3> residents);
    // Whether the box hides a person standing at `feet` from the camera.
    bool OccludesActor(const engine::Bounds& wall, engine::Vec3 feet) const;
    // How many times a wall's instance has been changed (each turn counts once).
    int WallChanges() const { return wallChanges_; }

private:
    int Block(std::string_view label, engine::Vec3 position, engine::Vec3 size, engine::Color color,
              bool solid, engine::Quat rotation = engine::Quat::Identity());
    void AddWall(std::string_view label, engine::Vec3 center, engine::Vec3 size,
                 engine::Color color);
    void Wall(std::string_view label, float x, float z, float width, float depth);
    void AddExitSign(int door);
    void FurnishHouse(float tvX, engine::Vec2 bed);
    void Picture(float x, float y, engine::Color artwork);
    void BuildNeighborhood(float door);
    void Decor(std::string_view label, engine::Vec3 position, engine::Vec3 size,
               engine::Color color, engine::Quat rotation = engine::Quat::Identity());
    void House(float x, float z, engine::Color facade);
    void Plant(float x, float z);
    void SetWallState(WallEntry& wall, bool seeThrough);
    bool HidesAnyone(const engine::Bounds& wall, engine::Vec3 player,
                     std::span<const engine::Vec3> residents) const;

    engine::Mesh3D cube_;
    engine::Mesh3D plate_;
    std::array<engine::Material3D, 1> blocks_{};
    std::array<engine::Material3D, 1> transparentWalls_{};
    std::array<engine::Material3D, 1> plateMaterial_{};
    std::vector<Piece> pieces_;
    std::vector<WallEntry> walls_;
    engine::PhysicsWorld3D physics_;
    engine::Scene3D scene_;
    engine::Vec3 entrance_;
    bool inNeighbourhood_ = false;
    engine::Camera3D view_;
    engine::Vec3 cameraOffset_;
    engine::Vec3 cameraVelocity_;
    float aspect_ = 16.0f / 9.0f;
    int wallChanges_ = 0;
};

}  // namespace kv

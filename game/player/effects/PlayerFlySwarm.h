#pragma once
// PlayerFlySwarm: flies around the head of a player who has not bathed for half a game day, one
// more every further game hour up to 64. They are one mesh of small flapping quads, made the
// first time a fly is due and rewritten in place every frame; the triangle list changes only
// when the count does.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/world/DynamicMesh.h"

namespace engine {
class DynamicTexture;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerHumanoidLook;
class PlayerLocomotion2D;

class PlayerFlySwarm : public engine::Component {
public:
    static constexpr double SecondsPerHour = 3600.0;
    static constexpr int FirstFlyHour = 12;
    static constexpr int MaxVisibleFlies = 64;
    static constexpr const char* SwarmObject = "Kawanan Lalat";
    static constexpr int TextureWidth = 11;
    static constexpr int TextureHeight = 7;

    // Flies for this many game seconds since the last bath.
    static int CountAt(double secondsSinceBath);
    // The fly picture's rows, top row first: '#' body, 'w' wing, '.' clear.
    static const std::array<const char*, TextureHeight>& Pattern();

    int VisibleCount() const { return visibleCount_; }
    engine::MeshRenderer* SwarmRenderer() const { return renderer_; }
    const engine::DynamicMeshPtr& Mesh() const { return mesh_; }

    PlayerFlySwarm();
    ~PlayerFlySwarm() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<PlayerFlySwarm>();
    }

private:
    bool Drawable() const;
    void Hide();
    void Build();
    // The swarm's centre and size in local space and its base sorting order.
    void Place(int count, float time, engine::Vec3 centre, float size);
    void Around(engine::Vec3& centre, float& size, int& order) const;

    LifeGameSession* session_ = nullptr;
    PlayerLocomotion2D* player_ = nullptr;
    engine::SpriteRenderer* body_ = nullptr;
    PlayerHumanoidLook* look_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    engine::DynamicMeshPtr mesh_;
    std::unique_ptr<engine::DynamicTexture> texture_;
    std::array<engine::Vec3, MaxVisibleFlies * 4> vertices_{};
    std::array<std::uint16_t, MaxVisibleFlies * 6> indices_{};
    int renderedCount_ = 0;
    int visibleCount_ = 0;
};

}  // namespace kv

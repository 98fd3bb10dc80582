#pragma once
// The scavenger's stick, held down beside the player of the residential street while he stands,
// walks or runs as the 2D figure: a thin dark line from his hand to just above the road, on his
// facing side. Hidden while he is held (a search, a window), takes a hit, or is drawn as the 3D
// figure in the sprite's place.

#include <array>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D;

class ScavengerHook : public engine::Component {
public:
    static constexpr const char* ObjectName = "Scavenging hook";
    static constexpr engine::Color Wood{0.22f, 0.2f, 0.17f, 1.0f};
    static constexpr float StartWidth = 0.035f;
    static constexpr float EndWidth = 0.025f;
    // Hand to tip, in the player's own units, facing right.
    static constexpr std::array<engine::Vec2, 5> Shape = {
        {{0.1f, 1.25f}, {0.28f, 0.47f}, {0.36f, 0.1f}, {0.44f, 0.06f}, {0.5f, 0.16f}}};

    // Sprites of the 2D figure the stick is held in: standing, walking, running, with or
    // without a cigarette.
    static bool HeldIn(std::string_view spriteName);

    bool Shown() const;
    engine::LineRenderer* Line() const { return line_.get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool Visible() const;

    engine::Ref<engine::LineRenderer> line_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<PlayerLocomotion2D> player_;
    std::array<engine::Vec3, 5> points_{};
};

}  // namespace kv

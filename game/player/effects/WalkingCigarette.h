#pragma once
// WalkingCigarette: the cigarette at the mouth of the sprite-drawn player, two short lines (the
// paper and the ember) placed at the current frame's mouth point after the animator has chosen
// the frame. Frames are authored per character with their mouth points (facing right); frames
// where the hand holds the stick in the art give the tip instead.

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class PlayerHumanoidLook;
class PlayerSmoking;

class WalkingCigarette : public engine::Component {
public:
    static constexpr engine::Color PaperColor{0.95f, 0.92f, 0.81f, 1.0f};
    static constexpr engine::Color EmberColor{1.0f, 0.3f, 0.04f, 1.0f};
    static constexpr float PaperWidth = 0.035f;
    static constexpr float EmberWidth = 0.04f;

    void Configure(std::vector<engine::SpritePtr> frames, std::vector<engine::Vec2> mouths);
    void ConfigureHandTips(std::vector<engine::SpritePtr> frames, std::vector<engine::Vec2> tips);

    // Smoking is shown and the current frame carries the cigarette at the mouth.
    bool Visible() const;
    bool HasTip() const;
    // The burning end, in world space.
    engine::Vec3 Tip() const;
    // The current frame's mouth in local space (mirrored when flipped); zero off the frames.
    engine::Vec3 Mouth() const;
    // From the mouth to the burning end.
    static engine::Vec3 TipOffset(bool flipped) { return {flipped ? -0.17f : 0.17f, -0.027f, 0}; }

    engine::LineRenderer* Paper() const { return paper_; }
    engine::LineRenderer* Ember() const { return ember_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    bool Shown() const;
    // The 3D look drawn in the sprite's place, when it shows him this frame.
    const PlayerHumanoidLook* ShownLook() const;
    bool LookMouth(engine::Vec3& mouth) const;
    bool Flipped() const;
    int FrameIndex(const std::vector<engine::SpritePtr>& list) const;
    engine::LineRenderer& MakeLine(const char* name, engine::Color color, float width);
    void Show(bool shown);

    std::vector<engine::SpritePtr> frames_;
    std::vector<engine::Vec2> mouths_;
    std::vector<engine::SpritePtr> handFrames_;
    std::vector<engine::Vec2> handTips_;
    PlayerSmoking* smoking_ = nullptr;
    PlayerHumanoidLook* look_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    engine::LineRenderer* paper_ = nullptr;
    engine::LineRenderer* ember_ = nullptr;
};

}  // namespace kv

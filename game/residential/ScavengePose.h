#pragma once
// How the player looks while he searches: the 3D figure plays the pickup or bin clip when it
// can, else his sprite steps through the search frames; either way his cigarette goes out and
// his own sprite, facing and sprite animation come back as they were when the search ends.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/three/ModelClip.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D;
class TovanPlayerVisual;

class ScavengePose {
public:
    using ClipPtr = std::shared_ptr<const engine::ModelClip>;
    static constexpr const char* PickupClip = "pickup";
    static constexpr const char* BinClip = "binSearch";

    void Configure(PlayerLocomotion2D* player, TovanPlayerVisual* model);
    // The search frames for a player drawn without the model.
    void SetFrames(std::span<const engine::SpritePtr> frames);

    // Starts the pose; the search's length: the clip's when the model plays one, else
    // `fallbackSeconds`.
    float Begin(bool bin, float fallbackSeconds);
    void Show(float elapsed, float duration);
    void End();
    bool Active() const { return active_; }
    bool UsesModel() const { return clip_ != nullptr; }

private:
    ClipPtr FindClip(bool bin) const;

    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<TovanPlayerVisual> model_;
    std::vector<engine::SpritePtr> frames_;
    ClipPtr clip_;
    engine::SpritePtr previousSprite_;
    bool previousFlip_ = false;
    bool previousAnimator_ = false;
    bool active_ = false;
};

}  // namespace kv

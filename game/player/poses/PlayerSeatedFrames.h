#pragma once
// PlayerSeatedFrames: a seated character placed in a scene, looping its frames on its own
// sprite (no animator).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class PlayerSeatedFrames : public engine::Component {
public:
    void Configure(std::vector<engine::SpritePtr> frames) { frames_ = std::move(frames); }
    float fps = 12.0f;

    // The frame shown after `elapsed` seconds.
    static int FrameAt(float elapsed, int count, float fps);
    int CurrentFrame() const { return FrameAt(elapsed_, static_cast<int>(frames_.size()), fps); }

    void OnEnable() override;
    void Update() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    std::vector<engine::SpritePtr> frames_;
    float elapsed_ = 0.0f;
    engine::SpriteRenderer* visual_ = nullptr;
};

}  // namespace kv

#pragma once
// OjekDriverIdle: the waiting motorbike-taxi driver. He plays his few idle frames and lets
// cigarette smoke rise from him in small puffs that drift, grow and fade.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class OjekDriverIdle : public engine::Component {
public:
    static constexpr int PuffCount = 12;
    static constexpr float PuffLife = 2.2f;
    static constexpr float PuffInterval = 0.16f;

    // The frame shown at `clock` seconds: four frames make a 2.1 s loop that lingers on the
    // first and third; any other count steps every 0.8 s.
    static int FrameIndexAt(int frameCount, float clock);

    void Configure(std::vector<engine::SpritePtr> poses, engine::SpritePtr smokeSprite);
    int FrameIndex() const { return FrameIndexAt(static_cast<int>(frames_.size()), clock_); }
    int VisibleSmoke() const;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }

private:
    std::vector<engine::SpritePtr> frames_;
    engine::SpritePtr smoke_;
    engine::Ref<engine::SpriteRenderer> visual_;
    std::array<engine::Ref<engine::SpriteRenderer>, PuffCount> puffs_{};
    std::array<float, PuffCount> ages_{};
    float clock_ = 0.0f;
    float nextPuff_ = 0.0f;
    int cursor_ = PuffCount - 1;
    bool paused_ = false;
};

}  // namespace kv

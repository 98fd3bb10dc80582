/*
 * Loops a fixed list of sprites on the object's renderer; enabling restarts the loop from the
 * first frame.
 */
#include "game/player/poses/PlayerSeatedFrames.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {

int PlayerSeatedFrames::FrameAt(float elapsed, int count, float rate) {
    if (count <= 0)
        return -1;
    const long i = static_cast<long>(std::floor(elapsed * rate));
    // The second remainder keeps the index from going negative: -1 with 4 frames gives -1 + 4 = 3.
    return static_cast<int>(((i % count) + count) % count);
}

void PlayerSeatedFrames::OnEnable() {
    elapsed_ = 0.0f;
    visual_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

void PlayerSeatedFrames::Update() {
    // With no frames FrameAt returns -1, which must not reach the index below.
    if (frames_.empty() || visual_ == nullptr)
        return;
    elapsed_ += engine::Time::deltaTime();
    visual_->SetSprite(frames_[static_cast<std::size_t>(CurrentFrame())]);
}

std::unique_ptr<engine::Component> PlayerSeatedFrames::Clone() const {
    auto copy = std::make_unique<PlayerSeatedFrames>();
    copy->frames_ = frames_;
    copy->fps = fps;
    return copy;
}

}  // namespace kv

/*
 * Animates the driver from one running clock and recycles a fixed pool of smoke renderers. Start
 * builds the pool as hidden children; Update then picks the frame, releases a puff when the pose
 * and the interval allow, and ages the pool. Losing application focus freezes frames and smoke
 * together, since both advance in Update.
 */
#include "game/player/places/OjekDriverIdle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {

int OjekDriverIdle::FrameIndexAt(int frameCount, float clock) {
    if (frameCount <= 0)
        return 0;
    // The clock wraps at 2.1 s: at 3.2 s t is 1.1, giving frame 1. Other counts step evenly, so
    // five frames at 4.1 s give step 5, which wraps to frame 0.
    if (frameCount == 4) {
        const float t = std::fmod(clock, 2.1f);
        if (t < 0.95f)
            return 0;
        if (t < 1.15f)
            return 1;
        return t < 1.9f ? 2 : 3;
    }
    return static_cast<int>(std::floor(clock / 0.8f)) % frameCount;
}

void OjekDriverIdle::Configure(std::vector<engine::SpritePtr> poses,
                               engine::SpritePtr smokeSprite) {
    frames_ = std::move(poses);
    smoke_ = std::move(smokeSprite);
}

void OjekDriverIdle::Start() {
    visual_ = GetComponent<engine::SpriteRenderer>();
    // One order above the driver draws the smoke over him.
    const int order = visual_.get() ? visual_.get()->sortingOrder() + 1 : 1;
    for (int i = 0; i < PuffCount; ++i) {
        engine::GameObject& puff =
            engine::GameObject::Create("Cigarette Smoke " + std::to_string(i));
        puff.transform().SetParent(&transform(), false);
        auto& renderer = puff.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(smoke_);
        renderer.SetSortingOrder(order);
        renderer.SetEnabled(false);
        puffs_[static_cast<std::size_t>(i)] = &renderer;
        // An age beyond PuffLife marks the slot as spent; at 0 the whole pool would appear on the
        // first Update.
        ages_[static_cast<std::size_t>(i)] = 3.0f;
    }
}

int OjekDriverIdle::VisibleSmoke() const {
    return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [](const auto& p) {
        return p.get() != nullptr && p.get()->enabled();
    }));
}

void OjekDriverIdle::Update() {
    // The empty check also guards the index below, as FrameIndex returns 0 even with no frames.
    if (paused_ || frames_.empty())
        return;
    const float dt = engine::Time::deltaTime();
    clock_ += dt;
    const int frame = FrameIndex();
    if (engine::SpriteRenderer* visual = visual_.get())
        visual->SetSprite(frames_[static_cast<std::size_t>(frame)]);
    nextPuff_ -= dt;
    // The countdown keeps running through frames 1 and 2, so a puff is due at once when frame 3
    // comes.
    if (smoke_ && nextPuff_ <= 0.0f && (frame == 0 || frame == 3)) {
        // The pool is used as a ring. Twelve slots at 0.16 s or more apart mean a slot is reused
        // after 1.92 s at the earliest, when its puff has nearly faded.
        cursor_ = (cursor_ + 1) % PuffCount;
        ages_[static_cast<std::size_t>(cursor_)] = 0.0f;
        if (auto* puff = puffs_[static_cast<std::size_t>(cursor_)].get())
            puff->transform().SetLocalPosition({-0.42f, 1.94f, 0.0f});
        nextPuff_ = PuffInterval;
    }
    // Dividing by the sprite's height makes the scale below independent of its size: a puff grows
    // from 0.1 to about 0.34 units tall before parent scaling. The floor of 0.01 prevents division
    // by zero.
    const float height = smoke_ ? std::max(smoke_->WorldSize().y, 0.01f) : 0.01f;
    for (std::size_t i = 0; i < puffs_.size(); ++i) {
        engine::SpriteRenderer* puff = puffs_[i].get();
        if (puff == nullptr)
            continue;
        ages_[i] += dt;
        const float age = ages_[i];
        const bool visible = age < PuffLife;
        puff->SetEnabled(visible);
        if (!visible)
            continue;
        engine::Transform& t = puff->transform();
        t.SetLocalPosition(t.localPosition() + engine::Vec3{-0.1f, 0.34f, 0.0f} * dt);
        const float scale = (0.1f + 0.11f * age) / height;
        t.SetLocalScale({scale, scale, 1.0f});
        puff->SetColor({0.86f, 0.87f, 0.81f, 0.55f * (1.0f - age / PuffLife)});
    }
}

}  // namespace kv

/*
 * Draws a stick as a five-point line on a child object and poses it from the player's sprite.
 * Awake builds the line switched off, Start finds the sprite and the player, and LateUpdate
 * settles visibility first and moves the points only when the stick shows.
 */
#include "game/residential/ScavengerHook.h"

#include "engine/core/GameObject.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"

namespace kv {
namespace {

// After the animator has picked the frame's sprite and before the cigarette is drawn on it.
constexpr int kHookOrder = 680;
constexpr int kCapVertices = 4;

}  // namespace

// Matches by prefix, so whatever follows the pose in the sprite name makes no difference.
bool ScavengerHook::HeldIn(std::string_view spriteName) {
    for (const std::string_view pose : {"player/idle", "player/walk", "player/run"}) {
        if (spriteName.starts_with(pose))
            return true;
    }
    return false;
}

void ScavengerHook::Awake() {
    engine::GameObject& child = engine::GameObject::Create(ObjectName, &gameObject());
    auto& line = child.AddComponent<engine::LineRenderer>();
    // Points are local to the child object, so the line follows the player without new positions
    // for every step.
    line.useWorldSpace = false;
    line.capVertices = kCapVertices;
    line.SetWidth(StartWidth, EndWidth);
    line.SetColors(Wood, Wood);
    line.SetEnabled(false);
    line_ = &line;
}

void ScavengerHook::Start() {
    SetExecutionOrder(kHookOrder);
    sprite_ = GetComponent<engine::SpriteRenderer>();
    player_ = GetComponent<PlayerLocomotion2D>();
}

// A missing component or an empty sprite counts as hidden, which lets LateUpdate dereference
// sprite_ once this returns true.
bool ScavengerHook::Visible() const {
    const engine::SpriteRenderer* sprite = sprite_.get();
    const PlayerLocomotion2D* player = player_.get();
    if (sprite == nullptr || player == nullptr || sprite->sprite() == nullptr)
        return false;
    const bool drawn = sprite->isActiveAndEnabled() && !sprite->forcedOff();
    return drawn && HeldIn(sprite->sprite()->Name()) && !player->InteractionLocked() &&
           !player->IsTakingHit();
}

bool ScavengerHook::Shown() const {
    const engine::LineRenderer* line = line_.get();
    return line != nullptr && line->enabled();
}

void ScavengerHook::LateUpdate() {
    engine::LineRenderer* line = line_.get();
    if (line == nullptr)
        return;
    const bool visible = Visible();
    if (line->enabled() != visible)
        line->SetEnabled(visible);
    if (!visible)
        return;
    const engine::SpriteRenderer& sprite = *sprite_;
    line->SetSortingLayer(sprite.sortingLayer());
    // One above the figure's own order, so the stick is drawn over the body.
    line->SetSortingOrder(sprite.sortingOrder() + 1);
    // Only x is mirrored: facing left, the hand point (0.1, 1.25) becomes (-0.1, 1.25).
    const float side = sprite.flipX() ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        points_[i] = {Shape[i].x * side, Shape[i].y, 0.0f};
    line->SetPositions(points_);
}

}  // namespace kv

/*
 * Runs each puff as a function of its age: Emit stamps a slot with its starting values, and
 * Advance derives position, size and opacity from them. An enabled renderer is what marks a puff
 * as alive. Advance reads the actor for sorting, so a given actor must outlive the visible puffs.
 */
#include "game/player/effects/CigaretteSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {

CigaretteSmoke::CigaretteSmoke(engine::SpriteRenderer* actor, engine::SpritePtr sprite,
                               const std::string& name, int capacity)
    : actor_(actor) {
    root_ = &engine::GameObject::Create(name);
    puffs_.resize(static_cast<std::size_t>(std::max(capacity, 0)));
    for (std::size_t i = 0; i < puffs_.size(); ++i) {
        engine::GameObject& go = engine::GameObject::Create("Smoke Puff " + std::to_string(i));
        go.transform().SetParent(&root_->transform(), false);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(sprite);
        if (actor_ != nullptr)
            r.SetSharedMaterial(actor_->sharedMaterial());
        r.SetEnabled(false);
        puffs_[i].renderer = &r;
    }
}

void CigaretteSmoke::Emit(engine::Vec3 origin, float facing, float scale) {
    if (puffs_.empty())
        return;
    Puff& p = puffs_[next_];
    p.origin = origin;
    p.scale = scale;
    p.facing = facing;
    p.age = 0.0f;
    p.renderer->SetEnabled(true);
    next_ = (next_ + 1) % puffs_.size();
    // A step of zero puts the new puff in place now and ages none of the others.
    Advance(0.0f);
}

void CigaretteSmoke::Advance(float deltaTime) {
    for (std::size_t i = 0; i < puffs_.size(); ++i) {
        Puff& p = puffs_[i];
        if (!p.renderer->enabled())
            continue;
        p.age += deltaTime;
        // Half way, at 1.3 seconds, t is 0.5: at scale 1 the puff has risen 0.525, k is 0.33 and
        // the opacity about 0.41.
        const float t = p.age / LifeSeconds;
        // Stopping here also keeps 1 - t positive for the fractional power below.
        if (t >= 1.0f) {
            p.renderer->SetEnabled(false);
            continue;
        }
        if (actor_ != nullptr) {
            p.renderer->SetSortingLayer(actor_->sortingLayer());
            p.renderer->SetSortingOrder(actor_->sortingOrder() + 2);
        }
        const float fi = static_cast<float>(i);
        // The slot number shifts the wobble's phase, so neighbouring puffs do not sway together.
        const engine::Vec3 at{
            p.origin.x + p.scale * (Wobble * std::sin(0.9f * fi + 5.0f * t) + Drift * t * p.facing),
            p.origin.y + Rise * t * p.scale, p.origin.z};
        engine::Transform& tr = p.renderer->transform();
        tr.SetPosition(at);
        const float k = (0.14f + 0.38f * std::min(std::max(t, 0.0f), 1.0f)) * p.scale;
        tr.SetLocalScale({k, 1.15f * k, 1.0f});
        p.renderer->SetColor({0.94f, 0.95f, 0.94f, 0.72f * std::pow(1.0f - t, 0.8f)});
    }
}

int CigaretteSmoke::VisiblePuffs() const {
    int n = 0;
    for (const Puff& p : puffs_)
        n += p.renderer->enabled() ? 1 : 0;
    return n;
}

void CigaretteSmoke::Clear() {
    for (Puff& p : puffs_)
        p.renderer->SetEnabled(false);
}

void CigaretteSmoke::Destroy() {
    if (root_ != nullptr)
        engine::Destroy(root_);
    root_ = nullptr;
    // The puffs point at renderers under the root, so they go with it; Emit and Advance then do
    // nothing.
    puffs_.clear();
    next_ = 0;
}

}  // namespace kv

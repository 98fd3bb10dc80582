/*
 * Floats a marker sprite over an object while a condition holds. Attach binds either a place or a
 * callback, Start builds the hidden child sprite, and LateUpdate then decides each frame whether
 * it shows and, only if so, where it stands. Start copies the sorting layer into the renderer
 * once, so Attach has to set it before Start runs.
 */
#include "game/player/places/InteractionHint2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"

namespace kv {

namespace {
// Loaded once for every hint of the run.
engine::SpritePtr& SharedIcon() {
    // Returned by reference so that Start can fill it and ShouldShow can test the same pointer.
    static engine::SpritePtr icon;
    return icon;
}
}  // namespace

InteractionHint2D* InteractionHint2D::Attach(LocationPoint2D* point) {
    if (point == nullptr)
        return nullptr;
    InteractionHint2D* hint = point->GetComponent<InteractionHint2D>();
    // An object keeps a single hint: attaching again rebinds the existing one.
    if (hint == nullptr)
        hint = &point->gameObject().AddComponent<InteractionHint2D>();
    hint->location_ = point;
    return hint;
}

InteractionHint2D* InteractionHint2D::Attach(engine::GameObject& object,
                                             std::function<bool()> shown,
                                             PlayerLocomotion2D* player, int sortingLayer) {
    InteractionHint2D* hint = object.GetComponent<InteractionHint2D>();
    if (hint == nullptr)
        hint = &object.AddComponent<InteractionHint2D>();
    hint->shown_ = std::move(shown);
    hint->player_ = player;
    hint->sortingLayer_ = sortingLayer;
    return hint;
}

void InteractionHint2D::Start() {
    // While the icon is still empty, each hint that starts tries the load again, and ShouldShow
    // keeps its marker hidden.
    if (!SharedIcon())
        SharedIcon() = engine::Resources::Load<engine::Sprite>(IconResource);
    engine::GameObject& child = engine::GameObject::Create(MarkerName);
    child.transform().SetParent(&transform(), false);
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(SharedIcon());
    renderer.SetSortingOrder(SortingOrder);
    renderer.SetSortingLayer(sortingLayer_);
    // Drawn in the layer of the keeper it floats over, in front of everything there.
    if (const LocationPoint2D* point = location_.get(); point && point->Keeper()) {
        // A keeper without a sprite renderer leaves the layer set just before.
        if (auto* keeper = point->Keeper()->gameObject().GetComponent<engine::SpriteRenderer>())
            renderer.SetSortingLayer(keeper->sortingLayer());
    }
    // Hidden until the first LateUpdate has placed it, so it can't appear at an unplaced spot.
    renderer.SetEnabled(false);
    marker_ = &renderer;
    // The scene is searched only when Attach gave no player; if none is found, the death test in
    // ShouldShow is passed over.
    if (const engine::Scene* scene = gameObject().scene(); scene && !player_) {
        std::vector<PlayerLocomotion2D*> players = scene->FindObjectsOfType<PlayerLocomotion2D>();
        if (!players.empty())
            player_ = players.front();
    }
}

bool InteractionHint2D::ShouldShow() const {
    if (!SharedIcon())
        return false;
    if (const PlayerLocomotion2D* player = player_.get(); player && player->IsDead())
        return false;
    // A callback replaces the place tests altogether, even if a place is bound as well.
    if (shown_)
        return shown_();
    const LocationPoint2D* point = location_.get();
    return point != nullptr && point->isActiveAndEnabled() && point->IsOpen() &&
           point->KeeperActive();
}

bool InteractionHint2D::IsVisible() const {
    const engine::SpriteRenderer* marker = marker_.get();
    return marker != nullptr && marker->enabled();
}

void InteractionHint2D::Place() {
    engine::Transform& sign = marker_.get()->transform();
    const LocationPoint2D* point = location_.get();
    const engine::Transform* anchor = point ? point->MarkerAnchor() : nullptr;
    engine::Vec3 at = transform().position();
    // The anchor's own position wins over the object's, with a smaller lift: 0.12 above it instead
    // of 2.0.
    if (anchor != nullptr) {
        at = anchor->position();
        at.y += AboveAnchor;
    } else {
        at.y += AboveObject;
    }
    sign.SetPosition(at);
    // The sign keeps its world size whatever the parent's scale, flips included.
    const engine::Vec3 lossy = transform().lossyScale();
    // Dividing by the parent's scale cancels it: at scale 2 the local size is 0.325, which is 0.65
    // in the world. The floor of 0.001 prevents a division by zero under a flattened parent.
    auto axis = [](float s) { return WorldSize / std::max(std::fabs(s), 0.001f); };
    sign.SetLocalScale({axis(lossy.x), axis(lossy.y), 1.0f});
}

void InteractionHint2D::LateUpdate() {
    engine::SpriteRenderer* marker = marker_.get();
    if (marker == nullptr)
        return;
    const bool show = ShouldShow();
    marker->SetEnabled(show);
    if (show)
        Place();
}

void InteractionHint2D::OnDisable() {
    // The marker's renderer belongs to a child object, so it would keep its last state once
    // LateUpdate no longer runs.
    if (engine::SpriteRenderer* marker = marker_.get())
        marker->SetEnabled(false);
}

}  // namespace kv

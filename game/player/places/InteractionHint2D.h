#pragma once
// InteractionHint2D: a "!" floating over every open place, so the player sees from afar where
// he can interact. One icon is shared by every hint; each hint has its own sprite child. Things
// that are not places (a rubbish bin still to search) get one too, shown while they say so.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class LocationPoint2D;
class PlayerLocomotion2D;

class InteractionHint2D : public engine::Component {
public:
    static constexpr const char* IconResource = "world/street/InteractionExclamation";
    static constexpr const char* MarkerName = "Interaction Exclamation";
    static constexpr int SortingOrder = 10000;
    static constexpr float WorldSize = 0.65f;
    static constexpr float AboveAnchor = 0.12f;
    static constexpr float AboveObject = 2.0f;

    // Adds the hint to the point's object (or reuses the one there) and binds the point.
    static InteractionHint2D* Attach(LocationPoint2D* point);
    // A hint over `object`, in `sortingLayer`, shown while `shown` says so and the player (given,
    // so that no scene search is made for it) lives.
    static InteractionHint2D* Attach(engine::GameObject& object, std::function<bool()> shown,
                                     PlayerLocomotion2D* player, int sortingLayer);

    bool IsVisible() const;
    engine::SpriteRenderer* Marker() const { return marker_.get(); }
    LocationPoint2D* Location() const { return location_.get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool ShouldShow() const;
    void Place();

    engine::Ref<LocationPoint2D> location_;
    engine::Ref<engine::SpriteRenderer> marker_;
    engine::Ref<PlayerLocomotion2D> player_;
    std::function<bool()> shown_;
    int sortingLayer_ = 0;
};

}  // namespace kv

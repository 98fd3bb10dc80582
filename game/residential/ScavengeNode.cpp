/*
 * Answers questions about one spot, reading its position and opening state from live objects on
 * each call and leaving names and reach to ScavengeRules.
 */
#include "game/residential/ScavengeNode.h"

#include "engine/core/GameObject.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/residential/ScavengeRules.h"

namespace kv {

bool ScavengeNode::IsAvailable() const {
    if (IsLoot())
        return true;
    const LocationPoint2D* place = gameObject().GetComponent<LocationPoint2D>();
    return place == nullptr || place->IsOpen();
}

// Without a living anchor, the spot's own object gives the position.
engine::Vec2 ScavengeNode::Point() const {
    const engine::GameObject* at = anchor.get();
    const engine::Vec3 p = at != nullptr ? at->transform().position() : transform().position();
    return {p.x, p.y};
}

std::string ScavengeNode::Title() const {
    return ScavengeRules::Title(kind, product);
}

bool ScavengeNode::InRange(float x, float y) const {
    return ScavengeRules::InRange(kind, Point(), x, y);
}

}  // namespace kv

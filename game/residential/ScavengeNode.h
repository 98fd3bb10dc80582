#pragma once
// One spot of the residential street the player can use: a piece of scrap on the ground, a
// rubbish bin, or one of a block's places. It lives on the spot's object while the block is
// loaded; what must outlast the block (a used spot) is in the life record.

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/world/SpriteRenderer.h"
#include "game/residential/ScavengeNodeKind.h"

namespace kv {

class ScavengeNode : public engine::Component {
public:
    ScavengeNodeKind kind = ScavengeNodeKind::Pickup;
    std::int64_t block = 0;
    std::int32_t index = 0;                  // pickups 0..4, bins 5 and 6; places keep 0
    std::int32_t product = 0;                // pickups only
    engine::Ref<engine::GameObject> anchor;  // a place's keeper: his position is the spot's
    engine::Ref<engine::SpriteRenderer> visual;
    bool used = false;

    bool IsLoot() const {
        return kind == ScavengeNodeKind::Pickup || kind == ScavengeNodeKind::Bin;
    }
    // Scrap and bins always; a place while it is open.
    bool IsAvailable() const;
    engine::Vec2 Point() const;
    std::string Title() const;
    bool InRange(float x, float y) const;
};

}  // namespace kv

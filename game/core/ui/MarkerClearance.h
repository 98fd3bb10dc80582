#pragma once
// MarkerClearance: where a marker floating over the street stands so that it leaves a HUD block
// readable. A marker follows something in the world (a keeper's head, a door); when that point
// brings it across the block, the marker drops to just below the block instead.

#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace kv {

class MarkerClearance {
public:
    static constexpr float Gap = 8.0f;

    // `centre` is the marker's wanted centre in screen pixels (y up); without a block, or with
    // one that is hidden, the centre stays as it is.
    static engine::Vec2 BelowBlock(engine::Vec2 centre, const engine::RectTransform& marker,
                                   const engine::RectTransform* block);
};

}  // namespace kv

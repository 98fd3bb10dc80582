#pragma once
// TopDownHudClearance: where a piece floating over the U-turn road may stand so that the HUD's
// blocks stay readable and reachable: the tip labels over the car and over the player, and the
// player himself under the buttons. The nearest free spot to the wanted one: the wanted centre
// itself, else one beside a block (over, left, right or under it), else one beside two blocks.
// Geometry alone, in any one set of units with y up; the scene turns its HUD into `blocks`.

#include <span>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace kv {

class TopDownHudClearance {
public:
    // `allowed` holds the centres the piece may take; `half` is its half size and `gap` the
    // space it keeps from every block. The wanted centre is first brought into `allowed`; when
    // no free centre is found that is where it stays.
    static engine::Vec2 NearestClear(engine::Vec2 wanted, engine::Vec2 half,
                                     const engine::Rect& allowed,
                                     std::span<const engine::Rect> blocks, float gap);

    static bool Clear(engine::Vec2 centre, engine::Vec2 half, std::span<const engine::Rect> blocks,
                      float gap);
};

}  // namespace kv

/*
 * Finds the nearest free centre for a box by trying a short list of candidates instead of
 * searching the plane. NearestClear tests the clamped start, then the spots beside each block,
 * then the spots reached by stepping out of two blocks in turn. Clear judges each candidate, and
 * Best keeps the closest.
 */
#include "game/scenes/uturn/TopDownHudClearance.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kv {
namespace {

using engine::Rect;
using engine::Vec2;

bool Inside(const Rect& allowed, Vec2 p) {
    return p.x >= allowed.xMin() && p.x <= allowed.xMax() && p.y >= allowed.yMin() &&
           p.y <= allowed.yMax();
}

// The four centres just clear of one block's sides, from `from` moved straight out.
std::array<Vec2, 4> Beside(Vec2 from, Vec2 half, const Rect& block, float gap) {
    // From (0, 0) with half 0.5 and gap 0.1, a block spanning -1 to 1 gives y 1.6 above and x -1.6
    // to its left.
    return {{{from.x, block.yMax() + gap + half.y},
             {block.xMin() - gap - half.x, from.y},
             {block.xMax() + gap + half.x, from.y},
             {from.x, block.yMin() - gap - half.y}}};
}

struct Best {
    Vec2 centre;
    float distance = std::numeric_limits<float>::infinity();

    void Offer(Vec2 candidate, Vec2 wanted) {
        const float d = (candidate - wanted).SqrMagnitude();
        // Strictly less, so on a tie the earlier candidate stays: over, left, right, then under.
        if (d < distance) {
            distance = d;
            centre = candidate;
        }
    }
};

}  // namespace

bool TopDownHudClearance::Clear(Vec2 centre, Vec2 half, std::span<const Rect> blocks, float gap) {
    // The box grows by the gap on each side, so a centre from Beside leaves it just touching that
    // block.
    const Rect own = Rect::MinMax(centre.x - half.x - gap, centre.y - half.y - gap,
                                  centre.x + half.x + gap, centre.y + half.y + gap);
    return std::none_of(blocks.begin(), blocks.end(),
                        [&](const Rect& block) { return own.Overlaps(block); });
}

Vec2 TopDownHudClearance::NearestClear(Vec2 wanted, Vec2 half, const Rect& allowed,
                                       std::span<const Rect> blocks, float gap) {
    // The inner max keeps clamp's upper bound from falling below its lower one when the allowed
    // area is inverted.
    const Vec2 start{
        std::clamp(wanted.x, allowed.xMin(), std::max(allowed.xMin(), allowed.xMax())),
        std::clamp(wanted.y, allowed.yMin(), std::max(allowed.yMin(), allowed.yMax()))};
    if (Clear(start, half, blocks, gap))
        return start;
    const auto usable = [&](Vec2 p) { return Inside(allowed, p) && Clear(p, half, blocks, gap); };
    Best best;
    for (const Rect& block : blocks)
        for (const Vec2 p : Beside(start, half, block, gap))
            if (usable(p))
                best.Offer(p, start);
    if (best.distance < std::numeric_limits<float>::infinity())
        return best.centre;
    // Corners and narrow places: out of one block, then out of the next one it meets.
    for (const Rect& first : blocks)
        for (const Vec2 p : Beside(start, half, first, gap)) {
            // The first step may still overlap some block; only its end point q must be clear, and
            // q is measured from start, not from p.
            if (!Inside(allowed, p))
                continue;
            for (const Rect& second : blocks)
                for (const Vec2 q : Beside(p, half, second, gap))
                    if (usable(q))
                        best.Offer(q, start);
        }
    return best.distance < std::numeric_limits<float>::infinity() ? best.centre : start;
}

}  // namespace kv

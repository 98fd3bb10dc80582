/*
 * Derives the button's centre from the anchor given, then clamps it so that the button keeps its
 * margin to the safe area's edges.
 */
#include "game/online/CashAidButtonLayout.h"

#include <algorithm>

namespace kv {

engine::Vec2 CashAidButtonLayout::Place(const Inputs& in) {
    const engine::Vec2 half = Size(in.mainMenu) * 0.5f;
    engine::Vec2 at;
    if (in.anchor == Anchor::None) {
        // For a scene button of 156 by 122 with right 1000 and top 600: x = 1000 - 78 - 16 = 906,
        // y = 600 - 100 - 61 = 439.
        at = {in.right - half.x - Gap, in.top - TopDrop - half.y};
    } else if (in.anchor == Anchor::Title) {
        at = {in.anchorBottomLeft.x + half.x, in.anchorBottomLeft.y - Gap - half.y};
    } else {
        at.x = in.mainMenu ? (in.anchorBottomLeft.x + in.anchorBottomRight.x) * 0.5f
                           : in.anchorBottomRight.x - half.x;
        at.y = in.anchorBottomLeft.y - Gap - half.y;
        if (in.mapBottom)
            at.y = std::min(at.y, *in.mapBottom - Gap - half.y);
    }
    // A safe area narrower than the button keeps it at the left and bottom margins.
    at.x = std::max(in.left + half.x + Margin, std::min(at.x, in.right - half.x - Margin));
    at.y = std::max(in.bottom + half.y + Margin, std::min(at.y, in.top - half.y - Margin));
    return at;
}

}  // namespace kv

/*
 * Turns a keeper's viewport point into a balloon position and a tail offset, keeping no state of
 * its own. A caller sizes the balloon with Height, drops the points OnScreen refuses, then hands
 * the size and the HUD boxes to Place.
 */
#include "game/phone/speech/DebtBubbleLayout.h"

#include <algorithm>
#include <cmath>

namespace kv {

float DebtBubbleLayout::Height(float textHeight) {
    return std::max(MinHeight, textHeight + TextPadding);
}

bool DebtBubbleLayout::OnScreen(engine::Vec3 viewport) {
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

namespace {

// x is the balloon's middle but y its bottom edge, so the width is halved and the height is not.
// Edges that merely touch do not count.
bool Overlaps(float x, float y, engine::Vec2 balloon, const DebtBubbleLayout::Box& box) {
    return x - balloon.x * 0.5f < box.max.x && x + balloon.x * 0.5f > box.min.x && y < box.max.y &&
           y + balloon.y > box.min.y;
}

}  // namespace

DebtBubbleLayout::Placement DebtBubbleLayout::Place(engine::Vec3 viewport, engine::Vec2 canvas,
                                                    engine::Vec2 safeMin, engine::Vec2 safeMax,
                                                    engine::Vec2 balloon,
                                                    std::span<const Box> keepClear) {
    const engine::Vec2 centre = (safeMin + safeMax) * 0.5f;
    const engine::Vec2 half = (safeMax - safeMin) * 0.5f;
    // The keeper's point on the canvas, then in the safe area's own centred units.
    const engine::Vec2 at{(viewport.x - 0.5f) * canvas.x - centre.x,
                          (viewport.y - 0.5f) * canvas.y - centre.y};
    // The max keeps the clamp's bounds in order when the safe area is narrower than the balloon.
    // With a half width of 540 and a balloon 390 wide the limit is 540 - 195 - 10 = 335.
    const float sideLimit = std::max(0.0f, half.x - balloon.x * 0.5f - SideMargin);
    float x = std::clamp(at.x, -sideLimit, sideLimit);
    const float low = -half.y + BottomMargin;
    const float high = std::max(low, half.y - balloon.y - TopMargin);
    float y = std::clamp(at.y + Lift, low, high);
    const float tailLimit = std::max(0.0f, balloon.x * 0.5f - TailInset);
    for (const Box& panel : keepClear) {
        if (!Overlaps(x, y, balloon, panel))
            continue;
        const float left = panel.min.x - balloon.x * 0.5f - PanelGap;
        const float right = panel.max.x + balloon.x * 0.5f + PanelGap;
        const float aside = std::fabs(left - x) < std::fabs(right - x) ? left : right;
        // Sliding is allowed only while the tail can still point at the keeper: for a 390 wide
        // balloon he may stand at most 195 - 25 = 170 from its middle.
        if (std::fabs(at.x - aside) <= tailLimit && std::fabs(aside) <= sideLimit)
            x = aside;
        else
            y = std::max(low, panel.min.y - balloon.y - PanelGap);
    }
    return {{x, y}, std::clamp(at.x - x, -tailLimit, tailLimit)};
}

}  // namespace kv

#pragma once
// Where a keeper's debt balloon sits on the screen: over his head, lifted clear of him, kept
// inside the safe area and under the HUD's top row, its tail still pointing at him when the
// balloon is pushed aside at a screen edge. Positions are in the safe area's own units, centred
// on it, y up; the balloon's pivot is its bottom centre.

#include <span>

#include "engine/base/Math.h"

namespace kv {

struct DebtBubbleLayout {
    static constexpr float Width = 390.0f;
    static constexpr float MinHeight = 108.0f;
    static constexpr float TextPadding = 34.0f;
    static constexpr float SideMargin = 10.0f;
    static constexpr float Lift = 156.0f;
    static constexpr float BottomMargin = 18.0f;
    static constexpr float TopMargin = 140.0f;
    static constexpr float TailInset = 25.0f;
    static constexpr float TailY = -4.0f;
    static constexpr float KeeperHeadroom = 2.0f;

    static constexpr float PanelGap = 8.0f;

    // A HUD panel the balloon must not cover, in the same units as the balloon.
    struct Box {
        engine::Vec2 min, max;
    };

    struct Placement {
        engine::Vec2 balloon;
        float tailX = 0.0f;
    };

    static float Height(float textHeight);
    // A viewport point (0..1 across the picture, z the depth) the camera sees.
    static bool OnScreen(engine::Vec3 viewport);
    // `canvas`: the root canvas's size; `safeMin`, `safeMax`: the safe area's corners on the
    // canvas, centred coordinates. A balloon that would cover a `keepClear` panel slides aside
    // as far as its tail still reaches the keeper, else drops below the panel.
    static Placement Place(engine::Vec3 viewport, engine::Vec2 canvas, engine::Vec2 safeMin,
                           engine::Vec2 safeMax, engine::Vec2 balloon,
                           std::span<const Box> keepClear = {});
};

}  // namespace kv

#pragma once
// Where the carburettor board's handle and wire tip sit, and how a finger's travel turns into
// a wire move, in board units (origin at the board's centre, y up).

#include "engine/base/Math.h"
#include "game/motorbike_work/WorkshopAccount.h"

namespace kv {

struct CarburetorBoard {
    static constexpr float HandleReach = 75.0f;
    // Finger travel for a full depth and for a full unit of height.
    static constexpr float DepthTravel = 260.0f;
    static constexpr float HeightTravel = 70.0f;

    static engine::Vec2 HandlePosition(const WorkshopAccount& account);
    // A broken jet leaves the wire bent below and behind where it snapped.
    static engine::Vec2 TipPosition(const WorkshopAccount& account);
    static bool GrabsHandle(const WorkshopAccount& account, engine::Vec2 press);
    // The (horizontal, vertical) wire move of a drag from `previous` to `point`.
    static engine::Vec2 DragMove(engine::Vec2 previous, engine::Vec2 point);
};

}  // namespace kv

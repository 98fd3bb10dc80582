/*
 * Turns the wire puzzle's state into board positions, and a finger's drag back into wire moves.
 * Handle and tip share one height, taken from the wobbling wire offset, while depth moves them
 * sideways at different rates.
 */
#include "game/motorbike_work/CarburetorBoard.h"

namespace kv {

namespace {

constexpr float kHandleTravel = 100.0f;
constexpr float kHandleRest = -185.0f;
constexpr float kTipTravel = 180.0f;
constexpr float kTipRest = 20.0f;
constexpr engine::Vec2 kBentTip{-18.0f, 28.0f};

}  // namespace

engine::Vec2 CarburetorBoard::HandlePosition(const WorkshopAccount& account) {
    // Depth 0 puts the handle at x = -185 and depth 1 at -85; over the same range the tip goes
    // from 20 to 200.
    return {account.wireDepth * kHandleTravel + kHandleRest, account.WireOffset() * HeightTravel};
}

engine::Vec2 CarburetorBoard::TipPosition(const WorkshopAccount& account) {
    engine::Vec2 tip{account.wireDepth * kTipTravel + kTipRest,
                     account.WireOffset() * HeightTravel};
    if (account.stage == TireJobStage::Failed) {
        tip.x += kBentTip.x;
        tip.y += kBentTip.y;
    }
    return tip;
}

bool CarburetorBoard::GrabsHandle(const WorkshopAccount& account, engine::Vec2 press) {
    return engine::Distance(press, HandlePosition(account)) <= HandleReach;
}

engine::Vec2 CarburetorBoard::DragMove(engine::Vec2 previous, engine::Vec2 point) {
    return {(point.x - previous.x) / DepthTravel, (point.y - previous.y) / HeightTravel};
}

}  // namespace kv

/*
 * Shows the carburettor being cleaned with a wire and turns a drag on the handle into moves of
 * that wire. Press takes a touch that grabs the handle and notes where it was; Drag hands the
 * window the step since the noted point and notes the new one; Release asks the window to save.
 * The wire, the dirt and both bars are read from the window's account at each Draw, so the board
 * itself holds just the last touch point and whether its target was made.
 */
#include "game/motorbike_work/workshop/CarburetorMinigameGraphic.h"

#include <cmath>

#include "game/core/ui/BoardPen.h"
#include "game/motorbike_work/CarburetorBoard.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int DiscSegments = 40;
constexpr Color Casting{0.38f, 0.25f, 0.12f, 1};
constexpr Color Brass{0.95f, 0.76f, 0.39f, 1};
constexpr Color BarBack{0.16f, 0.24f, 0.23f, 1};

// Painted back to front: the dark bore goes on after the brass, so the dirt and the wire drawn
// later show inside it.
void DrawBody(BoardPen& pen) {
    pen.Rect({15, -70}, {210, 140}, Casting);
    pen.Rect({20, -65}, {195, 130}, {0.74f, 0.52f, 0.22f, 1});
    pen.Rect({20, 48}, {195, 12}, Brass);
    pen.Rect({205, -88}, {42, 176}, Casting);
    pen.Rect({212, -80}, {29, 160}, Brass);
    for (int i = 0; i < 7; ++i) {
        const float x = 90.0f + 19.0f * static_cast<float>(i);
        pen.Line({x - 15, 60}, {x, 35}, 3, Casting);
    }
    pen.Rect({10, -19}, {240, 38}, {0.02f, 0.04f, 0.04f, 1});
    pen.Line({15, 20}, {250, 20}, 3, Brass);
    pen.Line({15, -20}, {250, -20}, 3, Brass);
}

// Spot k stays while `cleaned` is below k/16, so the dirt goes from left to right. At 0.5 spots 1
// to 8 are gone and 9 to 15 remain; the last goes at 15/16.
void DrawDirt(BoardPen& pen, float cleaned) {
    for (int k = 1; k <= 15; ++k) {
        if (!(cleaned < static_cast<float>(k) / 16.0f))
            continue;
        // The sine moves a spot at most 8 up or down and its radius is at most 8, which keeps it
        // inside the bore's half height of 19.
        const Vec2 at{25.0f + 11.125f * static_cast<float>(k),
                      8.0f * std::sin(4.0f * static_cast<float>(k - 1))};
        pen.Disc(at, 6.0f + static_cast<float>((k - 1) % 3), {0.32f, 0.21f, 0.09f, 1},
                 DiscSegments);
    }
}

// The grip is off centre on `h`, from 48 left to 32 right of it, which leaves its right end over
// the start of the wire at h.x + 30.
void DrawHandle(BoardPen& pen, Vec2 h) {
    pen.Rect({h.x - 48, h.y - 20}, {80, 40}, {0.52f, 0.19f, 0.1f, 1});
    pen.Rect({h.x - 45, h.y - 16}, {74, 32}, {0.88f, 0.39f, 0.17f, 1});
    for (int i = 0; i < 5; ++i) {
        const float x = h.x - 33.0f + 12.0f * static_cast<float>(i);
        pen.Line({x, h.y - 13}, {x, h.y + 13}, 3, {0.5f, 0.2f, 0.09f, 1});
    }
    pen.Disc({h.x - 8, h.y}, 48, {1, 1, 1, 0.07f}, DiscSegments);
}

// A fill of 0.5 covers 255 of the 510 units. It is not clamped here, so the caller's value has to
// stay within 1 for the bar to keep to its back.
void DrawBar(BoardPen& pen, float y, float fill, Color color) {
    pen.Rect({-255, y}, {510, 16}, BarBack);
    if (fill > 0.0f)
        pen.Rect({-255, y}, {510.0f * fill, 16}, color);
}

}  // namespace

// Also runs before there is an owner or an account; the target is then hidden at the origin. It
// hides during a drag as well.
void CarburetorMinigameGraphic::PlaceTargets() {
    if (!targetsMade_) {
        AddTarget("Handle");
        targetsMade_ = true;
    }
    const WorkshopAccount* account = Owner() ? Owner()->Account() : nullptr;
    PlaceTarget(0, account ? CarburetorBoard::HandlePosition(*account) : Vec2{},
                account && account->CleaningCarb() && !Following());
}

// A false return leaves the touch unfollowed, so no Drag or Release comes from it.
bool CarburetorMinigameGraphic::Press(Vec2 point) {
    WorkshopUI* owner = Owner();
    const WorkshopAccount* account = owner->Account();
    if (!owner->CanCleanCarb() || !account || !CarburetorBoard::GrabsHandle(*account, point))
        return false;
    previous_ = point;
    return true;
}

void CarburetorMinigameGraphic::Drag(Vec2 point) {
    WorkshopUI* owner = Owner();
    if (!owner->CanCleanCarb())
        return;
    // Measured from the last point and not from where the drag began, so the steps can be added up
    // by the window.
    const Vec2 move = CarburetorBoard::DragMove(previous_, point);
    owner->MoveCarburetorWire(move.x, move.y);
    previous_ = point;
}

// A gesture cut short goes to the empty Cancel instead and asks for no save.
void CarburetorMinigameGraphic::Release(Vec2) {
    Owner()->SaveCarburetorGesture();
}

void CarburetorMinigameGraphic::Draw(BoardPen& pen) const {
    const WorkshopAccount* account = Owner()->Account();
    pen.Rect({-300, -230}, {600, 460}, {0.075f, 0.15f, 0.15f, 1});
    DrawBody(pen);
    if (!account)
        return;
    DrawDirt(pen, account->carbCleaned);
    // A snag is tested first and so shows red even when the wire is aligned; green means aligned,
    // amber neither.
    const Color cue = account->wireSnagged     ? Color{1, 0.24f, 0.13f, 1}
                      : account->WireAligned() ? Color{0.4f, 1, 0.5f, 1}
                                               : Color{1, 0.76f, 0.25f, 1};
    pen.Line({-45, 0}, {10, 0}, 2, {0.3f, 0.5f, 0.43f, 1});
    pen.Line({-3, -18}, {-3, 18}, 5, cue);
    const Vec2 handle = CarburetorBoard::HandlePosition(*account);
    const Vec2 tip = CarburetorBoard::TipPosition(*account);
    // The same line twice: the dark one is 4 wider and leaves an edge of 2 on both sides of the
    // light one. The handle, drawn afterwards, covers their start.
    pen.Line(handle + Vec2{30, 0}, tip, 7, {0.08f, 0.1f, 0.1f, 1});
    pen.Line(handle + Vec2{30, 0}, tip, 3, {0.87f, 0.91f, 0.88f, 1});
    pen.Disc(tip, 5, cue, DiscSegments);
    DrawHandle(pen, handle);
    DrawBar(pen, -157, account->carbCleaned, {0.32f, 0.8f, 0.4f, 1});
    DrawBar(pen, -205, account->wireStrain, {0.94f, 0.24f, 0.15f, 1});
    if (account->wireSnagged) {
        pen.Line(tip + Vec2{-14, -14}, tip + Vec2{14, 14}, 4, cue);
        pen.Line(tip + Vec2{-14, 14}, tip + Vec2{14, -14}, 4, cue);
    }
}

}  // namespace kv

/*
 * Runs the tyre repair board, where the account's stage decides what a touch does and what is
 * drawn. Finding the leak turns the tyre with a drag and marks the leak with a tap, sanding passes
 * on the distance rubbed, and patching carries the patch to the hole. Press sets `rubbing_` or
 * `dragging_` for the whole gesture, Drag and Release act on them, and Cancel clears them.
 * Progress lives in the window's account; the board keeps just the touch. Pumping has a picture
 * here but no touch handling of its own.
 */
#include "game/motorbike_work/workshop/TireMinigameGraphic.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/ui/BoardPen.h"
#include "game/motorbike_work/TireBoard.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;
using Stage = TireJobStage;

constexpr int RingSegments = 80;
// Small dots read as round with far fewer segments, which keeps the board's quads in budget.
constexpr int DotSegments = 16;
constexpr int PatchSegments = 40;

// Unit vector for an angle in degrees, 0 along +x and 90 along +y.
Vec2 Dir(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

void DrawPatch(BoardPen& pen, Vec2 at) {
    pen.Disc(at, 29, {0.7f, 0.42f, 0.2f, 1}, PatchSegments);
    pen.Disc(at, 23, {0.025f, 0.03f, 0.025f, 1}, PatchSegments);
    pen.Line(at + Vec2{-10, -2}, at + Vec2{10, 2}, 2, {0.27f, 0.3f, 0.25f, 1});
}

// The rings look the same at any angle, so the tread marks alone show the turning. There are 24 of
// them 15 degrees apart, which closes the circle.
void DrawTyre(BoardPen& pen, float angle) {
    const Vec2 c = TireBoard::Center;
    pen.Ring(c, 162, 97, {0.035f, 0.042f, 0.038f, 1}, RingSegments);
    pen.Ring(c, 155, 150, {0.25f, 0.28f, 0.26f, 1}, RingSegments);
    pen.Ring(c, 108, 102, {0.23f, 0.25f, 0.23f, 1}, RingSegments);
    for (int i = 0; i < 24; ++i) {
        const float a = angle + 15.0f * static_cast<float>(i);
        const Vec2 out = Dir(a);
        // `out` turned by 90 degrees. A mark starts 8 back along it at radius 140 and ends 8 ahead
        // at 155, which gives the tread its slant.
        const Vec2 tangent{-out.y, out.x};
        pen.Line(c + out * 140.0f - tangent * 8.0f, c + out * 155.0f + tangent * 8.0f, 4,
                 {0.14f, 0.17f, 0.15f, 1});
    }
}

// `l` is how far a bubble has risen, from 0 to just under 1, and starts again at the leak. The
// seven are 0.14 apart and rise 0.65 of the way a second, about 1.5 s for the whole climb. With i
// = 3 and t = 1, raw is 1.07 and l is 0.07, so the bubble is 7.7 above the leak. On the way up it
// grows from radius 3 to 8 and fades to 0.4.
void DrawBubbles(BoardPen& pen, Vec2 leak, float t) {
    pen.Disc(leak, 6, {0.83f, 0.97f, 1, 1}, DotSegments);
    for (int i = 0; i < 7; ++i) {
        const float raw = 0.14f * static_cast<float>(i) + 0.65f * t;
        const float l = raw - std::floor(raw);
        const float m = 5.0f * l;
        const Vec2 at = leak + Vec2{9.0f * std::sin(m + 2.0f * static_cast<float>(i)), 110.0f * l};
        pen.Ring(at, m + 3.0f, m + 2.0f, {0.83f, 0.97f, 1, 1 - 0.6f * l}, RingSegments);
    }
}

void DrawPump(BoardPen& pen, float pressure) {
    const Vec2 hole = TireBoard::HolePosition;
    DrawPatch(pen, hole);
    pen.Rect({200, -100}, {22, 130}, {0.66f, 0.2f, 0.12f, 1});
    const Color steel{0.55f, 0.58f, 0.56f, 1};
    pen.Line({211, 30}, {211, 85}, 8, steel);
    pen.Line({180, 85}, {242, 85}, 13, {0.2f, 0.22f, 0.21f, 1});
    pen.Line({175, -105}, {250, -105}, 13, {0.2f, 0.22f, 0.21f, 1});
    pen.Line({210, -95}, hole - Vec2{0, 25}, 6, {0.08f, 0.09f, 0.09f, 1});
    pen.Rect({-259, -209}, {493, 46}, {0.03f, 0.04f, 0.04f, 1});
    // The bands share the needle's scale of 485 units for a pressure of 100: amber up to 70, green
    // to 85 and red to 100. A change to one width has to be matched in the others and in the
    // needle.
    pen.Rect({-255, -205}, {339.5f, 38}, {0.91f, 0.65f, 0.2f, 1});
    pen.Rect({84.5f, -205}, {72.75f, 38}, {0.25f, 0.78f, 0.28f, 1});
    pen.Rect({157.25f, -205}, {72.75f, 38}, {0.9f, 0.16f, 0.1f, 1});
    // Held to the gauge at both ends: 50 puts the needle at -12.5, anything below 0 at -255 and
    // anything above 100 at 230.
    const float x =
        pressure < 0.0f ? -255.0f : -255.0f + 485.0f * std::fmin(pressure, 100.0f) / 100.0f;
    pen.Line({x, -213}, {x, -159}, 9, {0, 0, 0, 1});
    pen.Line({x, -213}, {x, -159}, 4, {1, 1, 1, 1});
}

// As `a` goes from 0 to 1 the rubber pieces move from radius 100 to 170, and the rays lengthen
// from 65 to 120 while fading to 0.55.
void DrawBurst(BoardPen& pen, float a) {
    const Vec2 c = TireBoard::Center;
    for (int k = 0; k < 12; ++k) {
        const float d = 30.0f * static_cast<float>(k);
        const Vec2 from = c + Dir(d) * (100.0f + 70.0f * a);
        pen.Line(from, from + Dir(d + 60.0f) * 32.0f, 13, {0.035f, 0.04f, 0.035f, 1});
    }
    for (int k = 0; k < 10; ++k) {
        const Vec2 d = Dir(36.0f * static_cast<float>(k));
        pen.Line(c + d * 30.0f, c + d * (65.0f + 55.0f * a), 8, {1, 0.65f, 0.13f, 1 - 0.45f * a});
    }
}

}  // namespace

// The order of adding fixes the indices used below: 0 leak, 1 hole, 2 patch.
void TireMinigameGraphic::PlaceTargets() {
    if (targetsMade_ == false) {
        AddTarget("Leak");
        AddTarget("Hole");
        AddTarget("Patch");
        targetsMade_ = true;
    }
    const WorkshopAccount* account = Owner() ? Owner()->Account() : nullptr;
    // No account counts as Idle, so a stage of FindLeak further down proves there is an account to
    // read.
    const Stage stage = account ? account->stage : Stage::Idle;
    PlaceTarget(0, account ? TireBoard::LeakPoint(account->angle + account->leakAngle) : Vec2{},
                stage == Stage::FindLeak && account->LeakVisible());
    PlaceTarget(1, TireBoard::HolePosition, stage == Stage::Sand);
    PlaceTarget(2, TireBoard::LoosePatch, stage == Stage::Patch && !dragging_);
}

// True wherever the finger lands, since the tyre may be turned from any point; a touch that hit
// nothing is still followed.
bool TireMinigameGraphic::Press(Vec2 point) {
    WorkshopUI* owner = Owner();
    const WorkshopAccount* account = owner->Account();
    if (!owner->CanPlay() || !account)
        return false;
    previous_ = point;
    rubbing_ = dragging_ = false;
    if (account->stage == Stage::FindLeak) {
        // Both flags are still false after a hit, so if marking the leak moves the job on, the
        // same touch cannot go straight into rubbing or dragging.
        if (account->LeakVisible() &&
            TireBoard::TouchesLeak(point, account->angle + account->leakAngle))
            owner->MarkLeak();
    } else if (account->stage == Stage::Patch) {
        dragging_ = TireBoard::GrabsPatch(point);
        // Set even when the grab missed, which does no harm: it is drawn only while `dragging_`.
        patch_ = point;
    } else if (account->stage == Stage::Sand) {
        rubbing_ = TireBoard::OnSandingArea(point);
    }
    return true;
}

void TireMinigameGraphic::Drag(Vec2 point) {
    WorkshopUI* owner = Owner();
    const WorkshopAccount* account = owner->Account();
    if (!owner->CanPlay() || !account)
        return;
    if (account->stage == Stage::FindLeak) {
        owner->Rotate(TireBoard::DragDegrees(previous_, point));
    } else if (account->stage == Stage::Patch && dragging_) {
        patch_ = point;
    } else if (account->stage == Stage::Sand && rubbing_ && TireBoard::OnSandingArea(point)) {
        // Counts the path since the last point, so holding still adds nothing.
        owner->Rub(engine::Distance(previous_, point));
    }
    // Moves on even when the finger is off the sanding area or the patch was not grabbed. On
    // coming back, just the latest step is rubbed, not the whole way round outside.
    previous_ = point;
}

// The patch must have been grabbed in this gesture and the finger lifted where it lands. Either
// way the flags are cleared, so after a miss the patch is drawn at its loose place again.
void TireMinigameGraphic::Release(Vec2 point) {
    WorkshopUI* owner = Owner();
    if (owner->CanPlay() && dragging_ && TireBoard::PatchLands(point))
        owner->Patch();
    Cancel();
}

void TireMinigameGraphic::Draw(BoardPen& pen) const {
    const WorkshopUI* owner = Owner();
    const WorkshopAccount* account = owner->Account();
    pen.Rect({-300, -230}, {600, 460}, {0.09f, 0.17f, 0.16f, 1});
    if (!account)
        return;
    const Stage stage = account->stage;
    // Before the tyre, which then stands in front of the water.
    if (stage == Stage::FindLeak) {
        pen.Rect({-270, -160}, {470, 150}, {0.14f, 0.44f, 0.52f, 1});
        pen.Line({-270, -10}, {200, -10}, 4, {0.46f, 0.82f, 0.86f, 1});
    }
    const float burst = owner->BurstAnimation();
    // After a burst the tyre stays until the animation reaches 0.7, then the flying pieces are
    // left alone. Outside the leak search it is drawn at angle 0.
    if (!(stage == Stage::Failed && burst >= 0.7f))
        DrawTyre(pen, stage == Stage::FindLeak ? account->angle : 0.0f);
    if (stage == Stage::FindLeak && account->LeakVisible())
        DrawBubbles(pen, TireBoard::LeakPoint(account->angle + account->leakAngle),
                    engine::Time::unscaledTime());
    if (stage == Stage::Sand || stage == Stage::Patch) {
        const Vec2 hole = TireBoard::HolePosition;
        pen.Disc(hole, 34, {0.53f, 0.38f, 0.2f, 1}, PatchSegments);
        if (stage == Stage::Sand) {
            // Rubbing lightens the spot: red goes from 0.27 to 0.47 and green from 0.29 to 0.49 as
            // sanding goes from 0 to 1.
            const float s = account->sanding;
            pen.Disc(hole, 28, {0.27f + 0.2f * s, 0.29f + 0.2f * s, 0.27f, 1}, PatchSegments);
        }
        pen.Ring(hole, 41, 37, {1, 0.8f, 0.25f, 1}, RingSegments);
        pen.Disc(hole, 5, {0, 0, 0, 1}, DotSegments);
        // After the hole, so a patch held over it covers it.
        if (stage == Stage::Patch)
            DrawPatch(pen, dragging_ ? patch_ : TireBoard::LoosePatch);
    }
    // Success keeps the pump picture, with the patch on the hole, under the tick drawn last.
    if (stage == Stage::Pump || stage == Stage::Success)
        DrawPump(pen, account->pressure);
    if (stage == Stage::Failed)
        DrawBurst(pen, burst);
    if (stage == Stage::Success) {
        const Vec2 c = TireBoard::Center;
        const Color tick{0.35f, 0.86f, 0.32f, 1};
        pen.Line(c + Vec2{-40, 0}, c + Vec2{-10, -30}, 12, tick);
        pen.Line(c + Vec2{-10, -30}, c + Vec2{45, 40}, 12, tick);
    }
}

}  // namespace kv

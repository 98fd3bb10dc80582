/*
 * Shows the gear train turning and lets a loose gear be carried to a shaft or the tray. The window
 * owns the puzzle: a Press tells it which gear is in the hand, Drag moves just the picture, and
 * Release works out the drop and asks the window to place or reject it. AdvanceVisual turns the
 * stored angles at the speeds of the window's preview, and Draw asks for that preview again to
 * colour the gears. While `dragged_` is not negative, that gear is skipped among the others and
 * drawn last at the hand.
 */
#include "game/motorbike_work/workshop/EngineGearMinigameGraphic.h"

#include <cmath>
#include <string>

#include "game/core/ui/BoardPen.h"
#include "game/motorbike_work/EngineGearBoard.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int RingSegments = 48;
// Hubs, bolts and marker dots are a few pixels across on a phone; fewer segments keep the
// whole board under a thousand quads.
constexpr int SmallSegments = 12;
// Indexed by gear number; the loose gears come first, as in the puzzle, and the fixed ones follow.
constexpr std::array<Color, EngineGearPuzzle::TotalCount> GearColors{{
    {0.88f, 0.76f, 0.4f, 1},
    {0.47f, 0.65f, 0.73f, 1},
    {0.67f, 0.73f, 0.43f, 1},
    {0.74f, 0.53f, 0.42f, 1},
    {0.93f, 0.53f, 0.19f, 1},
    {0.52f, 0.76f, 0.42f, 1},
}};
constexpr Color Jammed{0.87f, 0.32f, 0.25f, 1};
constexpr Color Turning{0.5f, 0.91f, 0.56f, 1};
constexpr Color InHand{1, 0.86f, 0.51f, 1};

// Unit vector for an angle in degrees: 0 points along +x and 90 along +y.
Vec2 Dir(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A share of 0 keeps the colour and 1 gives black; alpha is left alone.
Color Darker(Color c, float share) {
    return {c.r * (1 - share), c.g * (1 - share), c.b * (1 - share), c.a};
}

// Blends from `a` at 0 to `b` at 1 but keeps the alpha of `a`.
Color Toward(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

void DrawGear(BoardPen& pen, Vec2 c, float r, float a, Color color) {
    // A multiple of four that grows with the radius, about two for each unit: r = 30 gives 15 and
    // then 60. Halves round to even in the default rounding mode, so r = 45 gives 22 and then 88.
    const int n = 4 * static_cast<int>(std::nearbyint(r / 2.0f));
    pen.Gear(c, r - 3.0f, r + 3.0f, a, n, color);
    pen.Ring(c, r - 6, r - 8, Darker(color, 0.3f), RingSegments);
    for (int s = 0; s < 3; ++s)
        pen.Line(c, c + Dir(a + 120.0f * static_cast<float>(s)) * (r - 11), 5,
                 Darker(color, 0.35f));
    pen.Disc(c, 8, {0.06f, 0.09f, 0.08f, 1}, SmallSegments);
    pen.Disc(c, 4, {0.72f, 0.76f, 0.69f, 1}, SmallSegments);
    // Sits on the first spoke, so one full turn can be told from a third of one, after which the
    // three spokes look the same.
    pen.Disc(c + Dir(a) * (r - 12), 3, {0.96f, 0.95f, 0.74f, 1}, SmallSegments);
}

}  // namespace

float EngineGearMinigameGraphic::GearAngle(int gear) const {
    return gear >= 0 && gear < EngineGearPuzzle::TotalCount
               ? angles_[static_cast<std::size_t>(gear)]
               : 0.0f;
}

// Where the puzzle has the gear, even while it is being dragged; the hand's position is in
// `dragPosition_`. The origin when there is no account.
Vec2 EngineGearMinigameGraphic::GearPosition(int gear) const {
    const WorkshopAccount* account = Owner() ? Owner()->Account() : nullptr;
    if (!account)
        return {};
    return {static_cast<float>(account->engineGears.X(gear)),
            static_cast<float>(account->engineGears.Y(gear))};
}

Vec2 EngineGearMinigameGraphic::ShaftPosition(int shaft) {
    return {static_cast<float>(EngineGearPuzzle::ShaftX(shaft)),
            static_cast<float>(EngineGearPuzzle::ShaftY(shaft))};
}

// Time that is zero, negative, infinite or not a number is dropped, since one bad step would stay
// in the stored angles. A speed of -0.5 over 0.1 s turns a gear by -2.25 degrees. The remainder by
// 360 keeps its sign and stops the angle from growing until small steps are lost to rounding.
void EngineGearMinigameGraphic::AdvanceVisual(float seconds) {
    if (!Owner() || !(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    const EngineGearPuzzle::Drive preview = Owner()->Preview();
    for (std::size_t i = 0; i < angles_.size(); ++i)
        angles_[i] =
            std::fmod(angles_[i] + seconds * MotorDegreesPerSecond * preview.speeds[i], 360.0f);
    SetVerticesDirty();
}

void EngineGearMinigameGraphic::PlaceTargets() {
    if (!targetsMade_) {
        // Added in gear order, so a target's index is its gear number, which the placing below
        // relies on.
        for (int gear = 0; gear < EngineGearPuzzle::MovableCount; ++gear)
            AddTarget("Gear " + std::to_string(gear));
        targetsMade_ = true;
    }
    const WorkshopAccount* account = Owner() ? Owner()->Account() : nullptr;
    for (int gear = 0; gear < EngineGearPuzzle::MovableCount; ++gear)
        PlaceTarget(gear, GearPosition(gear),
                    account && account->ArrangingEngine() && dragged_ < 0);
}

bool EngineGearMinigameGraphic::Press(Vec2 point) {
    WorkshopUI* owner = Owner();
    const WorkshopAccount* account = owner->Account();
    if (!owner->CanArrangeEngine() || !account)
        return false;
    const int gear = EngineGearBoard::GearAt(account->engineGears, point);
    if (gear == EngineGearBoard::NoGear)
        return false;
    dragged_ = gear;
    dragPosition_ = GearPosition(gear);
    // From the finger to the gear's centre, so the gear does not jump when grabbed. A gear at (50,
    // 20) touched at (56, 17) gives (-6, 3); with the finger at (100, 80) its centre is at (94,
    // 83).
    grabOffset_ = dragPosition_ - point;
    owner->SetDraggedGear(gear);
    return true;
}

void EngineGearMinigameGraphic::Drag(Vec2 point) {
    if (Owner()->CanArrangeEngine())
        dragPosition_ = point + grabOffset_;
}

void EngineGearMinigameGraphic::Release(Vec2 point) {
    WorkshopUI* owner = Owner();
    const int gear = dragged_;
    // Clears `dragged_`, which is why the gear was copied first; the grab offset is left as it was
    // and is still needed below. The window also hears that the hand is empty before it is asked
    // to place the gear.
    Cancel();
    if (gear < 0 || !owner->CanArrangeEngine())
        return;
    // Judged by the gear's centre, not the finger, to match the highlight ring drawn round a
    // shaft.
    const int target = EngineGearBoard::DropTarget(point + grabOffset_);
    if (target == EngineGearBoard::Rejected)
        owner->RejectEngineGearDrop();
    else
        owner->PlaceEngineGear(gear, target);
}

// Also reached when the board is disabled, with or without a gear in hand, so it must be harmless
// to repeat and must cope with no owner.
void EngineGearMinigameGraphic::Cancel() {
    dragged_ = -1;
    if (WorkshopUI* owner = Owner())
        owner->SetDraggedGear(-1);
}

void EngineGearMinigameGraphic::DrawCase(BoardPen& pen) const {
    pen.Rect({-300, -230}, {600, 460}, {0.075f, 0.15f, 0.15f, 1});
    pen.Rect({-278, -78}, {556, 238}, {0.23f, 0.28f, 0.27f, 1});
    pen.Rect({-270, -70}, {540, 222}, {0.14f, 0.2f, 0.2f, 1});
    for (const Vec2 bolt : {Vec2{-260, -60}, Vec2{-260, 142}, Vec2{260, -60}, Vec2{260, 142}}) {
        pen.Disc(bolt, 7, {0.49f, 0.53f, 0.48f, 1}, SmallSegments);
        pen.Line(bolt + Vec2{-4, -2}, bolt + Vec2{4, 2}, 2, {0.08f, 0.1f, 0.1f, 1});
    }
    pen.Rect({-280, -205}, {560, 108}, {0.1f, 0.12f, 0.12f, 1});
    for (int shaft = 0; shaft < EngineGearPuzzle::MovableCount; ++shaft) {
        const Vec2 at = ShaftPosition(shaft);
        pen.Disc(at, 11, {0.04f, 0.07f, 0.06f, 1}, SmallSegments);
        pen.Disc(at, 6, {0.65f, 0.69f, 0.63f, 1}, SmallSegments);
        // Lights the shaft when the held gear's centre is within reach.
        if (IsDragging() && engine::Distance(dragPosition_, at) < EngineGearBoard::ShaftReach)
            pen.Ring(at, 18, 15, {1, 0.85f, 0.35f, 1}, RingSegments);
    }
    // Tray places stand 140 apart from x = -210, so gear 1 is at -70. The outline starts at r + 4,
    // outside the teeth that end at r + 3, and stays visible round a gear lying there.
    for (int gear = 0; gear < EngineGearPuzzle::MovableCount; ++gear) {
        const float r = static_cast<float>(EngineGearPuzzle::Radius(gear));
        pen.Ring({140.0f * static_cast<float>(gear) - 210.0f, -150.0f}, r + 6, r + 4,
                 {0.26f, 0.3f, 0.27f, 1}, RingSegments);
    }
}

void EngineGearMinigameGraphic::DrawGears(BoardPen& pen, const EngineGearPuzzle& puzzle,
                                          const EngineGearPuzzle::Drive& preview) const {
    for (int gear = 0; gear < EngineGearPuzzle::TotalCount; ++gear) {
        if (gear == dragged_)
            continue;
        const bool loose = gear < EngineGearPuzzle::MovableCount;
        // The fixed gears have no slot, so `loose` must be tested before the slots are indexed.
        const bool onShaft = !loose || puzzle.slots[static_cast<std::size_t>(gear)] >= 0;
        Color color = GearColors[static_cast<std::size_t>(gear)];
        // A jam comes before the turning tint and colours just the gears on shafts; those in the
        // tray are not part of it.
        if (preview.jammed && onShaft)
            color = Jammed;
        else if (preview.speeds[static_cast<std::size_t>(gear)] != 0.0f)
            color = Toward(color, Turning, 0.22f);
        // Seven degrees more for each gear number keeps the spokes of resting gears from all
        // lining up: gear 2 rests at 14.
        DrawGear(pen, GearPosition(gear), static_cast<float>(EngineGearPuzzle::Radius(gear)),
                 GearAngle(gear) + 7.0f * static_cast<float>(gear), color);
    }
    // Last, to lie over the others, and held at angle 0 whatever its stored angle.
    if (IsDragging())
        DrawGear(pen, dragPosition_, static_cast<float>(EngineGearPuzzle::Radius(dragged_)), 0.0f,
                 InHand);
}

// With no account or an invalid puzzle the bare case is drawn, and the gear tables are not read.
void EngineGearMinigameGraphic::Draw(BoardPen& pen) const {
    DrawCase(pen);
    const WorkshopAccount* account = Owner()->Account();
    if (!account || !account->engineGears.IsValid())
        return;
    DrawGears(pen, account->engineGears, Owner()->Preview());
}

}  // namespace kv

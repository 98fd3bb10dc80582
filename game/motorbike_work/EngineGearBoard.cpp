/*
 * Hit tests and wording for the gear puzzle. Presses are measured against the gears' current
 * positions, drops against the fixed shaft positions, and the test button and texts read the
 * result of a puzzle evaluation. The puzzle itself is never changed here.
 */
#include "game/motorbike_work/EngineGearBoard.h"

#include <array>
#include <cmath>

namespace kv {

namespace {

// Grab areas overlap where gears sit close; a fixed order keeps the pick the same every time.
constexpr std::array<int, EngineGearPuzzle::MovableCount> kPickOrder{3, 2, 1, 0};
// Indexed by gear, not by pick order. Each is 6 to 10 units larger than the gear's own radius (30
// against 20 for gear 0), so a press just outside the rim still counts.
constexpr std::array<double, EngineGearPuzzle::MovableCount> kGrabRadius{30, 50, 34, 42};

}  // namespace

int EngineGearBoard::GearAt(const EngineGearPuzzle& puzzle, engine::Vec2 press) {
    for (const int gear : kPickOrder) {
        const double d = std::hypot(puzzle.X(gear) - press.x, puzzle.Y(gear) - press.y);
        if (d <= kGrabRadius[gear])
            return gear;
    }
    return NoGear;
}

int EngineGearBoard::DropTarget(engine::Vec2 drop) {
    int best = Rejected;
    // Starting at the reach makes the strict comparison below leave out a shaft exactly 36 units
    // away.
    double bestDistance = ShaftReach;
    for (int shaft = 0; shaft < EngineGearPuzzle::MovableCount; ++shaft) {
        const double d = std::hypot(EngineGearPuzzle::ShaftX(shaft) - drop.x,
                                    EngineGearPuzzle::ShaftY(shaft) - drop.y);
        if (d < bestDistance) {
            best = shaft;
            bestDistance = d;
        }
    }
    if (best == Rejected && drop.y < TrayTop)
        return Tray;
    return best;
}

bool EngineGearBoard::CanTest(const EngineGearPuzzle::Drive& preview, bool dragging, bool alive) {
    return preview.Complete() && !dragging && alive;
}

std::string EngineGearBoard::Status(const EngineGearPuzzle::Drive& preview) {
    // The jam comes first because a jammed evaluation leaves the count at 0.
    if (preview.jammed)
        return "MACET! Roda saling menumpuk.";
    return "Berputar " + std::to_string(preview.rotating) + " / 6";
}

std::string EngineGearBoard::PlacementNotice(const EngineGearPuzzle::Drive& drive) {
    if (drive.Complete())
        return "Semua roda berputar! Tekan Tes putaran.";
    if (drive.jammed)
        return "Susunan macet. Pindahkan roda yang diameternya tidak pas.";
    return "Baru " + std::to_string(drive.rotating) + " dari 6 roda berputar. Sambungkan sisanya.";
}

}  // namespace kv

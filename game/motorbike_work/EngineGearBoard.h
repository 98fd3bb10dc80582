#pragma once
// The gear board's rules apart from its drawing: which gear a press picks up, where a dropped
// gear goes, and what the status line and the notices say about the train.

#include <string>

#include "engine/base/Math.h"
#include "game/motorbike_work/EngineGearPuzzle.h"

namespace kv {

struct EngineGearBoard {
    static constexpr int NoGear = -1;
    static constexpr int Tray = -1;
    // A drop that is neither near a shaft nor in the tray; the gear stays where it was.
    static constexpr int Rejected = -2;
    static constexpr double ShaftReach = 36.0;
    static constexpr double TrayTop = -90.0;
    static constexpr const char* RejectedDrop =
        "Lepas roda di poros kosong atau kembalikan ke baki bawah.";

    // The loose gear under a press, in the tray or on a shaft; the fixed gears never move.
    static int GearAt(const EngineGearPuzzle& puzzle, engine::Vec2 press);
    // The shaft a gear dropped at `drop` goes to, Tray, or Rejected.
    static int DropTarget(engine::Vec2 drop);
    // The main button tests the train only with every gear turning and none in the hand.
    static bool CanTest(const EngineGearPuzzle::Drive& preview, bool dragging, bool alive);
    static std::string Status(const EngineGearPuzzle::Drive& preview);
    static std::string PlacementNotice(const EngineGearPuzzle::Drive& drive);
};

}  // namespace kv

#pragma once
// The engine job's gear train: four loose gears put on four shafts between a motor and an
// output gear. Rims that touch mesh; overlaps and rings that would turn two ways jam.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

struct EngineGearPuzzle {
    static constexpr int MovableCount = 4;
    static constexpr int TotalCount = 6;
    static constexpr int Motor = 4;
    static constexpr int Output = 5;
    static constexpr double ContactTolerance = 3.0;

    struct Drive {
        std::array<float, TotalCount> speeds{};
        bool jammed = false;
        int rotating = 0;
        bool Complete() const { return !jammed && rotating == TotalCount; }
    };

    // Shaft of each loose gear, or -1 in the tray. A saved list of the wrong length is kept
    // as read so that the save check can refuse it.
    std::vector<std::int32_t> slots{-1, -1, -1, -1};

    bool IsValid() const;
    bool Place(int gear, int shaft);
    Drive Evaluate(int ignoredGear) const;

    double X(int gear) const;
    double Y(int gear) const;
    static double Radius(int gear);
    static double ShaftX(int shaft);
    static double ShaftY(int shaft);

    friend bool operator==(const EngineGearPuzzle&, const EngineGearPuzzle&) = default;
};

constexpr auto Fields(engine::RecordOf<EngineGearPuzzle>) {
    using P = EngineGearPuzzle;
    return engine::FieldList(engine::Field{"slots", &P::slots});
}

}  // namespace kv

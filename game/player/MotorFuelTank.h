#pragma once
// The fuel tank of one motorbike. A tank never touched reads one litre, so a bike bought or
// taken out of storage can ride a little way before its first refill.

#include "engine/base/FieldTable.h"

namespace kv {

struct MotorFuelTank {
    static constexpr double CapacityLiters = 4.0;
    static constexpr double RoadUnitsPerLiter = 2000.0;
    static constexpr double UntouchedLiters = 1.0;
    static constexpr double IdleLitersPerGameHour = 0.25;
    static constexpr double GameSecondsPerPlaySecond = 24.0;
    // A step this short is standing still, and a level this low is empty.
    static constexpr double IdleRoadUnits = 0.0001;
    static constexpr double EmptyLiters = 0.0000001;

    bool initialized = false;
    double liters = 0.0;

    double Liters() const { return initialized ? liters : UntouchedLiters; }
    bool IsEmpty() const { return initialized && liters <= 0.0; }
    bool IsValid() const;
    float RemainingRoadUnits() const;
    void Refill(double addedLiters);
    // Burns fuel for a distance, or the idle burn over playSeconds of real time when the bike
    // did not move. True when the tank is empty afterwards.
    bool Consume(double roadUnits, double playSeconds);

    friend bool operator==(const MotorFuelTank&, const MotorFuelTank&) = default;
};

constexpr auto Fields(engine::RecordOf<MotorFuelTank>) {
    using T = MotorFuelTank;
    return engine::FieldList(engine::Field{"initialized", &T::initialized},
                             engine::Field{"liters", &T::liters});
}

}  // namespace kv

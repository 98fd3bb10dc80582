#pragma once
// The four kinds of car on the U-turn road: their bodies and the names the player reads.

#include <string_view>

#include "game/street_jobs/uturn/TopDownVehicleDimensions.h"
#include "game/street_jobs/uturn/TopDownVehicleKind.h"

namespace kv {

class TopDownVehicleCatalog {
public:
    // A value outside the four kinds answers with the hatchback, so that drawing code never
    // reads past the table; `CanTurn` is the check that refuses such a value.
    static const TopDownVehicleDimensions& Get(TopDownVehicleKind kind);
    static std::string_view DisplayName(TopDownVehicleKind kind);
    static bool CanTurn(TopDownVehicleKind kind);
};

}  // namespace kv

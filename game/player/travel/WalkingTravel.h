#pragma once
// WalkingTravel: a trip the player makes by himself (walking, pushing his motorbike, riding
// it), computed on a copy of the life record. It costs game time, body meters, carry-weight
// drain and, riding, fuel instead of a fare. Every own trip counts as 10 km. The live record is
// never touched here; the map hands the copy on at departure.

#include <optional>
#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/player/travel/TravelLoadingKind.h"

namespace kv {

struct ShowroomAccount;

class WalkingTravel {
public:
    static constexpr double WalkSeconds = 7200.0;
    static constexpr double PushSeconds = 10800.0;
    static constexpr double RideSeconds = 900.0;
    static constexpr double RideRoadUnits = 1000.0;
    static constexpr double RideLiters = 0.5;

    // The arrival record in `result` when true. After a refusal for the body meters `result`
    // holds the computed copy (its cost can still be described); otherwise it is empty.
    static bool TryPreview(const RentalGameState& state, TravelLoadingKind mode,
                           std::optional<RentalGameState>& result, std::string& error,
                           const std::optional<ShowroomAccount>& travelMotor = std::nullopt);
    // "0,5 L": at most two decimals, comma as the decimal mark.
    static std::string FuelLabel(double liters);
    // The cost in one short text; only the first line when either record is missing.
    static std::string DescribeCost(const RentalGameState* before, const RentalGameState* after,
                                    TravelLoadingKind mode = TravelLoadingKind::Walking);
};

}  // namespace kv

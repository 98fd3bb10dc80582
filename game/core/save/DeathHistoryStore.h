#pragma once
// Writes each ended life into the death history exactly once, together with the dead life's
// final state, and names the cause and the region shown for it.

#include <string>
#include <string_view>

#include "game/core/save/DeathHistory.h"

namespace kv {

class LifeSaveStore;
class RentalGameState;

class DeathHistoryStore {
public:
    static constexpr const char* UnknownRegion = "Wilayah tidak diketahui";

    // The history of the profile in the file; throws what reading throws.
    static DeathHistory Read(LifeSaveStore& store);
    // For a dead life that is not in the history yet: appends its record and writes the life
    // with it (no charm expiry). Nothing happens for a living player or a run already recorded.
    // A life without a runId gets one first.
    static void Finish(LifeSaveStore& store, RentalGameState& state);
    static std::string Cause(const RentalGameState& state);
    // The region a scene (or its display name) lies in.
    static std::string RegionName(std::string_view scene);
};

}  // namespace kv

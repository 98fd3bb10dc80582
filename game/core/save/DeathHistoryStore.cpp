#include "game/core/save/DeathHistoryStore.h"

#include "engine/base/Format.h"
#include "engine/base/Guid.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveValidator.h"

namespace kv {

DeathHistory DeathHistoryStore::Read(LifeSaveStore& store) {
    return store.ReadProfile().history;
}

std::string DeathHistoryStore::Cause(const RentalGameState& state) {
    const PlayerVitals& v = state.vitals;
    if (!v.deathCause.empty())
        return v.deathCause;
    if (state.caughtPickpocket)
        return "Dikeroyok warga";
    if (v.hunger <= 0.0 && v.hydration <= 0.0)
        return "Kelaparan dan dehidrasi";
    if (v.hunger <= 0.0)
        return "Kelaparan";
    if (v.hydration <= 0.0)
        return "Dehidrasi";
    return "Luka fatal";
}

std::string DeathHistoryStore::RegionName(std::string_view scene) {
    // Older records may hold the shown name, or the region itself, instead of the scene.
    for (const AreaFact& area : AreaTable::All()) {
        if (area.region.empty())
            continue;
        if (area.id == scene || (!area.shown.empty() && area.shown == scene) ||
            area.region == scene)
            return std::string(area.region);
    }
    return UnknownRegion;
}

void DeathHistoryStore::Finish(LifeSaveStore& store, RentalGameState& state) {
    if (!state.vitals.IsDead())
        return;
    if (state.runId.empty())
        state.runId = engine::NewGuidN();
    // A broken life fails here with its rule's message, before its date is taken.
    SaveValidator::Validate(state);
    LifeSaveProfile profile = store.ReadProfileForLife();
    // Later saves of a dead life change nothing.
    if (profile.history.Contains(state.runId))
        return;
    profile.history.entries.push_back({state.runId, state.nickname,
                                       engine::FormatDate(state.Now(), "dd/MM/yyyy HH:mm"),
                                       Cause(state), RegionName(state.savedScene), state.money});
    profile.historyRevision = LifeSaveStore::NextRevision(profile.historyRevision);
    store.WriteLife(profile, state, false);
}

}  // namespace kv

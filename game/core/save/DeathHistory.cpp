/*
 * Looks a run up by its id in a linear scan that stops at the first match.
 */
#include "game/core/save/DeathHistory.h"

#include <algorithm>

namespace kv {

bool DeathHistory::Contains(std::string_view runId) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const DeathRecord& r) { return r.runId == runId; });
}

}  // namespace kv

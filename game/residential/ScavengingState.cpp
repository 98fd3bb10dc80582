/*
 * Remembers used spots as one bit mask per block, in a list capped at MaxBlocks. MarkUsed drops
 * expired blocks before it searches, so a block whose time is up starts again with an empty mask.
 */
#include "game/residential/ScavengingState.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kv {

void ScavengingState::MarkUsed(std::int64_t id, int node, double now) {
    std::erase_if(blocks, [now](const ScavengedBlock& block) { return block.refreshAt <= now; });
    auto it = std::find_if(blocks.begin(), blocks.end(),
                           [id](const ScavengedBlock& block) { return block.id == id; });
    if (it == blocks.end()) {
        // New blocks go to the back, so the front one is the oldest and makes room.
        if (blocks.size() >= MaxBlocks)
            blocks.erase(blocks.begin());
        // Every spot of the block comes back together a day after the first was used.
        blocks.push_back({id, 0, now + RefreshSeconds});
        it = blocks.end() - 1;
    }
    // Folds any node into 0..31 to keep the shift defined: -1 gives 31 and 33 gives 1.
    const int bit = ((node % 32) + 32) % 32;
    it->used = static_cast<std::int32_t>(static_cast<std::uint32_t>(it->used) | (1u << bit));
}

bool ScavengingState::IsValid() const {
    if (blocks.size() > MaxBlocks)
        return false;
    std::unordered_set<std::int64_t> ids;
    for (const ScavengedBlock& block : blocks) {
        if (block.used < 0 || block.used > 255)
            return false;
        if (!std::isfinite(block.refreshAt) || block.refreshAt < 0.0)
            return false;
        if (!ids.insert(block.id).second)
            return false;
    }
    return true;
}

}  // namespace kv

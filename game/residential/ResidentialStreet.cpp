/*
 * Tracks the window of loaded blocks and the spots shown as used in it. Player positions are
 * relative to the origin block, while the window and the loot records use absolute block numbers,
 * so an origin shift leaves both valid. MoveWindow has to run before RefreshLoot, which keeps only
 * the entries of loaded blocks.
 */
#include "game/residential/ResidentialStreet.h"

#include <algorithm>
#include <cmath>

#include "game/residential/ResidentialBlock.h"

namespace kv {

ResidentialStreet::ResidentialStreet() {
    loaded_.reserve(MaxLoaded);
    usedByBlock_.reserve(MaxLoaded);
}

bool ResidentialStreet::IsLoaded(std::int64_t block) const {
    return std::binary_search(loaded_.begin(), loaded_.end(), block);
}

// An x of exactly 150 still gives 0; 160 gives 5 blocks, since 160 / 30 rounds to 5.
std::int64_t ResidentialStreet::ShiftBlocks(float playerX, bool busy) {
    if (busy || std::fabs(playerX) <= ShiftDistance)
        return 0;
    // Default rounding sends halves to the even neighbour.
    return static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(playerX) / ResidentialBlock::Width));
}

// The caller must add the result to every world x, the player's included. Shift(5) returns -150,
// so a player at 160 lands at 10 and CentreFor still names the same block.
float ResidentialStreet::Shift(std::int64_t blocks) {
    originBlock_ += blocks;
    return -ResidentialBlock::Width * static_cast<float>(blocks);
}

// A block spans 15 units either side of its origin: x 14.9 is still the origin block, 15 is the
// next.
std::int64_t ResidentialStreet::CentreFor(float playerX) const {
    const double offset = std::floor((static_cast<double>(playerX) + 15.0) / 30.0);
    return originBlock_ + static_cast<std::int64_t>(offset);
}

bool ResidentialStreet::MoveWindow(std::int64_t centre, std::vector<std::int64_t>& dropped,
                                   std::vector<std::int64_t>& built) {
    dropped.clear();
    built.clear();
    if (centre == loadedCenter_)
        return false;
    loadedCenter_ = centre;
    const std::int64_t low = centre - Reach;
    const std::int64_t high = centre + Reach;
    for (std::int64_t block : loaded_) {
        if (block < low || block > high)
            dropped.push_back(block);
    }
    std::erase_if(loaded_, [&](std::int64_t b) { return b < low || b > high; });
    // IsLoaded needs a sorted list, so new blocks are gathered apart and merged only after this
    // loop. Going from centre 3 to 4 drops block 0 and builds block 7.
    for (std::int64_t block = low; block <= high; ++block) {
        if (!IsLoaded(block))
            built.push_back(block);
    }
    loaded_.insert(loaded_.end(), built.begin(), built.end());
    std::sort(loaded_.begin(), loaded_.end());
    return true;
}

bool ResidentialStreet::LootDue(const ScavengingState& state, double now, bool centreChanged,
                                bool force) const {
    // A record read back from disk holds a different state, whatever the clock says.
    return centreChanged || force || !hasShown_ || !(state == shown_) || now < lastLootTime_ ||
           now >= nextLootRefresh_;
}

void ResidentialStreet::RefreshLoot(const ScavengingState& state, double now) {
    shown_ = state;
    hasShown_ = true;
    // Stays infinite when no loaded block has a pending refresh, so time alone then triggers no
    // redraw.
    nextLootRefresh_ = std::numeric_limits<double>::infinity();
    usedByBlock_.clear();
    for (const ScavengedBlock& entry : state.blocks) {
        if (entry.refreshAt <= now || !IsLoaded(entry.id))
            continue;
        usedByBlock_.emplace_back(entry.id, entry.used);
        nextLootRefresh_ = std::min(nextLootRefresh_, entry.refreshAt);
    }
}

// Each bit stands for one spot index: a mask of 33 marks pickup 0 and the first bin, 5.
bool ResidentialStreet::IsUsed(std::int64_t block, int index) const {
    for (const auto& [id, mask] : usedByBlock_) {
        if (id == block)
            return ((mask >> (index & 31)) & 1) != 0;
    }
    return false;
}

}  // namespace kv

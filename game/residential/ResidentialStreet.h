#pragma once
// Which residential blocks are loaded around the player, where the world origin sits, and which
// of the loaded spots show as used. The scene owns the objects; this holds the decisions, so the
// endless street can be walked in a test without building a single sprite.

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "game/residential/ScavengingState.h"

namespace kv {

class ResidentialStreet {
public:
    static constexpr int Reach = 3;  // blocks loaded on each side of the centre
    static constexpr std::size_t MaxLoaded = 2 * Reach + 1;
    static constexpr float ShiftDistance = 150.0f;
    static constexpr std::int64_t NothingLoaded = std::numeric_limits<std::int64_t>::min();

    ResidentialStreet();

    std::int64_t OriginBlock() const { return originBlock_; }
    // The house return puts the origin back where the player left it.
    void SetOriginBlock(std::int64_t block) { originBlock_ = block; }
    std::int64_t LoadedCenter() const { return loadedCenter_; }
    const std::vector<std::int64_t>& Loaded() const { return loaded_; }
    bool IsLoaded(std::int64_t block) const;

    // Whole blocks the origin should follow the player by; 0 near the origin and while a
    // window or search is open, since those hold world positions of their own.
    static std::int64_t ShiftBlocks(float playerX, bool busy);
    // Moves the origin by `blocks`; returns how far everything in the world must move.
    float Shift(std::int64_t blocks);

    std::int64_t CentreFor(float playerX) const;
    // Recentres the window: `dropped` and `built` (increasing) say what the scene must destroy
    // and create. False, with both left empty, when the centre has not changed.
    bool MoveWindow(std::int64_t centre, std::vector<std::int64_t>& dropped,
                    std::vector<std::int64_t>& built);

    // Whether the used spots must be drawn again this frame.
    bool LootDue(const ScavengingState& state, double now, bool centreChanged, bool force) const;
    void RefreshLoot(const ScavengingState& state, double now);
    void NoteLootTime(double now) { lastLootTime_ = now; }
    bool IsUsed(std::int64_t block, int index) const;
    double NextLootRefresh() const { return nextLootRefresh_; }

private:
    std::int64_t originBlock_ = 0;
    std::int64_t loadedCenter_ = NothingLoaded;
    std::vector<std::int64_t> loaded_;  // increasing
    std::vector<std::pair<std::int64_t, std::int32_t>> usedByBlock_;
    ScavengingState shown_;
    bool hasShown_ = false;
    double lastLootTime_ = 0.0;
    double nextLootRefresh_ = 0.0;
};

}  // namespace kv

/*
 * Turns positions on the endless street into numbered 24-unit blocks and derives each block's
 * storefronts from its number alone, so nothing about a shop needs storing. A local block comes
 * from BlockAt, AbsoluteBlock adds the origin, and the absolute number picks the pair seed and
 * shuffle. The functions keep no state, so a given block looks the same on each visit and after a
 * recentring.
 */
#include "game/motorbike_work/derode/DerodeStreetLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Random.h"

namespace kv {

std::int32_t DerodeStreetLayout::BlockAt(float x) {
    // The half-block offset centres block 0 on x = 0: it covers -12 up to but not including 12, so
    // 11.9 gives 0 and 12 gives 1.
    const double block = std::floor((static_cast<double>(x) + 12.0) / 24.0);
    if (!std::isfinite(block))
        return std::numeric_limits<std::int32_t>::min();
    // Beyond the int32 range a block is meaningless; clamping keeps the cast defined.
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(block, lo, hi));
}

std::int64_t DerodeStreetLayout::AbsoluteBlock(std::int64_t origin, std::int64_t local) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(origin) +
                                     static_cast<std::uint64_t>(local));
}

std::int32_t DerodeStreetLayout::PairSeed(std::int64_t block) {
    // Arithmetic shift floors for negative blocks too: blocks -1 and -2 form pair -1.
    const auto pair = static_cast<std::uint64_t>(block >> 1);
    const auto folded = static_cast<std::uint32_t>(pair) ^ static_cast<std::uint32_t>(pair >> 32);
    return static_cast<std::int32_t>(folded * 397u + 72817u);
}

std::array<std::int32_t, 3> DerodeStreetLayout::StorefrontKinds(std::int64_t block) {
    std::array<std::int32_t, 6> kinds = {0, 1, 2, 3, 4, 5};
    if (block != 0 && block != 1) {
        engine::SubtractiveRandom random(PairSeed(block));
        for (int i = 5; i >= 1; --i)
            std::swap(kinds[i], kinds[random.Next(i + 1)]);
    }
    // The even block takes the first half of the shuffle and the odd block the second, so a pair
    // shows each of the six kinds exactly once. For negatives, -2 is even and -1 odd, matching
    // PairSeed.
    const int half = static_cast<int>(block & 1) * 3;
    return {kinds[half], kinds[half + 1], kinds[half + 2]};
}

float DerodeStreetLayout::StorefrontHeight(std::int32_t kind, bool kiosk) {
    static constexpr float kHeights[] = {5.6f, 4.5f, 4.45f, 4.5f, 4.2f, 4.4f};
    if (kiosk)
        return 3.75f;
    if (kind < 0 || kind > 5)
        return kHeights[0];
    return kHeights[kind];
}

int DerodeStreetLayout::SlotOf(std::int64_t block) {
    const std::int64_t slot = block % Blocks;
    return static_cast<int>(slot < 0 ? slot + Blocks : slot);
}

DerodeStreetLayout::Recentre DerodeStreetLayout::RecentreFor(float x) {
    if (!std::isfinite(x) || std::fabs(x) <= RecenterDistance)
        return {};
    // For x = 160, 6.67 rounds to 7 blocks and a delta of -168, leaving the player at -8.
    const double blocks = std::nearbyint(static_cast<double>(x) / BlockWidth);
    const auto c = static_cast<std::int64_t>(blocks);
    return {c, static_cast<float>(-blocks * BlockWidth)};
}

std::optional<engine::Vec2> DerodeStreetLayout::RestoredPosition(bool hasPosition,
                                                                 engine::Vec2 saved,
                                                                 const DerodeRoadRect& road) {
    if (!hasPosition || !std::isfinite(saved.x) || !std::isfinite(saved.y))
        return std::nullopt;
    return road.Clamp(saved);
}

}  // namespace kv

#pragma once
// Which block the player stands in, what its storefronts are and when the street re-centres.
// The street repeats without end, so every block is named by a 64-bit number that may come
// from an old or hand-edited save: all the arithmetic on it is defined for any value.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Math.h"
#include "game/motorbike_work/derode/DerodeRoadRect.h"

namespace kv {

class DerodeStreetLayout {
public:
    static constexpr float BlockWidth = 24.0f;
    static constexpr int Blocks = 7;
    static constexpr int ShopsPerBlock = 3;
    static constexpr float RecenterDistance = 150.0f;
    static constexpr std::int32_t Indomart = 1;
    static constexpr std::int32_t Workshop = 2;
    static constexpr std::int32_t Alfamart = 3;
    static constexpr std::int32_t WarungMakan = 4;
    static constexpr std::int32_t WarungKelontong = 5;

    // floor((x + 12) / 24); a non-finite x gives the int32 minimum.
    static std::int32_t BlockAt(float x);
    static bool ShopsAreClosed(int hour) { return hour < 6 || hour > 21; }
    // origin + local with two's-complement wrap, so a corrupt origin cannot overflow.
    static std::int64_t AbsoluteBlock(std::int64_t origin, std::int64_t local);
    // The three storefront kinds of absolute block b; both blocks of a pair share one shuffle.
    static std::array<std::int32_t, 3> StorefrontKinds(std::int64_t block);
    static std::int32_t PairSeed(std::int64_t block);
    // A kind-0 front is the fuel kiosk on every other pair of blocks.
    static bool IsFuelKiosk(std::int64_t block, std::int32_t kind) {
        return kind == 0 && (block & 2) == 0;
    }
    static float StorefrontHeight(std::int32_t kind, bool kiosk);
    // Ring slot of block b: b mod 7, non-negative.
    static int SlotOf(std::int64_t block);

    struct Recentre {
        std::int64_t blocks = 0;  // added to the origin
        float delta = 0.0f;       // added to every stored x
    };
    // Nothing to do within 150 units of the origin; beyond, the shift that brings x back
    // near 0 by whole blocks (halves to even).
    static Recentre RecentreFor(float x);

    // A saved street position the player may be put back at, clamped into the road; none
    // when it was never saved or is not finite.
    static std::optional<engine::Vec2> RestoredPosition(bool hasPosition, engine::Vec2 saved,
                                                        const DerodeRoadRect& road);
};

}  // namespace kv

#pragma once
// One 30-unit block of the endless residential street, drawn again from its number every time
// it is loaded, so a block the player walks away from and back to looks the same.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/residential/ScavengeNodeKind.h"

namespace kv {

struct ResidentialSpot {
    ScavengeNodeKind kind = ScavengeNodeKind::Pickup;
    std::int32_t index = 0;    // pickups 0..4, bins 5 and 6, places 0
    std::int32_t product = 0;  // scrap product index; pickups only
    engine::Vec2 local;        // from the block's origin; y is the street's depth
};

class ResidentialBlock {
public:
    static constexpr float Width = 30.0f;
    static constexpr int Pickups = 5;
    static constexpr int Doors = 5;
    static constexpr int FirstBin = 5;
    static constexpr float BinHeight = 1.4f;
    static constexpr float TaxiStandScale = 0.8f;

    // Door offsets on an even block; odd blocks draw the artwork mirrored and negate them.
    static const std::array<float, Doors>& HouseFronts();
    // Height a lying product's sprite is scaled to, by product index.
    static const std::array<float, 6>& GroundHeights();

    static std::int32_t Seed(std::int64_t block);
    static bool IsMirrored(std::int64_t block) { return (block & 1) != 0; }
    static bool HasPlaces(std::int64_t block) { return !IsMirrored(block); }
    static float DoorOffset(std::int64_t block, int door);
    // World x of the block's origin while `originBlock` sits at x = 0.
    static float OriginX(std::int64_t block, std::int64_t originBlock);
    // "-3/4": how the life record remembers a burgled door.
    static std::string HouseId(std::int64_t block, int door);

    // Pickups 0..4, bins 5 and 6, then the kiosk, eatery and taxi stand on even blocks.
    static std::vector<ResidentialSpot> Build(std::int64_t block);
};

}  // namespace kv

/*
 * Derives a block's look and contents from its number alone, keeping no state between calls.
 * Parity decides whether the doors are mirrored and whether the block has places, while Seed feeds
 * the generator from which Build draws the scrap. Spots and doors are local to the block, and
 * OriginX supplies the offset that carries them into the world.
 */
#include "game/residential/ResidentialBlock.h"

#include "engine/base/Random.h"

namespace kv {

const std::array<float, ResidentialBlock::Doors>& ResidentialBlock::HouseFronts() {
    static const std::array<float, Doors> fronts{-12.7f, -7.3f, 0.55f, 7.2f, 13.5f};
    return fronts;
}

const std::array<float, 6>& ResidentialBlock::GroundHeights() {
    static const std::array<float, 6> heights{0.36f, 0.42f, 0.27f, 0.25f, 0.28f, 0.24f};
    return heights;
}

std::int32_t ResidentialBlock::Seed(std::int64_t block) {
    // Unsigned arithmetic wraps where the signed form would be undefined.
    const auto bits = static_cast<std::uint64_t>(block);
    const auto h = static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
    return static_cast<std::int32_t>(h * 397u + 72817u);
}

float ResidentialBlock::DoorOffset(std::int64_t block, int door) {
    const float front = HouseFronts()[static_cast<std::size_t>(door)];
    return IsMirrored(block) ? -front : front;
}

// The subtraction is done in integers, so the float stays small however far the player has walked:
// block 1000003 with origin 1000001 gives exactly 60.
float ResidentialBlock::OriginX(std::int64_t block, std::int64_t originBlock) {
    return static_cast<float>(block - originBlock) * Width;
}

std::string ResidentialBlock::HouseId(std::int64_t block, int door) {
    return std::to_string(block) + "/" + std::to_string(door);
}

std::vector<ResidentialSpot> ResidentialBlock::Build(std::int64_t block) {
    std::vector<ResidentialSpot> spots;
    spots.reserve(10);
    // The draw order (product, then depth, spot by spot) is what keeps old blocks unchanged.
    engine::SubtractiveRandom random(Seed(block));
    // The scrap lies every 5.8 units from x -12 to 11.2. The draw u only sets the depth: 0.5 gives
    // y -3.85.
    for (int i = 0; i < Pickups; ++i) {
        const int product = random.Next(0, 2);
        const double u = random.NextDouble();
        spots.push_back(
            {ScavengeNodeKind::Pickup,
             i,
             product,
             {5.8f * static_cast<float>(i) - 12.0f, static_cast<float>(-3.45 - 0.8 * u)}});
    }
    // Bins and places take no random draws, so moving them leaves the scrap of every block as it
    // was.
    spots.push_back({ScavengeNodeKind::Bin, FirstBin, 0, {-13.0f, -2.25f}});
    spots.push_back({ScavengeNodeKind::Bin, FirstBin + 1, 0, {13.0f, -2.25f}});
    if (HasPlaces(block)) {
        spots.push_back({ScavengeNodeKind::Shop, 0, 0, {-7.0f, -2.12f}});
        spots.push_back({ScavengeNodeKind::Food, 0, 0, {2.0f, -2.12f}});
        spots.push_back({ScavengeNodeKind::Ojek, 0, 0, {10.0f, -2.45f}});
    }
    return spots;
}

}  // namespace kv

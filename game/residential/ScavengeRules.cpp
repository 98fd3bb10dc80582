/*
 * Decides what the player can reach, whether he can pay for a search, and how entering a house
 * changes the life record. Nothing is kept here: callers pass in positions, spots and the record,
 * and EnterHouse is the one function that alters the record. House doors and loot are looked up
 * separately, each by its own distance test. Doors returned by FindNearbyHouse carry the id that
 * EnterHouse later stores, which is what hides them from the next lookup.
 */
#include "game/residential/ScavengeRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/life/PlayerVitals.h"
#include "game/residential/ResidentialBlock.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

// Half-widths of the ellipse around a spot: a along the street, b in depth.
struct Reach {
    float a;
    float b;
};

Reach ReachOf(ScavengeNodeKind kind) {
    switch (kind) {
        case ScavengeNodeKind::Pickup:
            return {1.25f, 0.5f};
        case ScavengeNodeKind::Bin:
            return {1.5f, 0.55f};
        case ScavengeNodeKind::Ojek:
            return {2.1f, 0.8f};
        case ScavengeNodeKind::Shop:
        case ScavengeNodeKind::Food:
            break;
    }
    return {2.1f, 0.65f};
}

// Every kind other than scrap and bins counts as a place, so a newly added kind would too.
bool IsPlace(ScavengeNodeKind kind) {
    return kind != ScavengeNodeKind::Pickup && kind != ScavengeNodeKind::Bin;
}

constexpr float DoorReach = 1.45f;
constexpr float DoorLineY = -2.55f;
constexpr float DoorDepth = 0.72f;

}  // namespace

// Both offsets are scaled by the reach and tested against a unit circle, whose edge is outside.
// For scrap, 1.0 along and 0.2 deep gives 0.64 + 0.16 = 0.8, in reach; 0.4 deep gives 1.28, out of
// reach.
bool ScavengeRules::InRange(ScavengeNodeKind kind, engine::Vec2 point, float x, float y) {
    const Reach reach = ReachOf(kind);
    const float dx = (x - point.x) / reach.a;
    const float dy = (y - point.y) / reach.b;
    return dx * dx + dy * dy < 1.0f;
}

std::string ScavengeRules::Title(ScavengeNodeKind kind, int product) {
    switch (kind) {
        case ScavengeNodeKind::Pickup: {
            const auto& products = ScrapCatalog::Products();
            if (product < 0 || product >= static_cast<int>(products.size()))
                return {};
            return std::string(products[static_cast<std::size_t>(product)].Name);
        }
        case ScavengeNodeKind::Bin:
            return "Bak sampah";
        case ScavengeNodeKind::Shop:
            return "Warung kelontong";
        case ScavengeNodeKind::Food:
            return "Rumah makan";
        case ScavengeNodeKind::Ojek:
            return "Pangkalan ojek";
    }
    return {};
}

std::optional<HouseDoor> ScavengeRules::FindNearbyHouse(const RentalGameState& record,
                                                        std::int64_t originBlock, engine::Vec2 at,
                                                        bool exhausted) {
    // Doors can be used only from the strip next to the houses, roughly y -3.27 to -1.83.
    if (exhausted || std::fabs(at.y - DoorLineY) > DoorDepth)
        return std::nullopt;
    // The same block formula as ResidentialStreet::CentreFor; the two must agree on where a block
    // begins.
    const auto centre = originBlock + static_cast<std::int64_t>(
                                          std::floor((static_cast<double>(at.x) + 15.0) / 30.0));
    std::optional<HouseDoor> best;
    float bestDistance = DoorReach;
    for (std::int64_t block = centre - 1; block <= centre + 1; ++block) {
        const float origin = ResidentialBlock::OriginX(block, originBlock);
        for (int door = 0; door < ResidentialBlock::Doors; ++door) {
            const float distance =
                std::fabs(at.x - (origin + ResidentialBlock::DoorOffset(block, door)));
            // Starting from DoorReach, the bound shrinks to the best door so far. At x 13 on
            // origin block 0, door 4 at 13.5 is 0.5 away and wins. The id is built only for doors
            // that pass this test.
            if (distance >= bestDistance)
                continue;
            std::string id = ResidentialBlock::HouseId(block, door);
            const auto& entered = record.enteredHouses;
            if (std::find(entered.begin(), entered.end(), id) != entered.end())
                continue;
            best = HouseDoor{block, door, std::move(id)};
            bestDistance = distance;
        }
    }
    return best;
}

// The result indexes the caller's span, so it holds only while that list is unchanged.
int ScavengeRules::FindNearbyLoot(std::span<const ScavengeCandidate> spots, engine::Vec2 at) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const ScavengeCandidate& spot = spots[i];
        const bool place = IsPlace(spot.kind);
        if ((!place && spot.used) || !InRange(spot.kind, spot.point, at.x, at.y))
            continue;
        if (place) {
            // An open place in reach belongs to the place dispatcher, not to the scavenger.
            if (spot.available)
                return -1;
            continue;
        }
        // Plain squared distance ranks the loot in reach; the ellipse only decided what qualifies.
        // On a tie the earlier spot stays.
        const float dx = at.x - spot.point.x;
        const float dy = at.y - spot.point.y;
        const float distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

double ScavengeRules::EnergyCost(ScavengeNodeKind kind) {
    return kind == ScavengeNodeKind::Bin ? 8.0 : 2.0;
}

double ScavengeRules::NutritionCost(ScavengeNodeKind kind) {
    return kind == ScavengeNodeKind::Bin ? 6.0 : 1.5;
}

// Both needs must be covered, and having exactly enough passes. With both multipliers at 1.5, a
// bin takes 12 energy and 9 nutrition.
bool ScavengeRules::CanAfford(const PlayerVitals& vitals, ScavengeNodeKind kind) {
    return vitals.energy >= EnergyCost(kind) * vitals.LossMultiplier() &&
           vitals.hunger >= NutritionCost(kind) * vitals.HungerLossMultiplier();
}

// A zero or negative duration counts as finished, which also avoids the division. Halves round to
// even by default: 1 of 8 seconds is 12.5 and shows 12.
int ScavengeRules::Progress(double elapsed, double duration) {
    if (!(duration > 0.0))
        return 100;
    const double percent = std::nearbyint(elapsed / duration * 100.0);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

// Returns true only when the entry stands; a house already in the record is refused without
// calling save.
bool ScavengeRules::EnterHouse(RentalGameState& record, const HouseDoor& door,
                               std::int64_t originBlock, engine::Vec2 position, bool facingLeft,
                               const RentalGameState::SaveCallback& save) {
    auto& entered = record.enteredHouses;
    if (std::find(entered.begin(), entered.end(), door.id) != entered.end())
        return false;
    // A refused save must leave an earlier return point as it was, not merely cleared.
    const std::vector<std::string> enteredBefore = entered;
    const bool hadReturn = record.hasHouseReturn;
    const std::int64_t blockBefore = record.houseReturnBlock;
    const engine::Vec2 positionBefore = record.houseReturnPosition;
    const bool facingBefore = record.houseReturnFacingLeft;
    // The record is changed before save runs because the callback takes no arguments and can only
    // store what the record then holds.
    entered.push_back(door.id);
    record.hasHouseReturn = true;
    // The position is relative to this origin block, so the two must be stored and restored
    // together.
    record.houseReturnBlock = originBlock;
    record.houseReturnPosition = position;
    record.houseReturnFacingLeft = facingLeft;
    // With no save callback the entry is kept in memory and counts as a success.
    if (!save || save())
        return true;
    entered = enteredBefore;
    record.hasHouseReturn = hadReturn;
    record.houseReturnBlock = blockBefore;
    record.houseReturnPosition = positionBefore;
    record.houseReturnFacingLeft = facingBefore;
    return false;
}

}  // namespace kv

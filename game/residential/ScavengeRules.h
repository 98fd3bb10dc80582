#pragma once
// What the residential street offers the player where he stands, what a search costs, and how
// a house entry is recorded: the decisions of the street, apart from its sprites and buttons.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "game/core/life/RentalGameState.h"
#include "game/residential/ScavengeNodeKind.h"

namespace kv {

class PlayerVitals;

struct ScavengeCandidate {
    ScavengeNodeKind kind = ScavengeNodeKind::Pickup;
    engine::Vec2 point;
    bool used = false;
    bool available = true;  // places: open now
};

struct HouseDoor {
    std::int64_t block = 0;
    int door = 0;
    std::string id;
};

class ScavengeRules {
public:
    static constexpr std::string_view NotEnoughStrength =
        "Energi atau nutrisi tidak cukup. Makan dulu di rumah makan.";
    static constexpr std::string_view EntryNotSaved = "Posisi belum tersimpan. Coba lagi.";

    static bool InRange(ScavengeNodeKind kind, engine::Vec2 point, float x, float y);
    static std::string Title(ScavengeNodeKind kind, int product);

    // The door the player stands before, skipping houses already burgled.
    static std::optional<HouseDoor> FindNearbyHouse(const RentalGameState& record,
                                                    std::int64_t originBlock, engine::Vec2 at,
                                                    bool exhausted);
    // Index of the pickup or bin to offer, or -1; an open place in reach takes precedence.
    static int FindNearbyLoot(std::span<const ScavengeCandidate> spots, engine::Vec2 at);

    // Energy and nutrition a search takes before the body's multipliers.
    static double EnergyCost(ScavengeNodeKind kind);
    static double NutritionCost(ScavengeNodeKind kind);
    static bool CanAfford(const PlayerVitals& vitals, ScavengeNodeKind kind);
    // Whole percent of a search done, never past 100.
    static int Progress(double elapsed, double duration);

    // Records the entry and the way back, and keeps them only when saved.
    static bool EnterHouse(RentalGameState& record, const HouseDoor& door, std::int64_t originBlock,
                           engine::Vec2 position, bool facingLeft,
                           const RentalGameState::SaveCallback& save);
};

}  // namespace kv

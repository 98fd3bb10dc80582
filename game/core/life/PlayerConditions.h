#pragma once
// The body conditions active now, with the texts the profile overlay shows for each.

#include <string>
#include <vector>

namespace kv {

class RentalGameState;

class PlayerCondition {
public:
    PlayerCondition(std::string id, std::string title, std::string impact, std::string remedy)
        : Id(std::move(id)),
          Title(std::move(title)),
          Impact(std::move(impact)),
          Remedy(std::move(remedy)) {}

    std::string Id;
    std::string Title;
    std::string Impact;
    std::string Remedy;

    friend bool operator==(const PlayerCondition&, const PlayerCondition&) = default;
};

class PlayerConditions {
public:
    // In a fixed order: dehydrated, starving, overloaded, fatigued, exhausted. Empty for no
    // record or a dead player.
    static std::vector<PlayerCondition> Read(const RentalGameState* state);
    static std::vector<PlayerCondition> Read(const RentalGameState& state) { return Read(&state); }
};

}  // namespace kv

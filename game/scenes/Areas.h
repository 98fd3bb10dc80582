#pragma once
// Every scene of the game as an area: its facts (the name the player reads, how it is seen,
// where trips set him down, from AreaTable) with what builds it: the street, the places along
// it, the shop windows that serve them and the life windows every played scene carries. Each
// file that registers one of these parts loops over the rows, so an area is added by one row
// here, one in AreaTable and its street.

#include <span>

#include "game/core/life/AreaTable.h"

namespace engine {
class Scene;
}

namespace kv {

struct Area {
    using Build = void (*)(engine::Scene&);

    const char* id;
    // Builds the scene; null: registered by its own file (the outskirts, the menu).
    Build street;
    // Adds the area's places, their marker, dialog and travel map; null: none or its own file.
    Build places;
    // The shop windows join the places' dispatcher.
    bool shops;
    // The profile overlay and the game-over card; `sleep`: the sleep popup with them.
    bool lifeWindows;
    bool sleep;
    // Stands on the outskirts' street: its pictures and the player's models come along.
    bool onStreet;
    // The picture folders its build reads beyond those; all of them decode on workers from the
    // moment the scene is asked for, so that no frame of its build waits for a file.
    std::span<const char* const> pictures;
};

class Areas {
public:
    static std::span<const Area> All();
    // The row of a scene; null for a name that is no area.
    static const Area* Find(std::string_view scene);
};

}  // namespace kv

#pragma once
// The names the player reads for the game's scenes, and the rewrite of the old internal names
// that texts stored by older saves (bag descriptions, travel destinations) may still carry.

#include <string>
#include <string_view>

#include "game/core/life/AreaTable.h"

namespace kv {

class SceneDisplayNames {
public:
    static constexpr const char* Outskirts = AreaTable::Find(areas::Outskirts)->shown.data();
    static constexpr const char* CityCenter = AreaTable::Find(areas::CityCentre)->shown.data();
    static constexpr const char* Residential = AreaTable::Find(areas::Residential)->shown.data();
    static constexpr const char* Metropolitan = AreaTable::Find(areas::Metropolitan)->shown.data();
    static constexpr const char* MainMenu = AreaTable::Find(areas::MainMenu)->shown.data();
    static constexpr const char* Room = AreaTable::Find(areas::Room)->shown.data();

    // The shown name of a scene; a scene without one keeps its own name ("Derode").
    static std::string ForScene(std::string_view scene);
    // Old scene and place names inside a stored text replaced by the shown ones.
    static std::string ReplaceLegacyNames(std::string_view text);
};

}  // namespace kv

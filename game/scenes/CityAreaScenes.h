#pragma once
// The areas a trip reaches besides the outskirts, and the rented room's inside: their builders,
// registered under the scene names by CityAreaScenes.cpp.

#include "game/core/life/AreaTable.h"

namespace engine {
class Scene;
}

namespace kv {

class CityAreaScenes {
public:
    static constexpr const char* RoomScene = areas::Room;

    // The street of the area named as `scene` (the city centre, the residential area,
    // Metropolitan, Derode), without its places.
    static void BuildArea(engine::Scene& scene);
    // The places of that area, its HUD marker, dialog and travel map.
    static void BuildPlaces(engine::Scene& scene);
    static void BuildRoom(engine::Scene& scene);
};

}  // namespace kv

#pragma once
// The areas a trip reaches besides the outskirts, and the rented room's inside: their builders,
// registered under the scene names by CityAreaScenes.cpp.

namespace engine {
class Scene;
}

namespace kv {

class CityAreaScenes {
public:
    static constexpr const char* RoomScene = "KontrakanInterior";

    // The street of the area named as `scene` ("HighwaySilver", "Perumahan",
    // "HighwayUTurnTopDown", "Derode"), without its places.
    static void BuildArea(engine::Scene& scene);
    // The places of that area, its HUD marker, dialog and travel map.
    static void BuildPlaces(engine::Scene& scene);
    static void BuildRoom(engine::Scene& scene);
};

}  // namespace kv

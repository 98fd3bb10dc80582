#pragma once
// The places of an area's street, built from a table: each shop front with a keeper at its
// door becomes a place with its hours, its open and closed look and a keeper who moves while
// he works. The HUD gains the "Bicara: " marker, the place dialog, the travel map (the
// motorbike-taxi base opens it) and the map button that opens it from anywhere in the area.
// Places whose own window comes later answer through the place dialog.

#include <span>

#include "game/player/places/KeeperActivityAnimation.h"

namespace engine {
class Scene;
}

namespace kv {

struct AreaPlace {
    const char* front;   // the front's object under `row`
    const char* closed;  // its closed look (an art path), or null
    const char* id;
    const char* name;
    const char* keeper;
    const char* greeting;
    const char* services;
    KeeperActivity activity;
    bool ojek;
};

class AreaPlaces {
public:
    static constexpr const char* MapButton = "Map Button";

    // `row`: the object holding the fronts ("Buildings" in the outskirts).
    static void Build(engine::Scene& scene, const char* row, std::span<const AreaPlace> places);
};

}  // namespace kv

#include "game/scenes/Areas.h"

#include "game/scenes/CityAreaScenes.h"

namespace kv {
namespace {

using City = CityAreaScenes;

constexpr Area kAreas[] = {
    {areas::Outskirts, nullptr, nullptr, true, true, true},
    {areas::CityCentre, City::BuildArea, City::BuildPlaces, true, true, true},
    {areas::Residential, City::BuildArea, City::BuildPlaces, true, true, true},
    {areas::Metropolitan, City::BuildArea, City::BuildPlaces, false, true, true},
    {areas::Derode, City::BuildArea, City::BuildPlaces, true, true, true},
    // The room has the overlay and the card too, and installs its own sleep popup (without the
    // street's sleep button).
    {areas::Room, City::BuildRoom, nullptr, false, true, false},
};

}  // namespace

std::span<const Area> Areas::All() {
    return kAreas;
}

const Area* Areas::Find(std::string_view scene) {
    for (const Area& area : kAreas) {
        if (scene == area.id)
            return &area;
    }
    return nullptr;
}

}  // namespace kv

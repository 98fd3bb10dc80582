#include "game/scenes/Areas.h"

#include "game/scenes/CityAreaScenes.h"

namespace kv {
namespace {

using City = CityAreaScenes;

constexpr const char* kResidentialPictures[] = {"world/residential", "ScrapIcons"};
constexpr const char* kDerodePictures[] = {"world/derode"};
// The road seen from above has no street and no 3D player: the HUD's pictures and its own.
constexpr const char* kMetropolitanPictures[] = {"Icons",  "ui/hud",    "ui/Sprites",
                                                 "ui/bag", "ui/travel", "world/uturn"};

constexpr Area kAreas[] = {
    {areas::Outskirts, nullptr, nullptr, true, true, true, true, {}},
    {areas::CityCentre, City::BuildArea, City::BuildPlaces, true, true, true, true, {}},
    {areas::Residential, City::BuildArea, City::BuildPlaces, true, true, true, true,
     kResidentialPictures},
    {areas::Metropolitan, City::BuildArea, City::BuildPlaces, false, true, true, false,
     kMetropolitanPictures},
    {areas::Derode, City::BuildArea, City::BuildPlaces, true, true, true, true, kDerodePictures},
    // The room has the overlay and the card too, and installs its own sleep popup (without the
    // street's sleep button).
    {areas::Room, City::BuildRoom, nullptr, false, true, false, true, {}},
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

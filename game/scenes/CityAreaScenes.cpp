// The other areas a trip reaches. Each but Metropolitan (the U-turn road seen from above,
// UTurnScene) is the street of the outskirts' make (the road strip, the sky and the far town,
// lamps and poles, the HUD, the clock and the area's name, the player and the life controller
// that takes the record handed over by the trip) with its own row of buildings and the places
// that stand there; Derode's row has no end (DerodeScene).
// The rented room's inside is a scene of its own, walkable, with its bed and its door back
// out to the outskirts.

#include <array>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/player/places/PlaceKeepers.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/scenes/AreaPlaces.h"
#include "game/scenes/Areas.h"
#include "game/scenes/CityAreaScenes.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/PerumahanStreet.h"
#include "game/scenes/RoomInterior.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/derode/DerodeScene.h"
#include "game/scenes/street/OutskirtsStreet.h"
#include "game/scenes/uturn/UTurnScene.h"

namespace kv {
namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::SpriteRenderer;
using engine::Vec2;

constexpr const char* kRow = "Area Buildings";
constexpr float kPavementTop = -1.52f;

struct Building {
    const char* name;
    const char* picture;  // an art path
    float x;
    const char* keeper;  // under world/keepers, or null
    float keeperX;
};

void BuildRow(std::span<const Building> buildings) {
    GameObject& row = GameObject::Create(kRow);
    for (const Building& b : buildings) {
        GameObject& front = GameObject::Create(b.name, &row);
        front.transform().SetPosition({b.x, kPavementTop, 0});
        auto& sprite = front.AddComponent<SpriteRenderer>();
        sprite.SetSprite(OutskirtsStreet::Picture(b.picture, {0.5f, 0.0f}, 100.0f));
        sprite.SetSortingLayer(OutskirtsStreet::Buildings);
        if (b.keeper == nullptr)
            continue;
        GameObject& keeper = GameObject::Create("Keeper", &front);
        keeper.transform().SetPosition({b.x + b.keeperX, kPavementTop - 0.06f, 0});
        auto& person = keeper.AddComponent<SpriteRenderer>();
        person.SetSprite(OutskirtsStreet::Picture(std::string("world/keepers/") + b.keeper,
                                                  {0.5f, 0.0f}, 200.0f));
        person.SetSortingLayer(OutskirtsStreet::Buildings);
        person.SetSortingOrder(10);
    }
}

void NameTheArea(engine::Scene& scene) {
    const std::string area =
        std::string(GamePlay::HudObject) + "/Safe Area/Player Status/Area Name";
    if (GameObject* label = scene.Find(area)) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = SceneDisplayNames::ForScene(scene.name());
    }
}

// The outskirts' street without its own buildings; the area's row takes their place. The
// street comes in build steps, and what the area changes of it follows them.
void BuildStreet(engine::Scene& scene, std::span<const Building> buildings) {
    GamePlay::Build(scene);
    engine::SceneManager::Get().BuildLater([buildings](engine::Scene& built) {
        if (GameObject* fronts = built.Find("Buildings"))
            fronts->SetActive(false);
        // The outskirts' trees and garden fences stand where its own houses are.
        if (GameObject* props = built.Find("Street Furniture")) {
            engine::Transform& t = props->transform();
            for (std::size_t i = 0; i < t.childCount(); ++i) {
                const std::string& name = t.GetChild(i)->gameObject().name();
                if (name == "Fence" || name == "Tree")
                    t.GetChild(i)->gameObject().SetActive(false);
            }
        }
        BuildRow(buildings);
        NameTheArea(built);
    });
}

// ---- Pusat Kota: offices, a hotel and a mall, and the two stalls the silver men live by

constexpr Building kCityCentre[] = {
    {"Kantor", "world/areas/Tower0", -10.0f, nullptr, 0},
    {"Warteg Pusat Kota", "world/areas/WartegHighwayOpen", -1.6f, "WartegCook", -0.9f},
    {"Toko Pusat Kota", "world/areas/KelontongHighwayOpen", 5.6f, "KioskKeeper", 0.6f},
    {"Hotel", "world/areas/Tower1", 12.6f, nullptr, 0},
    {"Mall", "world/areas/Mall", 20.6f, nullptr, 0},
    {"Kantor 2", "world/areas/Tower0", 28.1f, nullptr, 0},
    {"Hotel 2", "world/areas/Tower1", 34.6f, nullptr, 0},
    {"Kantor 3", "world/areas/Tower0", 41.6f, nullptr, 0},
    {"Mall 2", "world/areas/Mall", 48.4f, nullptr, 0},
    {"Hotel 3", "world/areas/Tower1", 55.6f, nullptr, 0},
    {"Kantor 4", "world/areas/Tower0", 62.0f, nullptr, 0},
    {"Kantor 5", "world/areas/Tower1", 68.8f, nullptr, 0},
    {"Kantor 6", "world/areas/Tower0", 75.6f, nullptr, 0},
};

constexpr std::array<AreaPlace, 2> kCityCentrePlaces = {{
    {"Warteg Pusat Kota", "world/areas/WartegHighwayClosed", "WartegHighway", "Warteg Pusat Kota",
     PlaceKeepers::Name("WartegHighway"), "Makan dulu, Mas. Panas-panas di jalan bikin lapar.",
     "Makan di tempat", KeeperActivity::Cooking, false},
    {"Toko Pusat Kota", "world/areas/KelontongHighwayClosed", "KelontongHighway", "Toko Pusat Kota",
     PlaceKeepers::Name("KelontongHighway"), "Air dingin, rokok, cat silver juga ada.",
     "Belanja kebutuhan harian", KeeperActivity::Grocery, false},
}};

// ---- Perumahan Kota: an endless street of seeded blocks (PerumahanStreet); its kiosk,
// eatery and taxi stand come with the blocks, so it has no row of its own.

// ---- Metropolitan: the U-turn road seen from above (UTurnScene); only its travel map comes
// from here.

// What stands along each area's street.
struct Street {
    const char* scene;
    std::span<const Building> buildings;
    std::span<const AreaPlace> places;
};

constexpr Street kStreets[] = {
    {areas::CityCentre, kCityCentre, kCityCentrePlaces},
    {areas::Residential, {}, {}},
    {areas::Metropolitan, {}, {}},
    // Derode is a street without end: its storefronts ride with its segments.
    {areas::Derode, {}, {}},
};

const Street* StreetOf(const engine::Scene& scene) {
    for (const Street& street : kStreets) {
        if (scene.name() == street.scene)
            return &street;
    }
    return nullptr;
}

// The areas this file builds, as the area catalogue lists them.
struct Registration {
    Registration() {
        for (const Area& area : Areas::All()) {
            if (area.street != nullptr)
                SceneRegistry::Add(area.id, area.street);
            if (area.places != nullptr)
                SceneRegistry::AddPart(area.id, "Street Places", area.places);
        }
    }
};

const Registration kRegistration;

}  // namespace

void CityAreaScenes::BuildArea(engine::Scene& scene) {
    if (scene.name() == areas::Metropolitan) {
        UTurnScene::Build(scene);
        return;
    }
    if (const Street* street = StreetOf(scene))
        BuildStreet(scene, street->buildings);
    if (scene.name() == areas::Derode)
        DerodeScene::Build(scene);
    if (scene.name() == areas::Residential)
        PerumahanStreet::Build(scene);
}

void CityAreaScenes::BuildPlaces(engine::Scene& scene) {
    if (const Street* street = StreetOf(scene))
        AreaPlaces::Build(scene, kRow, street->places);
}

namespace {

// ---- the rented room's inside

constexpr float kRoomCentre = -8.4f;

}  // namespace

void CityAreaScenes::BuildRoom(engine::Scene& scene) {
    GamePlay::Build(scene);
    // After the street's build steps, which make what the room hides.
    engine::SceneManager::Get().BuildLater([](engine::Scene& built) {
        // Nothing of the street shows through the room.
        for (const char* outside : {"Buildings", "Street Furniture", "Road", "Gutter", "Kerb",
                                    "Pavement", "Clouds", "Distant Town"}) {
            if (GameObject* found = built.Find(outside))
                found->SetActive(false);
        }
        GameObject& room = GameObject::Create("Room");
        room.transform().SetPosition({kRoomCentre, -5.4f, 0});
        room.transform().SetLocalScale({1.1f, 1.1f, 1});
        auto& picture = room.AddComponent<SpriteRenderer>();
        picture.SetSprite(
            OutskirtsStreet::Picture("world/areas/KontrakanRoom", {0.5f, 0.0f}, 100.0f));
        picture.SetSortingLayer(OutskirtsStreet::Buildings);
        if (GameObject* road = built.Find(OutskirtsStreet::RoadObject)) {
            if (auto* bounds = road->GetComponent<RoadBounds2D>())
                bounds->Configure({kRoomCentre - 6.0f, -3.85f, 12.0f, 1.25f},
                                  {kRoomCentre - 8.0f, kRoomCentre + 8.0f});
        }
        NameTheArea(built);
        RoomInterior::Build(built);
    });
}

}  // namespace kv

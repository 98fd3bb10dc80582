// Bu Ratna and the rented room on the outskirts street: the conversation panel every talk of
// the street uses, her place at her house (the dispatcher's "Kontrakan"), her figure that comes
// and goes with the rent record, the boards on the room's door while it is locked, and the
// room door's pop-up.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/places/KeeperActivityAnimation.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/places/PlaceKeepers.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/door/RentalHomeUI.h"
#include "game/room/landlady/LandladyPlaceWindow.h"
#include "game/room/landlady/RentalStateView.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

constexpr const char* kHouse = "Buildings/Rumah Bu Ratna";
constexpr const char* kRoom = "Buildings/Kontrakan";
// The door of Blok C No. 12, the middle one of the row, from the row's centre.
constexpr float kDoorOffset = -0.35f;
constexpr float kDoorSill = 0.30f;

engine::GameObject* AddLockedDoor(engine::Scene& scene) {
    engine::GameObject* room = scene.Find(kRoom);
    if (room == nullptr)
        return nullptr;
    const engine::Vec3 front = room->transform().position();
    engine::GameObject& boards = engine::GameObject::Create("Locked Door", room);
    boards.transform().SetPosition({front.x + kDoorOffset, front.y + kDoorSill - 0.05f, front.z});
    auto& renderer = boards.AddComponent<engine::SpriteRenderer>();
    engine::SpritePtr picture =
        engine::Resources::Load<engine::Sprite>("world/street/KontrakanLocked");
    if (picture)
        picture = engine::Sprite::Create(picture->GetTexture(), picture->TextureRect(),
                                         {0.5f, 0.0f}, 100.0f);
    renderer.SetSprite(picture);
    if (const auto* wall = room->GetComponent<engine::SpriteRenderer>()) {
        renderer.SetSortingLayer(wall->sortingLayer());
        renderer.SetSortingOrder(wall->sortingOrder() + 5);
    }
    return &boards;
}

LocationPoint2D* AddLandladyPlace(engine::Scene& scene, engine::GameObject*& figure) {
    engine::GameObject* house = scene.Find(kHouse);
    std::string keeper = kHouse;  // appended in place: g++ 12 misreads `a + b` as an overflow
    keeper += "/Keeper";
    figure = house != nullptr ? scene.Find(keeper) : nullptr;
    if (house == nullptr || figure == nullptr)
        return nullptr;
    engine::GameObject& anchor = engine::GameObject::Create("Marker Anchor", house);
    const engine::Vec3 at = figure->transform().position();
    anchor.transform().SetPosition({at.x, at.y + 2.25f, at.z});
    auto& point = house->AddComponent<LocationPoint2D>();
    point.Configure(LandladyPlaceWindow::PlaceId, "Rumah Bu Ratna",
                    PlaceKeepers::Name(LandladyPlaceWindow::PlaceId), "", "", &figure->transform(),
                    &anchor.transform());
    // She stands at her door, up on the pavement: reached from anywhere across the road.
    point.verticalInteractionRadius = 2.2f;
    figure->AddComponent<KeeperActivityAnimation>().Configure(KeeperActivity::Landlady);
    return &point;
}

void BuildRentalPlaces(engine::Scene& scene) {
    engine::GameObject& host = engine::GameObject::Create("Rental Dialogue");
    RentalDialogueUI& panel = RentalDialogueUI::Install(host);

    engine::GameObject* figure = nullptr;
    LocationPoint2D* place = AddLandladyPlace(scene, figure);
    if (place != nullptr) {
        auto& window = host.AddComponent<LandladyPlaceWindow>();
        window.Configure(&panel);
        for (LocationInteraction2D* places : scene.FindObjectsOfType<LocationInteraction2D>(true))
            places->AddWindow(&window, &window);
    }
    engine::GameObject* boards = AddLockedDoor(scene);
    engine::GameObject& view = engine::GameObject::Create("Rental State View");
    view.AddComponent<RentalStateView>().Configure(figure, boards, place, &panel);

    if (engine::GameObject* room = scene.Find(kRoom)) {
        const engine::Vec3 front = room->transform().position();
        RentalHomeUI::Install(host, {front.x + kDoorOffset, front.y + kDoorSill, front.z}, &panel);
    }
}

const ScenePartRegistrar kRental(GamePlay::SceneName, "Street Places: rental", BuildRentalPlaces);

}  // namespace
}  // namespace kv

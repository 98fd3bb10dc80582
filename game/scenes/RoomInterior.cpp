#include "game/scenes/RoomInterior.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/scenes/street/OutskirtsStreet.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;

// World points, matched to the room picture: the mattress in the middle of the floor, the door
// on the left wall, where he comes in, the wall socket under the poster and the gas stove in the
// right-hand corner.
constexpr engine::Vec3 kBed{-8.9f, -2.9f, 0};
constexpr engine::Vec3 kDoor{-14.0f, -3.1f, 0};
constexpr engine::Vec3 kSocket{-5.1f, -2.9f, 0};
constexpr engine::Vec3 kStove{-3.0f, -2.9f, 0};
// Where their pictures stand against the wall (bottom centre).
constexpr engine::Vec3 kStoveCorner{-3.1f, -2.62f, 0};
constexpr engine::Vec3 kSocketPlate{-5.1f, -1.75f, 0};
// The controller's own origin: the stored bikes stand on the floor below it.
constexpr engine::Vec3 kFloorCentre{-8.4f, 0, 0};
constexpr engine::Color kCaptionInk{0.23f, 0.115f, 0.05f, 1.0f};

engine::GameObject& Point(const char* name, engine::GameObject& parent, engine::Vec3 at) {
    engine::GameObject& point = engine::GameObject::Create(name, &parent);
    point.transform().SetPosition(at);
    return point;
}

engine::GameObject& Furniture(const char* name, const char* art, engine::Vec3 at, float scale,
                              engine::Vec2 pivot) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale({scale, scale, 1});
    auto& picture = go.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(OutskirtsStreet::Picture(art, pivot, 100.0f));
    picture.SetSortingLayer(OutskirtsStreet::Buildings);
    picture.SetSortingOrder(5);
    return go;
}

void BuildStations(engine::Scene& scene) {
    Furniture("Stove Corner", "world/room/StoveCorner", kStoveCorner, 0.9f, {0.5f, 0.0f});
    Furniture("Wall Socket", "world/room/WallSocket", kSocketPlate, 0.55f, {0.5f, 0.5f});
    engine::GameObject& controller = engine::GameObject::Create("Kontrakan Interior");
    controller.transform().SetPosition(kFloorCentre);
    auto& room = controller.AddComponent<KontrakanInterior>();

    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    engine::RectTransform& safe = Kit::Screen("Room UI", 15);
    engine::Button& button =
        Kit::TextButton("Action", safe, "", {0, 0}, {200, 76}, corners, Kit::PrimaryColor, {}, 32);
    auto& rect = *button.gameObject().GetComponent<engine::RectTransform>();
    auto* caption = button.gameObject().FindChild("Label")->GetComponent<engine::Text>();
    // Dark on the warm orange: it must read over the bright room at a glance.
    caption->color = kCaptionInk;
    engine::Image& box = Kit::Card("Notice", safe, {0, 300}, {760, 84}, corners);
    engine::Text& notice =
        Kit::Label("Text", box.gameObject(), "", 30, Kit::Ink, {0, 0}, {720, 72});

    room.Configure(
        scene.FindFirstObjectOfType<engine::WorldCamera>(true),
        LifeGameSession::FindInScene(&scene), scene.FindFirstObjectOfType<PlayerLocomotion2D>(true),
        scene.FindFirstObjectOfType<PlayerSleepUI>(true), &Point("Bed", controller, kBed),
        &Point("Door", controller, kDoor), &rect, caption, &notice);
    room.noticeBox = &box.gameObject();
    room.stove = &Point("Stove", controller, kStove);
    room.socket = &Point("Socket", controller, kSocket);
    room.kitchenArea = safe.parentRect();
    // Flames up the stove corner and along the wall behind it.
    for (const engine::Vec3 at : {engine::Vec3{-3.6f, -2.7f, 0}, engine::Vec3{-2.5f, -2.65f, 0},
                                  engine::Vec3{-4.5f, -2.75f, 0}, engine::Vec3{-3.0f, -1.2f, 0}}) {
        engine::GameObject& fire =
            Furniture("Room Fire", "world/room/RoomFire", at, 1.0f, {0.5f, 0.0f});
        fire.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(40);
        room.roomFireEffects.push_back(&fire);
    }
}

}  // namespace

void RoomInterior::Build(engine::Scene& scene) {
    // The popup first: the controller takes it as its bed's.
    if (auto* session = scene.FindFirstObjectOfType<LifeGameSession>(true))
        PlayerSleepUI::Install(session->gameObject());
    // Bu Ratna's warnings and her son speak through the room's own conversation panel.
    if (RentalDialogueUI::FindInScene(&scene) == nullptr)
        RentalDialogueUI::Install(engine::GameObject::Create("Rental Dialogue"));
    BuildStations(scene);
}

}  // namespace kv

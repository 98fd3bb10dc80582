// The bathing place of the rented rooms: a tiled shed with a water tank on its roof, standing
// in the gap between the row of rooms and Bu Ratna's house, where the tenants bathe. Its place
// ("TempatMandi") opens the bath panel on the HUD.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/bath/BathPanel.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

constexpr const char* kRow = "Buildings";
constexpr const char* kPicture = "world/street/TempatMandi";
// At the rooms' right end, in front of the gap before the landlady's house.
constexpr float kShedX = -5.2f;
constexpr float kPavementTop = -1.52f;

engine::SpritePtr ShedPicture() {
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return nullptr;
    engine::SpritePtr loaded = engine::LoadSprite(kPicture);
    if (!loaded)
        return nullptr;
    const float drawnWidth = loaded->WorldSize().x * loaded->PixelsPerUnit();
    const float density = loaded->TextureRect().width / drawnWidth * 100.0f;
    return engine::Sprite::Create(loaded->GetTexture(), loaded->TextureRect(), {0.5f, 0.0f},
                                  density, {}, kPicture);
}

void BuildBathPlace(engine::Scene& scene) {
    engine::GameObject* row = scene.Find(kRow);
    std::string safePath(GamePlay::HudObject);
    safePath += "/Safe Area";
    engine::GameObject* safeObject = scene.Find(safePath);
    if (row == nullptr || safeObject == nullptr)
        return;
    engine::GameObject& shed = engine::GameObject::Create("Tempat Mandi", row);
    shed.transform().SetPosition({kShedX, kPavementTop - 0.04f, 0});
    auto& picture = shed.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(ShedPicture());
    std::string roomsPath(kRow);
    roomsPath += "/Kontrakan";
    if (engine::GameObject* rooms = scene.Find(roomsPath)) {
        if (const auto* wall = rooms->GetComponent<engine::SpriteRenderer>()) {
            picture.SetSortingLayer(wall->sortingLayer());
            picture.SetSortingOrder(wall->sortingOrder() + 3);
        }
    }
    // Nobody keeps it: its door stands for the keeper, and the marker floats over the roof.
    engine::GameObject& door = engine::GameObject::Create("Door", &shed);
    door.transform().SetLocalPosition({0, 0, 0});
    engine::GameObject& anchor = engine::GameObject::Create("Marker Anchor", &shed);
    anchor.transform().SetLocalPosition({0, 3.9f, 0});
    auto& point = shed.AddComponent<LocationPoint2D>();
    point.Configure(LocationInteraction2D::BathId, "Tempat Mandi", "", "", "", &door.transform(),
                    &anchor.transform());
    point.interactionRadius = 1.1f;
    point.verticalInteractionRadius = 2.2f;

    auto& panel = shed.AddComponent<BathPanel>();
    panel.Configure(LifeGameSession::FindInScene(&scene),
                    safeObject->GetComponent<engine::RectTransform>());
    for (LocationInteraction2D* places : scene.FindObjectsOfType<LocationInteraction2D>(true)) {
        places->AddWindow(&panel, &panel);
    }
}

const ScenePartRegistrar kBath(GamePlay::SceneName, "Street Places: bath", BuildBathPlace);

}  // namespace
}  // namespace kv

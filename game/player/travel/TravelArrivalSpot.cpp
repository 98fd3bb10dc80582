#include "game/player/travel/TravelArrivalSpot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"

namespace kv {

namespace {

constexpr float kFeet = -2.92f;

}  // namespace

std::optional<engine::Vec2> TravelArrivalSpot::For(std::string_view scene, TravelLoadingKind kind) {
    if (scene == "GamePlay")
        return kind == TravelLoadingKind::RentalRoom ? engine::Vec2{-10.0f, kFeet}
                                                     : engine::Vec2{39.4f, kFeet};
    if (scene == "KontrakanInterior")
        return engine::Vec2{-13.6f, -3.3f};
    if (scene == "HighwaySilver")
        return engine::Vec2{0.6f, kFeet};
    if (scene == "Perumahan")
        return engine::Vec2{21.0f, kFeet};
    if (scene == "HighwayUTurnTopDown")
        return engine::Vec2{3.6f, kFeet};
    if (scene == "Derode")
        return engine::Vec2{-12.0f, kFeet};
    return std::nullopt;
}

void TravelArrivalSpot::Place(LifeGameSession& session, TravelLoadingKind kind) {
    const engine::Scene* scene = session.gameObject().scene();
    if (scene == nullptr)
        return;
    const std::optional<engine::Vec2> spot = For(scene->name(), kind);
    PlayerLocomotion2D* player = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
    if (!spot || player == nullptr)
        return;
    engine::Vec2 at = *spot;
    if (const RoadBounds2D* road = player->Road())
        at = road->Clamp(at);
    if (engine::Rigidbody2D* body = player->Body())
        body->SetPosition(at);
    const engine::Vec3 p = player->transform().position();
    player->transform().SetPosition({at.x, at.y, p.z});
    RentalGameState& state = session.State();
    state.hasPlayerPosition = true;
    state.playerX = at.x;
    state.playerY = at.y;
    if (engine::WorldCamera* camera = engine::WorldCamera::Main()) {
        if (auto* follow = camera->GetComponent<RoadCameraFollow2D>())
            follow->SnapToTarget();
    }
}

}  // namespace kv

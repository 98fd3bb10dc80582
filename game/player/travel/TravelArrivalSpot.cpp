/*
 * Works out the point where a trip ends and moves the player there. For picks the point from the
 * scene name and the way of travel; Place looks it up for the session's own scene, moves whichever
 * kind of player that scene has, and writes the final position into the session's record.
 */
#include "game/player/travel/TravelArrivalSpot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"

namespace kv {

namespace {

// Back from the room, he steps out of its door on the outskirts street.
constexpr engine::Vec2 kRoomDoor{-10.0f, AreaTable::Feet};

void Remember(LifeGameSession& session, engine::Vec2 at) {
    RentalGameState& state = session.State();
    state.hasPlayerPosition = true;
    state.playerX = at.x;
    state.playerY = at.y;
}

}  // namespace

std::optional<engine::Vec2> TravelArrivalSpot::For(std::string_view scene, TravelLoadingKind kind) {
    // Tested before the table because RentalRoom covers both directions: leaving the room gives
    // the door at x -10, while entering it falls through to the room's own arrival point, if the
    // table has one.
    if (scene == areas::Outskirts && kind == TravelLoadingKind::RentalRoom)
        return kRoomDoor;
    const AreaFact* area = AreaTable::Find(scene);
    if (area == nullptr)
        return std::nullopt;
    return area->arrival;
}

void TravelArrivalSpot::Place(LifeGameSession& session, TravelLoadingKind kind) {
    const engine::Scene* scene = session.gameObject().scene();
    if (scene == nullptr)
        return;
    const std::optional<engine::Vec2> spot = For(scene->name(), kind);
    if (!spot)
        return;
    PlayerLocomotion2D* player = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
    if (player == nullptr) {
        // Seen from above: that player moves the spot off the lanes himself.
        if (PlayerControlLock* other = PlayerControlLock::Find(scene)) {
            other->PlaceAt(*spot);
            // The record takes the position that player ended up at, since he may have shifted the
            // requested spot.
            Remember(session, other->StandingPosition());
        }
        return;
    }
    engine::Vec2 at = *spot;
    if (const RoadBounds2D* road = player->Road())
        at = road->Clamp(at);
    // Body and transform are both moved, so physics and picture agree at once; z is kept.
    if (engine::Rigidbody2D* body = player->Body())
        body->SetPosition(at);
    const engine::Vec3 p = player->transform().position();
    player->transform().SetPosition({at.x, at.y, p.z});
    Remember(session, at);
    if (engine::WorldCamera* camera = engine::WorldCamera::Main()) {
        if (auto* follow = camera->GetComponent<RoadCameraFollow2D>())
            follow->SnapToTarget();
    }
}

}  // namespace kv

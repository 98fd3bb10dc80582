/*
 * Carries the traffic model's vehicles onto the screen and the player's state into the model. Tick
 * fills a Frame from the session, the player and the main camera, adds the stopped bikes, steps
 * the model and then draws the result. Draw maps vehicle i to sprite slot i, so slotPicture_ and
 * slotX_ remember who held a slot and FitWheels rebuilds the wheels when the holder changes.
 * Constrain asks the same model, so the player is held back by the vehicles that were drawn.
 */
#include "game/scenes/derode/DerodeTraffic.h"

#include "game/scenes/derode/HighwayWheelVisuals.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/motorbike_work/OjolOrder.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {
namespace {

using engine::Vec2;

RoadBox BoxOf(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

// A null picture gets width 0 instead of being skipped, so that index i in the widths still means
// index i in the pictures.
std::vector<float> DerodeTraffic::WidthsOf(const std::vector<engine::SpritePtr>& pictures) {
    std::vector<float> widths;
    widths.reserve(pictures.size());
    for (const engine::SpritePtr& picture : pictures)
        widths.push_back(picture != nullptr ? picture->WorldSize().x : 0.0f);
    return widths;
}

// The list argument is moved into pictures_, and the model's widths are then read from that
// member. This relies on pictures_ being declared before model_, since members are initialised in
// declaration order. The road pointer is captured once here; without a road the scale is 1 at any
// y.
DerodeTraffic::DerodeTraffic(engine::GameObject& parent, PlayerLocomotion2D& player,
                             LifeGameSession& session, const DerodeObstaclePattern& obstacles,
                             std::vector<engine::SpritePtr> pictures)
    : player_(&player),
      session_(&session),
      pictures_(std::move(pictures)),
      model_(
          obstacles, engine::SharedRandom(),
          [road = player.Road()](float y) {
              return road != nullptr ? road->CharacterScaleAt(y) : 1.0f;
          },
          WidthsOf(pictures_)) {
    // Picture numbers serve as indices, so -1 matches none of them and the first vehicle in a slot
    // gets its wheels built.
    slotPicture_.fill(-1);
    for (std::size_t i = 0; i < visuals_.size(); ++i) {
        engine::GameObject& go = engine::GameObject::Create("Derode Traffic Mobil", &parent);
        visuals_[i] = &go.AddComponent<engine::SpriteRenderer>();
        go.SetActive(false);
    }
}

// Defined here because destroying the wheel pointers needs the complete HighwayWheelVisuals type,
// which the header merely forward-declares.
DerodeTraffic::~DerodeTraffic() = default;

// The footprint is relative to the body, so it is moved by the body's position. Without a body it
// stays around the origin.
RoadBox DerodeTraffic::PlayerBox() const {
    const Vec2 at = player_->Body() != nullptr ? player_->Body()->position() : Vec2{};
    return BoxOf(player_->DerodeTrafficFootprint()).Moved(at);
}

bool DerodeTraffic::Frozen() const {
    // Behind an open window or a conversation the street stands still; it runs on while he
    // sleeps on the street or lies crashed.
    return player_->IsDead() || player_->IsCaught() || TravelLoadingPanel::IsBusy() ||
           (player_->InteractionLocked() && !player_->IsMotorOverturned() &&
            !session_->SleepInProgress());
}

// Refills the fixed array from the start. Boxes beyond its capacity are dropped, and the
// overturned player goes in first so that his box has a place.
void DerodeTraffic::CollectStoppedMotors(const RoadBox& playerBox) {
    stoppedCount_ = 0;
    const auto add = [this](const RoadBox& box) {
        if (stoppedCount_ < stopped_.size())
            stopped_[stoppedCount_++] = box;
    };
    const bool overturned = player_->IsMotorOverturned();
    if (overturned)
        add(playerBox);
    const RentalGameState& life = session_->State();
    const ShowroomAccount& showroom = life.showroom;
    // A model without a parked picture adds no obstacle. The box takes the picture's centre offset
    // and half width: bounds from x = -0.5 with width 2 give 0.5 and 1.
    const auto addParked = [&](ShowroomMotor model, Vec2 position, bool facingLeft) {
        const engine::SpritePtr picture = player_->ParkedMotorSprite(model, false);
        if (picture == nullptr)
            return;
        const engine::Rect bounds = picture->LocalBounds();
        const float scale =
            player_->Road() != nullptr ? player_->Road()->CharacterScaleAt(position.y) : 1.0f;
        add(DerodeTrafficModel::ParkedMotorBox(position, facingLeft, bounds.x + bounds.width / 2.0f,
                                               bounds.width / 2.0f, scale));
    };
    // While the bike lies overturned, the player's own box already stands for it, so the parked
    // position is not added as well.
    if (showroom.ParkedMotorScene() == OjolOrder::DerodeScene && !overturned &&
        showroom.lastPurchase > 0)
        addParked(showroom.LastMotor(), showroom.ParkedMotorPosition(),
                  showroom.ParkedMotorFacingLeft());
    for (std::int32_t i = 0; i < showroom.RoadsideMotorCount(); ++i) {
        const ShowroomAccount::RoadsideMotor& bike =
            showroom.roadsideMotors[static_cast<std::size_t>(i)];
        if (bike.scene == OjolOrder::DerodeScene)
            addParked(bike.model, bike.position, bike.facingLeft);
    }
}

void DerodeTraffic::Tick(float seconds) {
    const RentalGameState& life = session_->State();
    DerodeTrafficModel::Frame frame;
    frame.seconds = seconds;
    frame.hour = life.Now().Hour();
    frame.gameSeconds = life.gameSeconds;
    frame.frozen = Frozen();
    frame.hasPassenger =
        life.ojolOrder.Scene() == OjolOrder::DerodeScene && life.ojolOrder.HasPassenger();
    frame.playerOverturned = player_->IsMotorOverturned();
    frame.motorSpeed = player_->MotorSpeed();
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    frame.hasCamera = camera != nullptr && camera->orthographic;
    if (frame.hasCamera) {
        // Half the visible width is the orthographic half height times the aspect: size 5 at
        // aspect 2 shows 10 units to either side.
        frame.cameraX = camera->transform().position().x;
        frame.cameraHalfWidth = camera->orthographicSize * camera->aspect();
    }
    frame.playerBox = PlayerBox();
    CollectStoppedMotors(frame.playerBox);
    // The span points into stopped_ without copying, so it must be made after the collecting and
    // holds until the next refill.
    frame.stoppedMotors = std::span<const RoadBox>(stopped_.data(), stoppedCount_);
    model_.Tick(frame);
    Draw();
}

void DerodeTraffic::Draw() {
    const std::vector<DerodeTrafficModel::Vehicle>& vehicles = model_.Vehicles();
    const engine::SpriteRenderer* look = player_->Visual();
    const float z = player_->transform().position().z;
    for (std::size_t i = 0; i < visuals_.size(); ++i) {
        engine::SpriteRenderer& visual = *visuals_[i];
        if (i >= vehicles.size()) {
            visual.gameObject().SetActive(false);
            // An emptied slot gives up its wheels and forgets its picture, so the next vehicle
            // there is fitted afresh even if it looks the same.
            if (wheels_[i] != nullptr)
                wheels_[i]->Dispose();
            wheels_[i].reset();
            slotPicture_[i] = -1;
            continue;
        }
        const DerodeTrafficModel::Vehicle& v = vehicles[i];
        visual.gameObject().SetActive(true);
        const char* name = v.Motorcycle() ? "Derode Traffic Motor" : "Derode Traffic Mobil";
        if (visual.gameObject().name() != name)
            visual.gameObject().SetName(name);
        visual.SetSprite(pictures_[static_cast<std::size_t>(v.Picture)]);
        if (look != nullptr) {
            visual.SetSharedMaterial(look->sharedMaterial());
            visual.SetSortingLayer(look->sortingLayer());
        }
        visual.SetSortingOrder(RoadBounds2D::SortingOrderAt(v.Y));
        visual.transform().SetPosition({v.X, v.Y, z});
        // The pictures face left; the traffic drives right.
        const float s = v.PerspectiveScale * v.BaseScale;
        visual.transform().SetLocalScale({-s, s, 1});
        // Wheels are fitted after the sprite, position and scale are set, then refreshed with the
        // sorting order just given to the body.
        FitWheels(i, v);
        if (wheels_[i] != nullptr)
            wheels_[i]->Refresh(v.WheelDistance, visual.sortingOrder());
    }
}

// The slot counts as unchanged when the picture is the same and x moved less than 3 units since
// the last draw. From 10 to 10.4 keeps the wheels; from 10 to 18 rebuilds them.
void DerodeTraffic::FitWheels(std::size_t slot, const DerodeTrafficModel::Vehicle& vehicle) {
    // A vehicle leaving moves the next one into its slot: another picture or another place.
    const bool same =
        slotPicture_[slot] == vehicle.Picture && std::fabs(slotX_[slot] - vehicle.X) < 3.0f;
    // Stored before the early return, so the distance is measured from draw to draw and not from
    // where the wheels were made.
    slotX_[slot] = vehicle.X;
    if (same)
        return;
    slotPicture_[slot] = vehicle.Picture;
    if (wheels_[slot] != nullptr)
        wheels_[slot]->Dispose();
    // Motorcycles and cars number their wheel variants separately. Motorcycle pictures 2 and 3
    // become 0 and 1; cars 0 and 1 keep their number, while 4 and 5 become 2 and 3.
    const int variant = vehicle.Motorcycle()   ? vehicle.Picture - 2
                        : vehicle.Picture == 4 ? 2
                        : vehicle.Picture == 5 ? 3
                                               : vehicle.Picture;
    wheels_[slot] = std::make_unique<HighwayWheelVisuals>(
        *visuals_[slot], variant, vehicle.WheelDistance, vehicle.Motorcycle());
}

Vec2 DerodeTraffic::Constrain(Vec2 position, Vec2 delta, Vec2 velocity, bool riding,
                              bool& crashed) {
    // The footprint goes in unmoved, unlike in PlayerBox, because the position is passed beside
    // it.
    return model_.ConstrainPlayerMovement(
        position, delta, velocity, riding, BoxOf(player_->DerodeTrafficFootprint()),
        session_->State().Now().Hour(), player_->MotorSpeed(), crashed);
}

// Draws at once, so the slots follow the cleared model without waiting for the next Tick.
void DerodeTraffic::Clear() {
    model_.Clear();
    Draw();
}

}  // namespace kv

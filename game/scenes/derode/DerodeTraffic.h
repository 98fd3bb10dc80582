#pragma once
// DerodeTraffic: the taxi street's traffic on screen. DerodeTrafficModel decides where its two
// vehicles go; this feeds it the player, the clock, the camera and the stopped bikes each
// frame, draws the vehicles from a pool of two pictures, and keeps the player out of them.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/motorbike_work/derode/DerodeTrafficModel.h"
#include "game/player/locomotion/PlayerMovementConstraint.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class HighwayWheelVisuals;
class LifeGameSession;
class PlayerLocomotion2D;

class DerodeTraffic : public PlayerMovementConstraint {
public:
    ~DerodeTraffic() override;
    DerodeTraffic(engine::GameObject& parent, PlayerLocomotion2D& player, LifeGameSession& session,
                  const DerodeObstaclePattern& obstacles, std::vector<engine::SpritePtr> pictures);

    void Tick(float seconds);
    engine::Vec2 Constrain(engine::Vec2 position, engine::Vec2 delta, engine::Vec2 velocity,
                           bool riding, bool& crashed) override;
    void ShiftWorld(float deltaX) { model_.ShiftWorld(deltaX); }
    void Clear();

    const DerodeTrafficModel& Model() const { return model_; }
    DerodeTrafficModel& Model() { return model_; }
    engine::SpriteRenderer* Visual(std::size_t index) const { return visuals_.at(index); }

private:
    static std::vector<float> WidthsOf(const std::vector<engine::SpritePtr>& pictures);
    RoadBox PlayerBox() const;
    bool Frozen() const;
    void CollectStoppedMotors(const RoadBox& playerBox);
    void Draw();
    void FitWheels(std::size_t slot, const DerodeTrafficModel::Vehicle& vehicle);

    PlayerLocomotion2D* player_;
    LifeGameSession* session_;
    std::vector<engine::SpritePtr> pictures_;
    DerodeTrafficModel model_;
    std::array<engine::SpriteRenderer*, DerodeTrafficModel::MaximumVehicles> visuals_{};
    // Each picture's turning wheels, made when a vehicle takes the slot. Left to start empty on
    // their own: an initialiser here would need the wheels' whole type in this header.
    std::array<std::unique_ptr<HighwayWheelVisuals>, DerodeTrafficModel::MaximumVehicles> wheels_;
    std::array<int, DerodeTrafficModel::MaximumVehicles> slotPicture_{};
    std::array<float, DerodeTrafficModel::MaximumVehicles> slotX_{};
    // The overturned player, his parked bike and the roadside bikes: rebuilt every frame into
    // room made once.
    std::array<RoadBox, 8> stopped_{};
    std::size_t stoppedCount_ = 0;
};

}  // namespace kv

#pragma once
// A wheel of the player's bike, drawn apart from the bike picture so that it turns with the
// distance travelled: an axle object named after the wheel under the player, and the tyre
// "Ban" hanging under it.

#include <string>

#include "engine/core/Ref.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/motor/PlayerMotorSprites.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D::MotorWheelVisual {
public:
    static constexpr float DegreesPerRadian = 57.29578f;

    MotorWheelVisual(engine::Transform& player, std::string name);

    // Places, sizes, turns and styles the wheel after the bike renderer `motor` for this frame;
    // `motorArt` is the transform the bike picture hangs on (the player's, or a tilting one).
    void Show(const PlayerMotorSprites::Wheel& pose, float travel,
              const engine::SpriteRenderer& motor, const engine::Transform& motorArt);
    void Hide();

    float Angle() const { return angle_; }
    engine::SpriteRenderer* Renderer() const { return wheel_.get(); }
    engine::Transform* Axle() const;

private:
    engine::Ref<engine::SpriteRenderer> wheel_;
    engine::Ref<engine::GameObject> axle_;
    float angle_ = 0.0f;
};

}  // namespace kv

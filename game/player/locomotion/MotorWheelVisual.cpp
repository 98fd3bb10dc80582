/*
 * Builds and updates one bike wheel from two nested objects: the outer axle takes position and
 * scale, the inner tyre takes the rotation and carries the sprite. The constructor creates both
 * once under the player; Show then runs per frame, turning the kept angle by the distance
 * travelled and copying the look of the bike renderer. Both objects are held through references
 * that are tested before use, so a destroyed wheel is skipped. Hide switches the picture off and
 * forgets the angle.
 */
#include "game/player/locomotion/MotorWheelVisual.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {

PlayerLocomotion2D::MotorWheelVisual::MotorWheelVisual(engine::Transform& player,
                                                       std::string name) {
    engine::GameObject& axle = engine::GameObject::Create(std::move(name), &player.gameObject());
    axle.SetLayer(player.gameObject().layer());
    engine::GameObject& tyre = engine::GameObject::Create("Ban", &axle);
    tyre.SetLayer(player.gameObject().layer());
    axle_ = &axle;
    wheel_ = &tyre.AddComponent<engine::SpriteRenderer>();
}

void PlayerLocomotion2D::MotorWheelVisual::Show(const PlayerMotorSprites::Wheel& pose, float travel,
                                                const engine::SpriteRenderer& motor,
                                                const engine::Transform& motorArt) {
    engine::Transform* axle = Axle();
    engine::SpriteRenderer* wheel = wheel_.get();
    if (axle == nullptr || wheel == nullptr)
        return;
    const float mirror = motor.flipX() ? -1.0f : 1.0f;
    const engine::Vec3 point{pose.axle.x * mirror, pose.axle.y, 0.0f};
    // The offset is added by hand when the axle is not a child of the bike art, so the wheel still
    // follows the art's shift and tilt.
    if (axle->parent() == &motorArt)
        axle->SetLocalPosition(point);
    else
        axle->SetLocalPosition(motorArt.localPosition() + motorArt.localRotation() * point);

    // A missing or empty sprite keeps the last scale instead of dividing by zero.
    const engine::Vec2 size = pose.sprite != nullptr ? pose.sprite->WorldSize() : engine::Vec2{};
    if (size.x > 0.0f && size.y > 0.0f)
        axle->SetLocalScale({pose.diameter.x / size.x, pose.diameter.y / size.y, 1.0f});

    if (travel > 0.0f) {
        const float radius = 0.5f * pose.diameter.y * std::fabs(motor.transform().lossyScale().y);
        if (radius > 0.0f) {
            // Distance over radius is the turn in radians: 0.3 travelled on a 0.3 radius, facing
            // right, gives -57.3 degrees, wrapped below to 302.7.
            angle_ += mirror * (travel / radius) * -DegreesPerRadian;
            angle_ -= 360.0f * std::floor(angle_ / 360.0f);
        }
    }
    wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, angle_});

    if (wheel->sprite() != pose.sprite)
        wheel->SetSprite(pose.sprite);
    if (wheel->sharedMaterial() != motor.sharedMaterial())
        wheel->SetSharedMaterial(motor.sharedMaterial());
    if (wheel->flipX() != motor.flipX())
        wheel->SetFlipX(motor.flipX());
    wheel->SetSortingLayer(motor.sortingLayer());
    wheel->SetSortingOrder(motor.sortingOrder() - 1);
    wheel->SetColor(motor.color());
    wheel->SetEnabled(motor.enabled());
}

engine::Transform* PlayerLocomotion2D::MotorWheelVisual::Axle() const {
    engine::GameObject* axle = axle_.get();
    return axle != nullptr ? &axle->transform() : nullptr;
}

void PlayerLocomotion2D::MotorWheelVisual::Hide() {
    if (engine::SpriteRenderer* wheel = wheel_.get())
        wheel->SetEnabled(false);
    angle_ = 0.0f;
}

}  // namespace kv

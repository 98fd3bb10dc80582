#pragma once
// Rigidbody2D: a kinematic 2D body on its object, moved by the engine on the fixed step
// (Physics2D). The body's position is the simulated one; the transform follows it (x and y in
// world space, z kept), either exactly or interpolated between the last two steps.
//
// - SetPosition places the body at once (a teleport: no distance is counted, no interpolation
//   across it). Moving the object's transform to another place does the same at the next step;
//   scaling or turning it does not disturb the body.
// - Rotation is frozen: the body never changes the transform's rotation.
// - lastStepDistance() is how far the last fixed step really moved the body: |velocity * step|
//   for that step. Readable until the next step.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Physics2D;

class Rigidbody2D : public Component {
public:
    enum class Interpolation : std::uint8_t { None, Interpolate };

    Vec2 position() const { return position_; }
    void SetPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }

    Interpolation interpolation() const { return interpolation_; }
    void SetInterpolation(Interpolation mode) { interpolation_ = mode; }

    // Always true: bodies of this engine do not turn (kept for code that asks).
    bool freezeRotation() const { return true; }

    // Distance and displacement of the latest fixed step this body took.
    float lastStepDistance() const { return lastStepDelta_.Magnitude(); }
    Vec2 lastStepDelta() const { return lastStepDelta_; }
    // Sum of every step's distance since the body was enabled (teleports excluded).
    double travelledDistance() const { return travelled_; }
    // The pose before the latest step, which interpolation starts from.
    Vec2 previousPosition() const { return previous_; }

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override;

private:
    friend class Physics2D;
    void AdoptMovedTransform();
    void Advance(float dt);
    void Show(Vec2 pose);

    Physics2D* world_ = nullptr;
    Vec2 position_{};
    Vec2 previous_{};
    Vec2 velocity_{};
    Vec2 lastStepDelta_{};
    double travelled_ = 0.0;
    Vec2 shown_{};  // the pose last written to the transform
    unsigned shownVersion_ = 0;
    Interpolation interpolation_ = Interpolation::None;
};

}  // namespace engine

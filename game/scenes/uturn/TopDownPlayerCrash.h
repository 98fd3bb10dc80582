#pragma once
// TopDownPlayerCrash: being hit by a car. He is thrown along the car's way with one full spin,
// flickers red, lies on his side until the spot is safe (or is carried to a safe one), and gets
// up briefly protected from a second hit. The body pays by the impact table unless the charm
// shields it; a hit that kills leaves him lying with the controls locked.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/street_jobs/uturn/TopDownCrashTimeline.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kv {

class HighwayCrashEffect;
class LifeGameSession;
class TopDownPlayerController;
class TopDownTrafficScene;

class TopDownPlayerCrash : public engine::Component {
public:
    static constexpr const char* RingObject = "Visibility Ring";
    static constexpr const char* MissingSessionError =
        "Data karakter belum terhubung untuk tabrakan. Pasang Character Session di scene.";
    static constexpr std::size_t TrailPoints = 24;

    void Begin(float impactSpeed, engine::Vec2 vehicleDirection);
    bool IsActive() const { return timeline_.IsActive(); }
    bool CanBeHit() const { return timeline_.CanBeHit(); }
    bool IsFlying() const { return timeline_.IsFlying(); }
    float ImpactSpeed() const { return timeline_.ImpactSpeed(); }
    float Elapsed() const { return timeline_.Elapsed(); }
    const TopDownCrashTimeline& Timeline() const { return timeline_; }
    HighwayCrashEffect* Effect() const { return screenEffect_; }
    void Configure(HighwayCrashEffect* effect, engine::LineRenderer* trail);
    static float ThrowDistance(float speed) { return TopDownCrashTimeline::ThrowDistance(speed); }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override { Finish(); }
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

private:
    void Cache();
    bool Dead() const;
    void ApplyLook();
    void Finish();
    void Trail(bool emitting);

    HighwayCrashEffect* screenEffect_ = nullptr;
    engine::LineRenderer* flightTrail_ = nullptr;
    TopDownPlayerController* controller_ = nullptr;
    TopDownTrafficScene* world_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::SpriteRenderer* ring_ = nullptr;
    bool paused_ = false;
    engine::Vec3 originalScale_;
    engine::Vec3 originalOffset_;
    engine::Quat originalRotation_;
    engine::Color originalColor_;
    engine::Color originalRingColor_;
    TopDownCrashTimeline timeline_;
    std::vector<engine::Vec3> trail_;
};

}  // namespace kv

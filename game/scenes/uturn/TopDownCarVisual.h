#pragma once
// TopDownCarVisual: one pooled car of the U-turn road, drawn from above. It lays its body,
// wheels and lamps out for the kind it shows (re-laid when a pooled visual takes a car of
// another kind), steers the front wheels about one turning centre, lights the brake lamps while
// the car slows or stands, the reversing lamps while it backs, the turn signal of a car that
// still has its U-turn ahead, and a horn icon for a moment when the car horns.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/street_jobs/uturn/CarManeuver.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kv {

class TopDownCar;
class TopDownSensorVisual;

class TopDownCarVisual : public engine::Component {
public:
    static constexpr engine::Color BrakeOn{1.0f, 0.08f, 0.02f, 1.0f};
    static constexpr engine::Color BrakeOff{0.3f, 0.025f, 0.015f, 1.0f};
    static constexpr float MinHornSeconds = 0.6f;
    static constexpr float SignalOnFraction = 0.48f;

    struct Parts {
        engine::SpriteRenderer* body = nullptr;
        engine::Transform* frontLeft = nullptr;
        engine::Transform* frontRight = nullptr;
        std::array<engine::Transform*, 2> rearTires{};
        std::array<engine::SpriteRenderer*, 2> brakeLights{};
        std::array<engine::SpriteRenderer*, 2> reverseLights{};
        std::array<engine::SpriteRenderer*, 2> indicators{};
        engine::Transform* hornIcon = nullptr;
    };

    // The front wheels' angles (radians, left then right) for a steering angle in degrees.
    static std::pair<float, float> AckermannAngles(float wheelbase, float width, float steer);
    // Whether a car going at `speed` after `previousSpeed` shows its brake lamps lit.
    static bool Braking(float speed, float previousSpeed);
    // How bright the headlights burn: the night's darkness, except that a car the player has
    // held 25 s flashes them, 0.3 s on and 0.3 s off, by day too.
    static float HeadlightIntensity(double playerBlockSeconds, float darkness);
    // Held long enough for the flash (whether this moment is on or off).
    static bool WarningFlashing(double playerBlockSeconds);
    // The beams' reach for a kind: the long vehicles light further.
    static float BeamLength(std::int32_t kind);

    void Configure(const Parts& parts, const std::array<engine::SpritePtr, 4>& variants);
    void ConfigureSensors(TopDownSensorVisual* sensors) { sensors_ = sensors; }
    void Refresh(const TopDownCar& car, float time, bool showSensors);
    void SetNightLighting(float darkness);
    float Intensity() const { return intensity_; }
    // Only the visual showing that car reacts.
    void ShowHorn(std::int32_t carId, float duration);
    bool HornVisible() const;
    // Names the pooled object after its car ("Truk 7 - Queuing"), when either changed.
    void Name(const TopDownCar& car);

    std::int32_t ShownId() const { return shownId_; }
    std::int32_t ShownKind() const { return shownKind_; }
    engine::SpriteRenderer* BodySprite() const { return parts_.body; }
    const Parts& Layout() const { return parts_; }

private:
    void ApplyKind(std::int32_t kind);
    void PlaceHorn();

    Parts parts_;
    std::array<engine::SpritePtr, 4> variants_{};
    float hornUntil_ = 0.0f;
    std::int32_t shownKind_ = -1;
    std::int32_t shownId_ = -1;
    std::int32_t namedId_ = -1;
    CarManeuver namedState_ = CarManeuver::Driving;
    TopDownSensorVisual* sensors_ = nullptr;
    float previousSpeed_ = 0.0f;
    double blockSeconds_ = 0.0;
    float intensity_ = 0.0f;
};

}  // namespace kv

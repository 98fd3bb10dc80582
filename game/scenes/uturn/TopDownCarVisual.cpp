/*
 * Poses one vehicle's sprites after the state of a simulated car. Refresh does the main work: it
 * fits the parts to the vehicle kind when that changes, then sets position, wheels, lamps, sensors
 * and horn icon. ShowHorn starts the icon for a set time, and later Refresh calls keep it over the
 * body and hide it when the time is up. SetNightLighting uses the blocked time stored by Refresh,
 * so it should follow Refresh to work with current values.
 */
#include "game/scenes/uturn/TopDownCarVisual.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/scenes/uturn/TopDownSensorVisual.h"
#include "game/street_jobs/uturn/CarManeuver.h"
#include "game/street_jobs/uturn/TopDownCar.h"
#include "game/street_jobs/uturn/TopDownVehicleCatalog.h"

namespace kv {
namespace {

// Degrees in one radian. Heading comes in radians and is multiplied by this; Steer comes in
// degrees and is divided by it.
constexpr float kDegrees = 57.29578f;
// Stands in for the endless turning radius of a car going straight, where the tangent would be
// zero.
constexpr float kStraightRadius = 100000.0f;
constexpr float kHornLift = 0.85f;

engine::Quat Turn(float degrees) {
    return engine::Quat::AngleAxis(degrees, {0, 0, 1});
}

void Show(engine::SpriteRenderer* lamp, bool shown) {
    if (lamp != nullptr && lamp->gameObject().activeSelf() != shown)
        lamp->gameObject().SetActive(shown);
}

// Moves a part within the vehicle but keeps its local z, so its depth among the other parts is not
// lost.
void Put(engine::Transform* part, float x, float y) {
    if (part != nullptr) {
        const float z = part->localPosition().z;
        part->SetLocalPosition({x, y, z});
    }
}

void Put(engine::SpriteRenderer* part, float x, float y) {
    if (part != nullptr)
        Put(&part->transform(), x, y);
}

}  // namespace

// Gives the left and right front wheel angles in radians, the inner wheel turning more sharply
// because its circle is smaller. For a wheelbase of 2.5, a width of 2 and a steer of 20 degrees,
// the radius is about 6.87 and the track offset 0.9, so the left wheel gets about 22.7 degrees and
// the right about 17.8. A negative steer makes the radius negative and swaps the roles.
std::pair<float, float> TopDownCarVisual::AckermannAngles(float wheelbase, float width,
                                                          float steer) {
    const float radians = steer / kDegrees;
    const float track = 0.45f * width;
    const float radius =
        std::fabs(radians) < 0.001f ? kStraightRadius : wheelbase / std::tan(radians);
    return {std::atan(wheelbase / (radius - track)), std::atan(wheelbase / (radius + track))};
}

bool TopDownCarVisual::Braking(float speed, float previousSpeed) {
    // True when speed fell by more than 0.001 since the last Refresh, and also below 0.1, so a
    // standing car keeps its brake lights on.
    return speed < std::max(previousSpeed - 0.001f, 0.1f);
}

bool TopDownCarVisual::WarningFlashing(double playerBlockSeconds) {
    // The small allowance lets a summed time that lands a rounding error short of the start still
    // count.
    return playerBlockSeconds >= TopDownCar::PlayerBlockHornStart - 0.000001;
}

float TopDownCarVisual::HeadlightIntensity(double playerBlockSeconds, float darkness) {
    if (!WarningFlashing(playerBlockSeconds))
        return darkness;
    // Flashes in a 0.6 second cycle, lit for the first half whatever the darkness: 0.45 seconds
    // after the start is off, 0.7 is on again.
    const double phase = std::fmod(playerBlockSeconds - TopDownCar::PlayerBlockHornStart, 0.6);
    return phase < 0.3 ? 1.0f : 0.0f;
}

float TopDownCarVisual::BeamLength(std::int32_t kind) {
    const auto k = static_cast<TopDownVehicleKind>(kind);
    return k == TopDownVehicleKind::Truck || k == TopDownVehicleKind::Bus ? 7.0f : 6.0f;
}

void TopDownCarVisual::SetNightLighting(float darkness) {
    intensity_ = HeadlightIntensity(blockSeconds_, darkness);
}

void TopDownCarVisual::Configure(const Parts& parts,
                                 const std::array<engine::SpritePtr, 4>& variants) {
    parts_ = parts;
    variants_ = variants;
    // Matches no kind, so the next Refresh lays out the new parts.
    shownKind_ = -1;
    if (parts_.hornIcon != nullptr)
        parts_.hornIcon->gameObject().SetActive(false);
}

void TopDownCarVisual::Name(const TopDownCar& car) {
    // The name is rebuilt only when the car or its manoeuvre changes, which spares building a
    // string on every call.
    if (car.Id == namedId_ && car.State == namedState_)
        return;
    namedId_ = car.Id;
    namedState_ = car.State;
    std::string name(TopDownVehicleCatalog::DisplayName(car.Pose.Kind));
    name += ' ';
    name += std::to_string(car.Id);
    name += " - ";
    name += CarManeuverName(car.State);
    gameObject().SetName(std::move(name));
}

void TopDownCarVisual::ApplyKind(std::int32_t kind) {
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind turns into a huge index and is refused here too. Since shownKind_ is then
    // left unchanged, Refresh tries again on its next call.
    if (parts_.body == nullptr || index >= variants_.size() || variants_[index] == nullptr)
        return;
    const TopDownVehicleDimensions& size =
        TopDownVehicleCatalog::Get(static_cast<TopDownVehicleKind>(kind));
    const float w = size.Width;
    parts_.body->SetSprite(variants_[index]);
    // The vehicle's origin is the middle of its rear axle, with x forward and y to the left, so
    // the rear tires sit at x = 0 and the front ones a wheelbase ahead.
    Put(parts_.body, size.CenterOffset, 0.0f);
    Put(parts_.frontLeft, size.Wheelbase, w / 2 - 0.05f);
    Put(parts_.frontRight, size.Wheelbase, 0.05f - w / 2);
    Put(parts_.rearTires[0], 0.0f, w / 2 - 0.05f);
    Put(parts_.rearTires[1], 0.0f, 0.05f - w / 2);
    // With a centre offset of 1.25 and a length of 4, the body runs from -0.75 at the back to 3.25
    // at the front.
    const float rear = size.CenterOffset - size.Length / 2;
    const float front = size.CenterOffset + size.Length / 2;
    for (std::size_t i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        Put(parts_.brakeLights[i], rear + 0.08f, side * 0.35f * w);
        Put(parts_.reverseLights[i], rear + 0.06f, side * 0.23f * w);
    }
    // The signal toward the median: the driver's right, front and back.
    Put(parts_.indicators[0], front - 0.1f, -0.38f * w);
    Put(parts_.indicators[1], rear + 0.1f, -0.38f * w);
    shownKind_ = kind;
}

void TopDownCarVisual::Refresh(const TopDownCar& car, float time, bool showSensors) {
    const auto kind = static_cast<std::int32_t>(car.Pose.Kind);
    if (kind != shownKind_)
        ApplyKind(kind);
    if (car.Id != shownId_) {
        shownId_ = car.Id;
        hornUntil_ = 0.0f;
        // This visual may be handed another car; taking over its speed keeps the first brake check
        // from comparing two different cars.
        previousSpeed_ = car.Speed;
        if (parts_.hornIcon != nullptr)
            parts_.hornIcon->gameObject().SetActive(false);
    }
    blockSeconds_ = car.PlayerBlockSeconds;
    transform().SetPosition({car.Pose.Rear.x, car.Pose.Rear.y, 0.0f});
    transform().SetRotation(Turn(car.Pose.Heading * kDegrees));

    const TopDownVehicleDimensions& size = car.Pose.Dimensions();
    const auto [left, right] = AckermannAngles(size.Wheelbase, size.Width, car.Steer);
    if (parts_.frontLeft != nullptr)
        parts_.frontLeft->SetLocalRotation(Turn(left * kDegrees));
    if (parts_.frontRight != nullptr)
        parts_.frontRight->SetLocalRotation(Turn(right * kDegrees));

    const engine::Color brake = Braking(car.Speed, previousSpeed_) ? BrakeOn : BrakeOff;
    // Stored only after the brake check, which needs the speed of the call before.
    previousSpeed_ = car.Speed;
    for (engine::SpriteRenderer* lamp : parts_.brakeLights) {
        if (lamp != nullptr)
            lamp->SetColor(brake);
    }
    const bool reversing = car.State == CarManeuver::Reversing;
    for (engine::SpriteRenderer* lamp : parts_.reverseLights)
        Show(lamp, reversing);
    // Blinks on the fraction of the passed time, so cars refreshed with the same time blink
    // together.
    const bool signal =
        car.WantsTurn && !car.HasTurned && time - std::floor(time) < SignalOnFraction;
    for (engine::SpriteRenderer* lamp : parts_.indicators)
        Show(lamp, signal);

    if (sensors_ != nullptr)
        sensors_->Refresh(car, showSensors);

    // Comes after the body has moved, because PlaceHorn reads the body's world position.
    const bool horn = HornVisible();
    if (parts_.hornIcon != nullptr && parts_.hornIcon->gameObject().activeSelf() != horn)
        parts_.hornIcon->gameObject().SetActive(horn);
    if (horn)
        PlaceHorn();
}

void TopDownCarVisual::ShowHorn(std::int32_t carId, float duration) {
    // A horn for a car this visual does not show is ignored, so Refresh must have taken up the car
    // first.
    if (carId != shownId_ || parts_.hornIcon == nullptr)
        return;
    // Replaces the earlier end time, even by a sooner one, but shows the icon for at least
    // MinHornSeconds.
    hornUntil_ = engine::Time::time() + std::max(MinHornSeconds, duration);
    parts_.hornIcon->gameObject().SetActive(true);
    PlaceHorn();
}

bool TopDownCarVisual::HornVisible() const {
    return parts_.hornIcon != nullptr && engine::Time::time() < hornUntil_;
}

void TopDownCarVisual::PlaceHorn() {
    if (parts_.hornIcon == nullptr || parts_.body == nullptr)
        return;
    // Upright, over the body toward the middle of the road, where it stays on screen.
    const engine::Vec3 centre = parts_.body->transform().position();
    const float half = 0.5f * TopDownVehicleCatalog::Get(static_cast<TopDownVehicleKind>(
                                                             std::max<std::int32_t>(shownKind_, 0)))
                                  .Width;
    const float lift = half + kHornLift;
    // The lift goes toward y = 0: with a width of 2 it is 1.85, so a car at y = 3 has its icon at
    // 1.15 and one at -3 at -1.15.
    const float y = centre.y > 0.0f ? centre.y - lift : centre.y + lift;
    parts_.hornIcon->SetPosition({centre.x, y, 0.0f});
    // Set in world space to undo the turn of the vehicle.
    parts_.hornIcon->SetRotation(engine::Quat::Identity());
}

}  // namespace kv

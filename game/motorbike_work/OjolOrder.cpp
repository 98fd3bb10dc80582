/*
 * Computes a ride's fare and drop-off, checks a loaded order, and moves its points when the
 * passenger boards, an older trip is converted or the world shifts. The drop-off is laid out
 * straight to the right of its starting point, at 100 units per kilometre.
 */
#include "game/motorbike_work/OjolOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv {

OjolOrder::OjolOrder(std::string sceneName, engine::Vec2 pickupPoint, std::int32_t kilometers,
                     std::int32_t passenger)
    : scene(std::move(sceneName)),
      pickup(pickupPoint),
      destination(DestinationFrom(pickupPoint, kilometers)),
      distanceKm(kilometers),
      passengerIndex(passenger) {}

std::int32_t OjolOrder::DistanceKm() const {
    return distanceKm == 0 ? 1 : distanceKm;
}

std::int32_t OjolOrder::FareForKilometers(std::int32_t kilometers) {
    // The first 5 km cost a flat 10,000 and each further one 2,000, so 7 km gives 14,000. The
    // subtraction is done in 64 bits so that a very low input cannot overflow.
    const std::int64_t extra = std::max<std::int64_t>(0, std::int64_t{kilometers} - 5);
    return static_cast<std::int32_t>(10'000 + 2'000 * extra);
}

engine::Vec2 OjolOrder::DestinationFrom(engine::Vec2 origin, std::int32_t kilometers) {
    return origin + engine::Vec2{static_cast<float>(kilometers) * RoadUnitsPerKilometer, 0.0f};
}

bool OjolOrder::Finite(engine::Vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool OjolOrder::IsValid() const {
    // Without a scene there is no order, so the other fields are not checked.
    if (scene.empty())
        return true;
    if (!Finite(pickup) || !Finite(destination))
        return false;
    const double dx = static_cast<double>(destination.x) - pickup.x;
    const double dy = static_cast<double>(destination.y) - pickup.y;
    // Compares squares: points less than 0.00001 apart make no trip.
    if (dx * dx + dy * dy < 1e-10)
        return false;
    if (passengerIndex < 0)
        return false;
    if (distanceKm == 0)
        return true;  // an order from an older save
    return distanceKm >= 1 && distanceKm <= LegacyMaximumDistanceKm && pickup.x < destination.x;
}

void OjolOrder::PickUp(engine::Vec2 rider) {
    hasPassenger = true;
    // The trip is measured from where the passenger actually boards.
    destination = DestinationFrom(rider, DistanceKm());
}

void OjolOrder::UpgradeDerodeTrip(engine::Vec2 rider) {
    if (scene != DerodeScene)
        return;
    if (distanceKm > MaximumDistanceKm) {
        const std::int32_t cut = distanceKm - MaximumDistanceKm;
        distanceKm = MaximumDistanceKm;
        // A 20 km order loses 13 km, which brings the drop-off 1,300 units back to the left.
        destination.x -= static_cast<float>(cut) * RoadUnitsPerKilometer;
    } else if (distanceKm == 0) {
        distanceKm = 1;
        if (hasPassenger) {
            pickup = rider;
            destination = DestinationFrom(rider, 1);
        } else {
            destination = DestinationFrom(pickup, 1);
        }
    }
}

// Both points move by the same amount, so the trip keeps its length. An order of another scene is
// left alone.
void OjolOrder::ShiftWorld(const std::string& sceneName, float deltaX) {
    if (scene != sceneName)
        return;
    pickup.x += deltaX;
    destination.x += deltaX;
}

}  // namespace kv

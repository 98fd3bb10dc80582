/*
 * Holds one ride order as plain values that are saved through a field table and compared member by
 * member. An order is active while its scene is set. Target leads to the pickup until PickUp runs
 * and to the destination afterwards, and the fare is worked out from the distance on each call,
 * not stored.
 */
#pragma once
// The motorbike-taxi order under way: pickup, drop-off, distance, passenger and progress.

#include <cstdint>
#include <string>

#include "engine/base/FieldTable.h"
#include "engine/base/Math.h"

namespace kv {

struct OjolOrder {
    static constexpr std::int32_t MinimumDistanceKm = 1;
    static constexpr std::int32_t MaximumDistanceKm = 7;
    // The longest distance IsValid accepts; UpgradeDerodeTrip then cuts a Derode order down to 7.
    static constexpr std::int32_t LegacyMaximumDistanceKm = 20;
    static constexpr float RoadUnitsPerKilometer = 100.0f;
    static constexpr const char* DerodeScene = "Derode";

    std::string scene;  // empty = no order
    engine::Vec2 pickup{};
    // In the same coordinates as the pickup. PickUp measures it anew from the boarding point.
    engine::Vec2 destination{};
    bool hasPassenger = false;
    // Independent of hasPassenger: PickUp neither tests nor changes it.
    bool pickupMapComplete = false;
    std::int32_t distanceKm = 0;  // 0 = an order from an older save
    // Must not be negative while an order is active; no upper limit is checked here.
    std::int32_t passengerIndex = 0;

    OjolOrder() = default;
    // A new order: the destination measured from the pickup, both flags clear.
    OjolOrder(std::string sceneName, engine::Vec2 pickupPoint, std::int32_t kilometers,
              std::int32_t passenger);

    bool IsActive() const { return !scene.empty(); }
    const std::string& Scene() const { return scene; }
    bool HasPassenger() const { return hasPassenger; }
    bool PickupMapComplete() const { return pickupMapComplete; }
    std::int32_t PassengerIndex() const { return passengerIndex; }
    std::int32_t DistanceKm() const;
    // Goes through DistanceKm(), so a stored 0 is charged as 1 km, which is 10,000.
    std::int32_t Fare() const { return FareForKilometers(DistanceKm()); }
    engine::Vec2 Target() const { return hasPassenger ? destination : pickup; }
    bool IsValid() const;

    static std::int32_t FareForKilometers(std::int32_t kilometers);
    static engine::Vec2 DestinationFrom(engine::Vec2 origin, std::int32_t kilometers);
    static bool Finite(engine::Vec2 point);

    void PickUp(engine::Vec2 rider);
    void CompletePickupMap() { pickupMapComplete = true; }
    void UpgradeDerodeTrip(engine::Vec2 rider);
    void ShiftWorld(const std::string& sceneName, float deltaX);

    friend bool operator==(const OjolOrder&, const OjolOrder&) = default;
};

// Lists the members that make up the record; a new member has to be added here as well to become
// part of it.
constexpr auto Fields(engine::RecordOf<OjolOrder>) {
    using O = OjolOrder;
    return engine::FieldList(engine::Field{"scene", &O::scene},
                             engine::Field{"pickup", &O::pickup}.Wide(),
                             engine::Field{"destination", &O::destination}.Wide(),
                             engine::Field{"hasPassenger", &O::hasPassenger},
                             engine::Field{"pickupMapComplete", &O::pickupMapComplete},
                             engine::Field{"distanceKm", &O::distanceKm},
                             engine::Field{"passengerIndex", &O::passengerIndex});
}

}  // namespace kv

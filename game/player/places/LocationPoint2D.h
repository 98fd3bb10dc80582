#pragma once
// LocationPoint2D: a place the player can visit on a side-view street, standing at the figure
// of the person who keeps it. It carries data only: the scene sets its texts, radii and keeper;
// the dispatcher (LocationInteraction2D) selects and opens it; hours rules register on it.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kv {

class HighwayShopHours;
class LocationBusinessHours;

class LocationPoint2D : public engine::Component {
public:
    static constexpr const char* FuelKioskId = "BensinEceran";

    std::string locationId;
    std::string displayName;
    std::string keeperName;
    std::string greeting;
    std::string services;
    float interactionRadius = 2.1f;
    // 0 or less makes the range a circle of interactionRadius.
    float verticalInteractionRadius = 0.65f;

    // The range ellipse around `target` with half-axes `radius` (across) and `vertical`.
    static bool WithinEllipse(engine::Vec2 player, engine::Vec2 target, float radius,
                              float vertical);

    bool IsOpen() const;
    // Active, open, with an active keeper, and the position inside the range around him.
    bool InRange(engine::Vec2 playerPosition) const;
    bool WithinInteractionRadius(engine::Vec2 playerPosition, engine::Vec2 target) const;
    // The shops' phone chargers reach as far as the keeper does, hours or not.
    bool CanReachPhoneCharger(engine::Vec2 playerPosition) const;

    void Configure(std::string id, std::string title, std::string name, std::string dialogue,
                   std::string service, engine::Transform* person, engine::Transform* anchor);
    void SetOpeningHours(HighwayShopHours* hours);
    void SetBusinessHours(LocationBusinessHours* hours);
    void SetVerticalInteractionRadius(float radius) { verticalInteractionRadius = radius; }
    // True while the keeper walks in or out: the place is closed meanwhile.
    void SetKeeperArriving(bool value) { keeperArriving_ = value; }
    bool KeeperArriving() const { return keeperArriving_; }

    const std::string& Id() const { return locationId; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& KeeperName() const { return keeperName; }
    const std::string& Greeting() const { return greeting; }
    const std::string& Services() const { return services; }
    float Radius() const { return interactionRadius; }
    engine::Transform* Keeper() const;
    engine::Transform* MarkerAnchor() const;
    HighwayShopHours* OpeningHours() const { return openingHours_.get(); }
    LocationBusinessHours* BusinessHours() const { return businessHours_.get(); }
    // The keeper exists and is active in the scene.
    bool KeeperActive() const;

    void OnEnable() override;
    void Start() override;

private:
    engine::Ref<engine::GameObject> keeper_;
    engine::Ref<engine::GameObject> markerAnchor_;
    engine::Ref<HighwayShopHours> openingHours_;
    engine::Ref<LocationBusinessHours> businessHours_;
    bool keeperArriving_ = false;
};

}  // namespace kv

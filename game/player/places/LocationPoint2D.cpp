/*
 * Answers whether the player can use a place, from live checks rather than a stored flag. InRange
 * joins the component's own state, the opening state from IsOpen and the keeper's presence, then
 * measures distance to the keeper; the phone charger test shares that distance rule but skips the
 * others. Configure and the setters supply the references that these checks read again on each
 * call.
 */
#include "game/player/places/LocationPoint2D.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/places/HighwayShopHours.h"
#include "game/player/places/InteractionHint2D.h"
#include "game/player/places/LocationBusinessHours.h"

namespace kv {

namespace {
engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}
}  // namespace

bool LocationPoint2D::WithinEllipse(engine::Vec2 player, engine::Vec2 target, float radius,
                                    float vertical) {
    const float dx = player.x - target.x;
    const float dy = player.y - target.y;
    // Each offset is scaled by its half-axis. With radius 2.1 and vertical 0.65, an offset of 1.5
    // across and 0.4 up gives 0.38 + 0.51 = 0.89, which is inside. The test above zero also keeps
    // the division from meeting a zero half-axis.
    if (vertical > 0.0f)
        return (dy * dy) / (vertical * vertical) + (dx * dx) / (radius * radius) <= 1.0f;
    return dx * dx + dy * dy <= radius * radius;
}

bool LocationPoint2D::IsOpen() const {
    // A keeper on the move overrides both hours rules. A rule that is not set does not restrict,
    // and when both are set both must be open.
    if (keeperArriving_)
        return false;
    if (const HighwayShopHours* hours = openingHours_.get(); hours && !hours->IsOpen())
        return false;
    if (const LocationBusinessHours* hours = businessHours_.get())
        return hours->IsOpen();
    return true;
}

engine::Transform* LocationPoint2D::Keeper() const {
    engine::GameObject* keeper = keeper_.get();
    return keeper != nullptr ? &keeper->transform() : nullptr;
}

engine::Transform* LocationPoint2D::MarkerAnchor() const {
    engine::GameObject* anchor = markerAnchor_.get();
    return anchor != nullptr ? &anchor->transform() : nullptr;
}

bool LocationPoint2D::KeeperActive() const {
    const engine::GameObject* keeper = keeper_.get();
    return keeper != nullptr && keeper->activeInHierarchy();
}

bool LocationPoint2D::WithinInteractionRadius(engine::Vec2 playerPosition,
                                              engine::Vec2 target) const {
    return WithinEllipse(playerPosition, target, interactionRadius, verticalInteractionRadius);
}

bool LocationPoint2D::InRange(engine::Vec2 playerPosition) const {
    // KeeperActive must pass before the next line, because Keeper() returns null without a keeper
    // and is dereferenced there.
    if (!isActiveAndEnabled() || !IsOpen() || !KeeperActive())
        return false;
    return WithinInteractionRadius(playerPosition, Flat(Keeper()->position()));
}

bool LocationPoint2D::CanReachPhoneCharger(engine::Vec2 playerPosition) const {
    // Without a keeper the range is centred on the place itself, so the pointer is never null.
    const engine::Transform* centre = keeper_.get() ? Keeper() : &transform();
    return WithinInteractionRadius(playerPosition, Flat(centre->position()));
}

void LocationPoint2D::Configure(std::string id, std::string title, std::string name,
                                std::string dialogue, std::string service,
                                engine::Transform* person, engine::Transform* anchor) {
    locationId = std::move(id);
    displayName = std::move(title);
    keeperName = std::move(name);
    greeting = std::move(dialogue);
    services = std::move(service);
    keeper_ = person != nullptr ? &person->gameObject() : nullptr;
    markerAnchor_ = anchor != nullptr ? &anchor->gameObject() : nullptr;
}

void LocationPoint2D::SetOpeningHours(HighwayShopHours* hours) {
    openingHours_ = hours;
}

void LocationPoint2D::SetBusinessHours(LocationBusinessHours* hours) {
    businessHours_ = hours;
}

void LocationPoint2D::OnEnable() {
    InteractionHint2D::Attach(this);
}

// Hours set before Start are kept, and no second component is added.
void LocationPoint2D::Start() {
    // The fuel kiosk keeps its own hours even where the scene gave it none.
    if (locationId != FuelKioskId || keeper_.get() == nullptr || businessHours_.get() != nullptr)
        return;
    auto& hours = gameObject().AddComponent<LocationBusinessHours>();
    hours.Configure(this, false, nullptr, nullptr, {keeper_.get()});
    hours.Refresh();
}

}  // namespace kv

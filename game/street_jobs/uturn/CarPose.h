#pragma once

#include "game/street_jobs/uturn/TopDownVector.h"
#include "game/street_jobs/uturn/TopDownVehicleCatalog.h"

namespace kv {

// Where a car stands: anchored on its rear-axle midpoint, since that is the point the bicycle
// model turns about. Headings are radians from +x towards +y.
struct CarPose {
    TopDownVector Rear;
    float Heading = 0.0f;
    TopDownVehicleKind Kind = TopDownVehicleKind::Hatchback;

    constexpr CarPose() = default;
    constexpr CarPose(TopDownVector rear, float heading, TopDownVehicleKind kind)
        : Rear(rear), Heading(heading), Kind(kind) {}

    const TopDownVehicleDimensions& Dimensions() const { return TopDownVehicleCatalog::Get(Kind); }
    TopDownVector Forward() const { return {std::cos(Heading), std::sin(Heading)}; }
    // The car's left; its right is the negation.
    TopDownVector Side() const { return {-std::sin(Heading), std::cos(Heading)}; }
    TopDownVector Center() const { return Rear + Forward() * Dimensions().CenterOffset; }
};

}  // namespace kv

#pragma once

namespace kv {

// The body of one vehicle kind. `CenterOffset` runs from the rear-axle midpoint, which every
// pose is anchored on, forward to the centre of the body rectangle.
struct TopDownVehicleDimensions {
    float Length = 0.0f;
    float Width = 0.0f;
    float Wheelbase = 0.0f;
    float CenterOffset = 0.0f;

    constexpr TopDownVehicleDimensions() = default;
    constexpr TopDownVehicleDimensions(float length, float width, float wheelbase,
                                       float centerOffset)
        : Length(length), Width(width), Wheelbase(wheelbase), CenterOffset(centerOffset) {}
};

}  // namespace kv

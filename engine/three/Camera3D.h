#pragma once
// Camera3D: the eye of a capture. It looks along its own +z with its own +y up; orthographic
// cameras see 2 * orthographicSize units from bottom to top, perspective ones fieldOfView
// degrees. The width follows the target's aspect.

#include "engine/base/Mat4.h"
#include "engine/base/Math.h"

namespace engine {

struct Camera3D {
    Vec3 position;
    Quat rotation;
    bool orthographic = true;
    float orthographicSize = 1.0f;  // half the view's height, in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 100.0f;

    Mat4 View() const { return Mat4::Rotation(rotation.Inverse()) * Mat4::Translation(-position); }
    Mat4 Projection(float aspect) const {
        if (orthographic)
            return Mat4::Orthographic(orthographicSize * aspect, orthographicSize, nearPlane,
                                      farPlane);
        return Mat4::Perspective(fieldOfView, aspect, nearPlane, farPlane);
    }
};

}  // namespace engine

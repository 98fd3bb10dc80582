#pragma once
// Camera3D: the eye of a capture. It looks along its own +z with its own +y up; orthographic
// cameras see 2 * orthographicSize units from bottom to top, perspective ones fieldOfView
// degrees. The width follows the target's aspect.

#include "engine/base/Mat4.h"
#include "engine/base/Math.h"
#include "engine/render/Ray.h"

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
    Vec3 Forward() const { return rotation * Vec3::Forward(); }

    // Where a world point lands on a picture of this aspect: x, y in 0..1 from the bottom-left
    // (outside when off the picture), z its depth in front of the eye. False for a point on or
    // behind the eye's plane, which has no place on the picture.
    bool WorldToViewport(Vec3 world, float aspect, Vec3& viewport) const {
        const Vec3 v = rotation.Inverse() * (world - position);
        if (!orthographic && !(v.z > 0.0f))
            return false;
        const float halfH =
            orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * v.z;
        viewport = {v.x / (halfH * aspect) * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
        return true;
    }
    // The ray through a viewport point: from the eye (orthographic: from the eye's plane) along
    // the line of sight that lands there.
    Ray ViewportToRay(Vec2 viewport, float aspect) const {
        const float nx = viewport.x * 2.0f - 1.0f;
        const float ny = viewport.y * 2.0f - 1.0f;
        if (orthographic) {
            const Vec3 side{nx * orthographicSize * aspect, ny * orthographicSize, 0.0f};
            return Ray(position + rotation * side, Forward());
        }
        const float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        return Ray(position, rotation * Vec3{nx * t * aspect, ny * t, 1.0f});
    }
};

}  // namespace engine

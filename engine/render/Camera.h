#pragma once

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// A camera as a plain value: where it is, where it looks, how it projects, and which pixels of
// the screen it draws into. It looks along its rotation's forward (+z) axis with +y up; screen
// points are pixels with the origin at the bottom-left, z the distance in front of the camera
// in world units.
struct Camera {
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec3 position{0.0f, 0.0f, -10.0f};
    Quat rotation = Quat::Identity();
    Rect pixelRect{0, 0, 1600, 900};  // the screen pixels it draws into

    // Width / height of the pixel rect (1 for an empty rect).
    float Aspect() const;
    Vec3 Forward() const { return rotation * Vec3::Forward(); }
    Vec3 Right() const { return rotation * Vec3::Right(); }
    Vec3 Up() const { return rotation * Vec3::Up(); }

    // x, y in 0..1 across the view (outside when off screen), z = depth in front of the camera
    // (negative behind it).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the argument is the depth in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    // Half the view's width and height in world units at a depth (orthographic: any depth).
    Vec2 HalfExtentsAt(float depth) const;

    // Whether anything can be seen: a pixel rect of some size, near in front of far, and a view
    // of some size. A camera that fails this draws nothing.
    bool CanDraw() const;
};

}  // namespace engine

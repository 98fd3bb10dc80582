/*
 * Converts points between world, viewport and screen space for a camera held as plain values.
 * World points go into camera space by the inverse rotation and are then scaled by the half
 * extents of the view at their depth; the way back applies the same steps in reverse. The screen
 * functions only chain the viewport ones with the pixel rect.
 */
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

float Camera::Aspect() const {
    return pixelRect.width > 0 && pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f;
}

Vec2 Camera::HalfExtentsAt(float depth) const {
    const float halfHeight =
        orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

bool Camera::CanDraw() const {
    // Written as a negated test so that a NaN size or clip distance also fails.
    if (!(pixelRect.width > 0 && pixelRect.height > 0 && nearClip < farClip))
        return false;
    return orthographic ? orthographicSize > 0 : fieldOfView > 0 && fieldOfView < 180;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = rotation.Inverse() * (world - position);
    const float depth = local.z;
    // On the camera's own plane the perspective half extents shrink to nothing, so the centre is
    // returned instead of dividing by almost zero.
    if (!orthographic && std::fabs(depth) < 1e-6f)
        return {0.5f, 0.5f, depth};
    // Perspective divides by the signed depth, so points behind the camera mirror through the
    // centre (callers test z < 0 for "behind").
    const Vec2 half = HalfExtentsAt(orthographic ? 1.0f : depth);
    // With an orthographicSize of 5, a local y of 2.5 gives 0.5 + 0.5 * 2.5 / 5 = 0.75.
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, depth};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 half = HalfExtentsAt(viewport.z);
    const Vec3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y,
                     viewport.z};
    return position + rotation * local;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const float w = pixelRect.width > 0 ? pixelRect.width : 1.0f;
    const float h = pixelRect.height > 0 ? pixelRect.height : 1.0f;
    return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine

/*
 * Reduces a camera to its axes, a pixel scale per axis and the pixel centre of its rectangle,
 * ready for Project.
 */
#include "engine/render/ScreenProjector.h"

namespace engine {

ScreenProjector::ScreenProjector(const Camera& camera)
    : position_(camera.position),
      right_(camera.Right()),
      up_(camera.Up()),
      forward_(camera.Forward()),
      near_(camera.nearClip),
      orthographic_(camera.orthographic) {
    const Vec2 half = camera.HalfExtentsAt(1.0f);
    // Pixels per unit at depth 1: 800 pixels with a half extent of 2 give 200. A zero extent gives
    // 0 instead of a division by zero.
    fx_ = half.x != 0 ? camera.pixelRect.width * 0.5f / half.x : 0.0f;
    fy_ = half.y != 0 ? camera.pixelRect.height * 0.5f / half.y : 0.0f;
    cx_ = camera.pixelRect.x + camera.pixelRect.width * 0.5f;
    cy_ = camera.pixelRect.y + camera.pixelRect.height * 0.5f;
}

}  // namespace engine

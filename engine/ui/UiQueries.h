#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;
class RectTransform;

// The screen-space bounds of a rectangle in pixels (origin bottom-left, y up): where a player
// sees it and where a scripted tap at its centre lands.
Rect ScreenRect(const RectTransform& rect);
// The same for an object: its RectTransform's, or an empty rect at the origin without one.
Rect ScreenRectOf(const GameObject& object);

// The text a player reads on or under an object: the first Text that is drawn (active and
// enabled) on it or below it, depth first; empty when there is none.
std::string TextOf(const GameObject& object);

// A screen point in a rectangle's local space (the pivot at the origin). For screen-space
// canvases the camera is not needed (pass nullptr); for world-space canvases pass the camera
// that draws them. False when the rectangle's transform cannot be inverted (a zero scale).
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                             Vec2& localPoint);
// Whether a screen point lies inside a rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const Camera* camera = nullptr);
// A world point as a screen point (x, y in pixels; drops depth).
Vec2 WorldToScreenPoint(const Camera& camera, Vec3 world);
// Canvas-space point (the root canvas's local units) <-> screen pixels for an overlay canvas.
Vec2 CanvasToScreenPoint(const RectTransform& canvasRect, Vec2 canvasPoint);

}  // namespace engine

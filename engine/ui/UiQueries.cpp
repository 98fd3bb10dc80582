/*
 * Answers where a rectangle appears on screen, what text an object shows and which local point
 * lies under a screen point. The rectangle queries share ScreenMatrix, used forwards for bounds
 * and inverted for hit tests, so both agree on the mapping. CanvasToScreenPoint bypasses it and
 * takes the canvas's world space as pixels.
 */
#include "engine/ui/UiQueries.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The screen mapping of a rectangle: world-space canvases go through the camera (orthographic,
// not rotated).
Affine2 ScreenMatrix(const RectTransform& rect, const Camera* camera) {
    Affine2 m = rect.LocalToWorld();
    const Canvas* root = rect.rootCanvas();
    if (root != nullptr && root->renderMode == RenderMode::WorldSpace) {
        // A camera passed in takes precedence over the canvas's own. With neither, world units are
        // returned as they are.
        const Camera* cam = camera != nullptr ? camera : root->worldCamera;
        if (cam != nullptr) {
            // Three probes recover the camera's affine map: the origin gives the offset, the unit
            // steps give the columns. If the origin lands at (400, 300) and (1, 0) at (450, 300),
            // the x column is (50, 0) and world (2, 0) maps to (500, 300).
            const Vec3 o = cam->WorldToScreenPoint({0, 0, 0});
            const Vec3 x = cam->WorldToScreenPoint({1, 0, 0});
            const Vec3 y = cam->WorldToScreenPoint({0, 1, 0});
            const Affine2 c{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
            // The local-to-world step applies first, then the camera.
            m = c * m;
        }
    }
    return m;
}

// An inactive object ends the search of its whole subtree. An object's own components are tried
// before its children, and a drawn Text holding an empty string still counts as found.
const Text* FirstDrawnText(const GameObject& object) {
    if (!object.activeInHierarchy())
        return nullptr;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* t = dynamic_cast<const Text*>(object.GetComponentAt(i));
        if (t != nullptr && t->enabled())
            return t;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (const Text* t = FirstDrawnText(*object.GetChild(i)))
            return t;
    }
    return nullptr;
}

}  // namespace

Rect ScreenRect(const RectTransform& rect) {
    return ScreenMatrix(rect, nullptr).Bounds(rect.rect());
}

Rect ScreenRectOf(const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt != nullptr ? ScreenRect(*rt) : Rect{};
}

std::string TextOf(const GameObject& object) {
    const Text* t = FirstDrawnText(object);
    return t != nullptr ? t->text : std::string();
}

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                             Vec2& localPoint) {
    // On failure localPoint keeps its previous value.
    Affine2 inv;
    if (!ScreenMatrix(rect, camera).Invert(inv))
        return false;
    localPoint = inv.Apply(screenPoint);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const Camera* camera) {
    Vec2 local;
    // The containment test runs only after a successful conversion, so local is never read unset.
    return ScreenPointToLocalPoint(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vec2 WorldToScreenPoint(const Camera& camera, Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vec2 CanvasToScreenPoint(const RectTransform& canvasRect, Vec2 canvasPoint) {
    return canvasRect.LocalToWorld().Apply(canvasPoint);
}

}  // namespace engine

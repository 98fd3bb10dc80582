#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

class GameObject;
class Graphic;

struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    int drawOrder = 0;
    Vec2 screenPosition;
    Vec2 localPosition;  // in the hit graphic's rectangle space
};

// Hit-tests a screen point against every graphic that takes touches: its raycastTarget is on,
// it lies under a canvas with an enabled GraphicRaycaster, every canvas group above blocks
// raycasts, the point is inside its rectangle (edges included) and inside every mask above it,
// and the graphic's own test agrees, and its scene is not still waking. Results come topmost
// first (the last drawn wins).
class UiRaycast {
public:
    static void RaycastAll(Vec2 screenPoint, std::vector<UiHit>& out);
    // The topmost hit, or an empty hit (object null).
    static UiHit RaycastTop(Vec2 screenPoint);
};

}  // namespace engine

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace kv {

// Where a built element goes: any of the handles a caller usually holds for its parent.
struct UiParent {
    UiParent(engine::GameObject& object) : object(&object) {}                    // NOLINT
    UiParent(engine::Transform& transform) : object(&transform.gameObject()) {}  // NOLINT
    UiParent(engine::RectTransform& rect) : object(&rect.gameObject()) {}        // NOLINT

    engine::GameObject* object;
};

}  // namespace kv

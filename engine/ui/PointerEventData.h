#pragma once

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// What a pointer handler is told. Positions are screen pixels (origin bottom-left, y up).
struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;  // scroll events only
    int clickCount = 0;
    double clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    // Handlers of potential drags may switch the threshold off to drag from the first pixel.
    bool useDragThreshold = true;
    bool used = false;

    Ref<GameObject> pointerEnter;     // the object under the pointer (the hit graphic's)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the hit object at the press
    Ref<GameObject> pointerDrag;      // the object being dragged (drag handler)
    Ref<GameObject> pointerCurrentRaycast;  // the hit object now
    Ref<GameObject> pointerPressRaycast;    // the hit object at the press

    void Use() { used = true; }
};

class Input;

// Keyboard-style events (submit, cancel, update of the selected object).
struct BaseEventData {
    bool used = false;
    // The frame's input, for handlers that read keys and typed text (null outside Process).
    const Input* input = nullptr;
    void Use() { used = true; }
};

}  // namespace engine

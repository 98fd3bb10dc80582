#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
struct UiParts;

// One graphic met by the walk, with everything the drawing and hit-testing passes need.
struct UiVisit {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    Graphic* graphic = nullptr;
    const UiParts* parts = nullptr;
    Rect rect;                   // local rectangle
    Affine2 world;               // local -> screen pixels
    GroupState group;            // canvas groups above (and on) the object
    const Rect* clip = nullptr;  // screen-space clip of the masks above, or null
    Canvas* drawRoot = nullptr;  // the canvas it is drawn with
    float referencePixelsPerUnit = 100.0f;
    int drawOrder = 0;         // later = drawn on top
    bool raycastable = false;  // under an enabled GraphicRaycaster
    bool drawn = true;         // false for a mask's hidden graphic
};

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void Visit(const UiVisit& visit) = 0;
};

// Walks every live canvas in drawing order: canvases (the roots and nested ones that override
// sorting) by sorting order, world-space ones first, ties in the order they were enabled; within
// a canvas, parents before children, siblings in order. Inactive objects, disabled canvases
// and children without a RectTransform are skipped with their subtrees. A nested canvas that
// draws on its own keeps the canvas groups above it but is not clipped by masks above it. Layout is
// recomputed from the screen size on every walk, so nothing goes stale.
class UiWalker {
public:
    // syncTransforms: also write every rectangle's position into its Transform (the drawing
    // pass does; hit tests do not need to).
    void Walk(UiVisitor& visitor, bool syncTransforms);

private:
    struct Root {
        Canvas* canvas;
        int order;
        uint64_t sequence;
        bool world;
    };
    void WalkRoot(UiVisitor& visitor, Canvas& canvas);
    void VisitObject(UiVisitor& visitor, GameObject& object, RectTransform& rt,
                     const Rect& parentRect, const Affine2& parentWorld, GroupState group,
                     bool raycastable, float ppu, bool isRoot);
    const Rect* Clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    std::vector<Root> roots_;
    std::vector<Rect> clips_;
    Canvas* current_ = nullptr;
    int drawOrder_ = 0;
    bool sync_ = false;
};

}  // namespace engine

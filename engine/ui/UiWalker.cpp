/*
 * Turns the live canvases into a stream of UiVisit records, one for each enabled graphic reached,
 * numbered in drawing order. Walk gathers and sorts the canvases that draw separately, WalkRoot
 * works out what each inherits from above, and VisitObject recurses, handing rectangle, matrix,
 * group and raycast state down to the children. The clip stack, current canvas and draw counter
 * are shared members, so a visitor must not start another walk on the same walker.
 */
#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Masks(const UiParts& parts) {
    return (parts.mask != nullptr && parts.mask->enabled()) ||
           (parts.rectMask != nullptr && parts.rectMask->enabled());
}

// World -> screen for an orthographic camera that is not rotated.
Affine2 CameraAffine(const Camera& cam) {
    // With an 800 by 600 pixel rectangle at 0,0 and half extents of 8 by 6, both scales are 50
    // pixels per unit. A camera at x = 2 gives an x offset of 400 - 100 = 300, so world x = 2
    // lands on 2 * 50 + 300 = 400, the middle.
    const Vec2 half = cam.HalfExtentsAt(1);
    const float sx = cam.pixelRect.width / (2 * half.x);
    const float sy = cam.pixelRect.height / (2 * half.y);
    return {sx,
            0,
            0,
            sy,
            cam.pixelRect.x + cam.pixelRect.width * 0.5f - cam.position.x * sx,
            cam.pixelRect.y + cam.pixelRect.height * 0.5f - cam.position.y * sy};
}

}  // namespace

void UiWalker::Walk(UiVisitor& visitor, bool syncTransforms) {
    sync_ = syncTransforms;
    // Reset once per walk and not per canvas, so numbers keep rising from one canvas to the next.
    drawOrder_ = 0;
    roots_.clear();
    for (Canvas* c : Canvas::LiveCanvases()) {
        if (!c->DrawsSeparately())
            continue;
        const bool world = c->rootCanvas().renderMode == RenderMode::WorldSpace;
        roots_.push_back({c, c->EffectiveSortingOrder(), c->enableSequence(), world});
    }
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        if (a.world != b.world)
            return a.world;
        if (a.order != b.order)
            return a.order < b.order;
        // std::sort is not stable, so without the enable sequence canvases of equal order could
        // change places.
        return a.sequence < b.sequence;
    });
    for (const Root& r : roots_)
        WalkRoot(visitor, *r.canvas);
    current_ = nullptr;
}

void UiWalker::WalkRoot(UiVisitor& visitor, Canvas& canvas) {
    GameObject& go = canvas.gameObject();
    if (!go.activeInHierarchy() || !canvas.enabled())
        return;
    RectTransform* rt = RectTransform::Find(go);
    if (rt == nullptr)
        return;
    current_ = &canvas;
    clips_.clear();
    Rect parentRect;
    Affine2 camera;  // identity for screen-space canvases
    GroupState group;
    bool raycastable = false;
    const Canvas& root = canvas.rootCanvas();
    if (root.renderMode == RenderMode::WorldSpace) {
        // CameraAffine uses one scale for all depths, which holds only for an orthographic camera;
        // without one the canvas is left out.
        if (root.worldCamera == nullptr || !root.worldCamera->orthographic)
            return;
        camera = CameraAffine(*root.worldCamera);
    }
    Affine2 parentWorld = camera;
    if (GameObject* parent = go.parent(); parent != nullptr && !rt->DrivenByCanvas()) {
        // A nested canvas drawn on its own: take over what lies above it.
        parentWorld = camera * LocalToWorldOf(*parent);
        if (const RectTransform* prt = parent->GetComponent<RectTransform>())
            parentRect = prt->rect();
        group = GroupStateOf(*parent);
        // Groups and raycasters above still count; masks above do not clip a canvas that draws
        // on its own (a drop-down list pops out of its scroll view).
        for (GameObject* p = parent; p != nullptr && !raycastable; p = p->parent()) {
            const RectTransform* a = p->GetComponent<RectTransform>();
            const UiParts* parts = a != nullptr ? &a->Parts() : nullptr;
            if (parts != nullptr && parts->raycaster != nullptr && parts->raycaster->enabled())
                raycastable = true;
        }
    }
    VisitObject(visitor, go, *rt, parentRect, parentWorld, group, raycastable,
                canvas.referencePixelsPerUnit, true);
}

void UiWalker::VisitObject(UiVisitor& visitor, GameObject& object, RectTransform& rt,
                           const Rect& parentRect, const Affine2& parentWorld, GroupState group,
                           bool raycastable, float ppu, bool isRoot) {
    if (!object.activeSelf())
        return;
    const UiParts& parts = rt.Parts();
    // A nested canvas that draws separately has its own entry in roots_, so going into it here
    // would visit its graphics twice. Other nested canvases are walked in place, and a disabled
    // one hides its subtree.
    if (parts.canvas != nullptr && parts.canvas != current_) {
        if (parts.canvas->DrawsSeparately() || !parts.canvas->enabled())
            return;
    }
    Rect rect;
    Affine2 local;
    if (isRoot) {
        rt.ComputeIn(parentRect, rect, local);
        if (sync_)
            rt.SyncTransformIn(parentRect);
    } else {
        rt.ComputeChild(parentRect, rect, local);
        if (sync_)
            rt.SyncChild(parentRect);
    }
    const Affine2 world = parentWorld * local;
    // The group state is a by-value parameter, so a change made here reaches the children but not
    // the siblings.
    group = ApplyGroup(group, parts.group);
    if (parts.raycaster != nullptr && parts.raycaster->enabled())
        raycastable = true;
    if (parts.canvas != nullptr)
        ppu = parts.canvas->referencePixelsPerUnit;

    if (parts.graphic != nullptr && parts.graphic->enabled()) {
        UiVisit v;
        v.object = &object;
        v.rectTransform = &rt;
        v.graphic = parts.graphic;
        v.parts = &parts;
        v.rect = rect;
        v.world = world;
        v.group = group;
        // Taken before this object's own mask is pushed, so a mask does not clip its own graphic.
        // The pointer leads into clips_, which later pushes may reallocate, so a visitor that
        // keeps the clip must copy the rectangle.
        v.clip = Clip();
        v.drawRoot = current_;
        v.referencePixelsPerUnit = ppu;
        v.drawOrder = drawOrder_++;
        v.raycastable = raycastable;
        // A mask's hidden graphic is still visited and still uses up a draw number.
        v.drawn = !(parts.mask != nullptr && parts.mask->enabled() && !parts.mask->showMaskGraphic);
        visitor.Visit(v);
    }
    const bool masks = Masks(parts);
    if (masks) {
        const Rect b = world.Bounds(rect);
        // Each entry already includes the masks above it, so the top one is the whole clip: 0..100
        // and then 50..200 leaves 50..100.
        clips_.push_back(clips_.empty() ? b : clips_.back().Intersect(b));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.GetChild(i);
        RectTransform* crt = RectTransform::Find(*child);
        if (crt != nullptr)
            VisitObject(visitor, *child, *crt, rect, world, group, raycastable, ppu, false);
    }
    // Uses the result saved before the children ran, so the pop matches the push even if a visitor
    // toggles the mask.
    if (masks)
        clips_.pop_back();
}

}  // namespace engine

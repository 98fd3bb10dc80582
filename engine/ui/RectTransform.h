#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask;
class Shadow;
class GraphicRaycaster;
class UiBehaviour;

// The UI components found on one object, cached (see UiBehaviour::Generation).
struct UiParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;  // the first graphic on the object
    Mask* mask = nullptr;
    RectMask* rectMask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    std::array<Shadow*, 4> effects{};  // shadow-like effects in component order
    uint8_t effectCount = 0;
    bool hasLayout = false;
};

// A UI rectangle placed relative to its parent rectangle by anchors, pivot, anchored position
// and size delta. Rotation and scale are the object's Transform's (localScale, localRotation;
// the UI uses their x-y part).
//
// World space for the UI is the space of the root canvas's parent: for a screen-space overlay
// canvas it is the screen in pixels, origin bottom-left, y up. The object's Transform position
// is kept in step (by the setters here and by every UI pass), so Transform queries agree with
// the UI; move UI objects through this class rather than through Transform::SetLocalPosition.
class RectTransform : public UiBehaviour {
public:
    RectTransform() = default;
    // A copy keeps the placement; its cache of UI parts starts empty.
    RectTransform(const RectTransform& other) : UiBehaviour(other), p_(other.p_) {}
    UiKind uiKind() const override { return UiKind::RectTransform; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<RectTransform>(*this);
    }
    void Awake() override { SyncTransform(); }

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // A new object with a RectTransform under `parent` (a root when parent is null), placed with
    // the default values (centred anchors, 100 x 100).
    static RectTransform& Create(std::string name, GameObject* parent);

    // --- placement ------------------------------------------------------------------------------
    // Without a parent rectangle the anchored position is the Transform's local x-y position.
    RectPlacement placement() const;
    void SetPlacement(const RectPlacement& p);
    Vec2 anchorMin() const { return p_.anchorMin; }
    Vec2 anchorMax() const { return p_.anchorMax; }
    Vec2 anchoredPosition() const { return placement().anchoredPosition; }
    Vec2 sizeDelta() const { return p_.sizeDelta; }
    Vec2 pivot() const { return p_.pivot; }
    Vec2 offsetMin() const { return placement().OffsetMin(); }
    Vec2 offsetMax() const { return placement().OffsetMax(); }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetPivot(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors (0,0)-(1,1) and both offsets zero: the rect fills its parent.
    void Stretch();

    // --- transform shortcuts (the object's Transform) ------------------------------------------
    Vec3 localScale() const;
    void SetLocalScale(Vec3 scale);
    // Rotation about the screen's z axis in degrees (counter-clockwise).
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // --- geometry -------------------------------------------------------------------------------
    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Local space -> parent's local space.
    Affine2 LocalMatrix() const;
    // Local space -> world space (screen pixels under an overlay canvas).
    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetLocalCorners() const;
    std::array<Vec2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds() const;

    // --- hierarchy ------------------------------------------------------------------------------
    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Reparents. With worldPositionStays the rectangle keeps its world position, rotation and
    // scale (anchors and size delta are kept); otherwise its placement values are kept.
    // Refused (false) when `parent` lies under this object.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    bool SetParent(RectTransform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // The nearest canvas on this object or above (inactive ones included), and its root.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // The UI components of this object.
    const UiParts& Parts() const;

    // --- used by the UI passes ------------------------------------------------------------------
    // Rect and parent-space matrix for a known parent rect (no walk up the hierarchy).
    void ComputeIn(const Rect& parentRect, Rect& outRect, Affine2& outLocal) const;
    // The same for a rectangle known to sit under a parent rectangle and not to be a root
    // canvas (what the walk of a canvas meets below its root): no lookups at all.
    void ComputeChild(const Rect& parentRect, Rect& outRect, Affine2& outLocal) const;
    void SyncChild(const Rect& parentRect);
    // The object's RectTransform, or null, found fast when it is the first component.
    static RectTransform* Find(const GameObject& object);
    // Writes the pivot position into the Transform's local position (x, y; z kept).
    void SyncTransform();
    void SyncTransformIn(const Rect& parentRect);
    // A root canvas sizes and places its own rectangle from the screen.
    bool DrivenByCanvas() const;

private:
    // LocalToWorld asking every ancestor for its local matrix.
    Affine2 LocalToWorldWalk() const;
    Affine2 LinearPart() const;  // rotation and scale of the Transform
    RectTransform* parentRect_() const;
    // The placement to change, with the anchored position brought up to date first.
    RectPlacement& Edit();
    void Changed();

    RectPlacement p_;
    mutable UiParts parts_;
    mutable uint64_t partsGeneration_ = 0;
    mutable std::size_t partsCount_ = 0;
};

// The matrix of any object's local space in its parent's space: its RectTransform's when it
// has one, otherwise its Transform's x-y part.
Affine2 LocalMatrixOf(const GameObject& object);
Affine2 LocalToWorldOf(const GameObject& object);

}  // namespace engine

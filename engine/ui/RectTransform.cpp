/*
 * Turns stored placement values into rectangles and 2D matrices and keeps the object's Transform
 * in step with them. Setters call Edit, change the values, then call Changed, which writes the
 * resulting position to the Transform. Three cases run through the code: a root canvas outside
 * world space follows the screen, a rectangle under a parent rectangle follows its anchors, and
 * one without a parent rectangle has its position held by the Transform. Rectangles and matrices
 * are computed on request by going up the parents; just the list of sibling components in Parts is
 * cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"

namespace engine {

namespace {

// The x-y part of a rotation and scale.
Affine2 Linear(const Transform& t) {
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    // Without rotation the matrix is the bare scale, so the two quaternion products are skipped.
    if (q.x == 0 && q.y == 0 && q.z == 0)
        return {s.x, 0, 0, s.y, 0, 0};
    // The images of the scaled axes, with z dropped: a tilt about x or y shows up as a shortened
    // axis.
    const Vec3 x = q * Vec3{s.x, 0, 0};
    const Vec3 y = q * Vec3{0, s.y, 0};
    return {x.x, x.y, y.x, y.y, 0, 0};
}

// Replaces the translation instead of adding to it.
Affine2 Translated(Affine2 m, Vec2 p) {
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

}  // namespace

// Returns the object's RectTransform, adding one if there is none. A new one is synced at once so
// that the Transform matches the default placement.
RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>())
        return *rt;
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SyncTransform();
    return rt;
}

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    GameObject& go = GameObject::Create(std::move(name), parent);
    return Of(go);
}

// --- placement ------------------------------------------------------------------------------

RectPlacement RectTransform::placement() const {
    RectPlacement p = p_;
    // In this case the Transform owns the position, and p_ may lag behind if the Transform was
    // moved directly.
    if (parentRect_() == nullptr && !DrivenByCanvas()) {
        const Vec3 pos = transform().localPosition();
        p.anchoredPosition = {pos.x, pos.y};
    }
    return p;
}

// Brings the stored position up to date before a change. Without this, a Transform moved to x = 70
// would jump back to the old stored x when, say, the pivot is set. Follow every edit with Changed.
RectPlacement& RectTransform::Edit() {
    p_.anchoredPosition = placement().anchoredPosition;
    return p_;
}

void RectTransform::Changed() {
    if (parentRect_() == nullptr && !DrivenByCanvas()) {
        Transform& t = transform();
        const Vec3 cur = t.localPosition();
        // Writes only on a real difference, and keeps z, which a placement does not describe.
        if (cur.x != p_.anchoredPosition.x || cur.y != p_.anchoredPosition.y)
            t.SetLocalPosition({p_.anchoredPosition.x, p_.anchoredPosition.y, cur.z});
        return;
    }
    SyncTransform();
}

void RectTransform::SetPlacement(const RectPlacement& p) {
    // Every value is replaced, position included, so there is nothing for Edit to refresh.
    p_ = p;
    Changed();
}
void RectTransform::SetAnchorMin(Vec2 v) {
    Edit().anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Edit().anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Edit().anchorMin = min;
    // Edit has already refreshed p_, so further values can be written to it directly.
    p_.anchorMax = max;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    Edit().anchoredPosition = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Edit().sizeDelta = v;
    Changed();
}
void RectTransform::SetPivot(Vec2 v) {
    Edit().pivot = v;
    Changed();
}
void RectTransform::SetOffsetMin(Vec2 v) {
    Edit().SetOffsetMin(v);
    Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Edit().SetOffsetMax(v);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    // Without a parent rectangle the anchors span nothing, and sizeDelta becomes the size itself.
    Edit().SetSizeWithCurrentAnchors(axis == Axis::Horizontal ? 0 : 1, size,
                                     parent != nullptr ? parent->rect().size() : Vec2{});
    Changed();
}

void RectTransform::Stretch() {
    Edit().anchorMin = {0, 0};
    p_.anchorMax = {1, 1};
    // Zero offsets on both corners leave sizeDelta and anchoredPosition at zero whatever the pivot
    // is.
    p_.SetOffsetMin({0, 0});
    p_.SetOffsetMax({0, 0});
    Changed();
}

// --- transform shortcuts ----------------------------------------------------------------------

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::SetLocalScale(Vec3 scale) {
    transform().SetLocalScale(scale);
}

// Reads the angle from the direction of the transformed x axis, scale included, so an unrotated
// object with a negative x scale reports 180 degrees.
float RectTransform::localRotationZ() const {
    const Affine2 m = Linear(transform());
    return std::atan2(m.b, m.a) * kRad2Deg;
}

void RectTransform::SetLocalRotationZ(float degrees) {
    transform().SetLocalRotation(Quat::AngleAxis(degrees, Vec3::Forward()));
}

// --- geometry ---------------------------------------------------------------------------------

bool RectTransform::DrivenByCanvas() const {
    // Nested and world-space canvases fail this test and are placed like ordinary rectangles.
    const Canvas* c = Parts().canvas;
    return c != nullptr && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas();
}

Affine2 RectTransform::LinearPart() const {
    return Linear(transform());
}

// Gives the rectangle in local space and the matrix into the parent's space. The caller passes an
// empty parentRect where there is no parent rectangle; a canvas that follows the screen ignores
// it.
void RectTransform::ComputeIn(const Rect& parentRect, Rect& outRect, Affine2& outLocal) const {
    if (DrivenByCanvas()) {
        const float s = Parts().canvas->scaleFactor();
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        // Canvas units are pixels divided by the scale factor, with the origin at the centre. A
        // 1920 x 1080 screen at factor 2 gives 960 x 540 starting at (-480, -270), and the matrix
        // takes that corner to -480 * 2 + 960 = 0.
        outRect = {-w / s * 0.5f, -h / s * 0.5f, w / s, h / s};
        outLocal = {s, 0, 0, s, w * 0.5f, h * 0.5f};
        return;
    }
    outRect = p_.LocalRect(parentRect.size());
    if (parentRect_() == nullptr) {
        const Vec3 pos = transform().localPosition();
        outLocal = Translated(LinearPart(), {pos.x, pos.y});
    } else {
        outLocal = Translated(LinearPart(), p_.LocalPosition(parentRect));
    }
}

// ComputeIn without its case checks: the object must have a parent rectangle and must not be a
// canvas driven by the screen.
void RectTransform::ComputeChild(const Rect& parentRect, Rect& outRect, Affine2& outLocal) const {
    outRect = p_.LocalRect(parentRect.size());
    outLocal = Translated(LinearPart(), p_.LocalPosition(parentRect));
}

// Needs the same preconditions as ComputeChild, and spares the work of finding the parent's
// rectangle.
void RectTransform::SyncChild(const Rect& parentRect) {
    Transform& t = transform();
    const Vec3 cur = t.localPosition();
    const Vec2 pos = p_.LocalPosition(parentRect);
    if (pos.x != cur.x || pos.y != cur.y)
        t.SetLocalPosition({pos.x, pos.y, cur.z});
}

RectTransform* RectTransform::Find(const GameObject& object) {
    if (object.componentCount() > 0) {
        Component* first = object.GetComponentAt(0);
        // A cheap test for the case where the RectTransform is the first component. It matches the
        // exact type, which makes the static_cast valid; a subclass goes through the general
        // lookup below.
        if (typeid(*first) == typeid(RectTransform))
            return static_cast<RectTransform*>(first);
    }
    return object.GetComponent<RectTransform>();
}

// Recurses through the parent rectangles on every call, so the cost grows with the depth. It stops
// at a canvas driven by the screen or where the direct parent has no RectTransform.
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    Rect r;
    Affine2 m;
    ComputeIn(parent != nullptr && !DrivenByCanvas() ? parent->rect() : Rect{}, r, m);
    return r;
}

Affine2 RectTransform::LocalMatrix() const {
    const RectTransform* parent = parentRect();
    Rect r;
    Affine2 m;
    ComputeIn(parent != nullptr && !DrivenByCanvas() ? parent->rect() : Rect{}, r, m);
    return m;
}

namespace {

// One object on the way from a rectangle up to its canvas.
struct ChainLink {
    const GameObject* object;
    const RectTransform* rect;  // null for a plain transform
    // Stays empty for a plain transform. A rectangle directly below one has no parent rectangle,
    // so this value is not used for it.
    Rect area;
    Affine2 local;
};

// Deeper trees take the plain walk, which works each rectangle out again per ancestor.
constexpr std::size_t kChainDepth = 48;

}  // namespace

// The same products in the same order as asking every ancestor for its local matrix, which
// works out each ancestor's rectangle from the canvas down again: here each rectangle is worked
// out once, top down, so the cost grows with the depth instead of its square.
Affine2 RectTransform::LocalToWorld() const {
    // Such a canvas maps straight to screen pixels, so whatever lies above it must not contribute.
    if (DrivenByCanvas())
        return LocalMatrix();
    std::array<ChainLink, kChainDepth> chain;
    std::size_t count = 0;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        // The array is full and there is still an ancestor to add.
        if (count == chain.size())
            return LocalToWorldWalk();
        const RectTransform* rt = o == &gameObject() ? this : o->GetComponent<RectTransform>();
        chain[count++] = {o, rt, {}, {}};
        if (rt != nullptr && rt->DrivenByCanvas())
            break;
    }
    // Links are stored from the object upwards, so going backwards has the parent's area ready
    // before a child needs it.
    for (std::size_t i = count; i-- > 0;) {
        ChainLink& link = chain[i];
        if (link.rect == nullptr) {
            const Vec3 pos = link.object->transform().localPosition();
            link.local = Translated(Linear(link.object->transform()), {pos.x, pos.y});
            continue;
        }
        // The parent is the next link up, unless this is the top of a tree without a canvas.
        const bool parentRect =
            i + 1 < count && link.rect->parentRect() != nullptr && !link.rect->DrivenByCanvas();
        link.rect->ComputeIn(parentRect ? chain[i + 1].area : Rect{}, link.area, link.local);
    }
    // The object's own matrix applies first and each ancestor's goes on the left: for three links,
    // chain[2] * chain[1] * chain[0].
    Affine2 m = chain[0].local;
    for (std::size_t i = 1; i < count; ++i)
        m = chain[i].local * m;
    return m;
}

// Same result as LocalToWorld without a depth limit, at the cost of recomputing the parent
// rectangles for each ancestor.
Affine2 RectTransform::LocalToWorldWalk() const {
    Affine2 m = LocalMatrix();
    if (DrivenByCanvas())
        return m;
    for (const GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
        const RectTransform* prt = p->GetComponent<RectTransform>();
        m = (prt != nullptr ? prt->LocalMatrix() : LocalMatrixOf(*p)) * m;
        if (prt != nullptr && prt->DrivenByCanvas())
            break;
    }
    return m;
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    Affine2 inv;
    LocalToWorld().Invert(inv);
    return inv.Apply(world);
}

// Clockwise from the lower left: lower left, upper left, upper right, lower right.
std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
            Vec2{r.xMax(), r.yMin()}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec2, 4> c = GetLocalCorners();
    const Affine2 m = LocalToWorld();
    for (Vec2& v : c)
        v = m.Apply(v);
    return c;
}

Rect RectTransform::WorldBounds() const {
    return LocalToWorld().Bounds(rect());
}

// --- hierarchy --------------------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    return parentRect_();
}

bool RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    return SetParent(parent != nullptr ? &parent->gameObject() : nullptr, worldPositionStays);
}

bool RectTransform::SetParent(GameObject* parent, bool worldPositionStays) {
    // Has to be read before the parent changes.
    const Affine2 oldWorld = LocalToWorld();
    // Stores the Transform's position in p_ while the old parent still decides who owns it;
    // afterwards placement() may take the other branch.
    Edit();
    if (!gameObject().SetParent(parent, false))
        return false;
    // Position, rotation and scale are fitted to the old matrix, but sizeDelta is left alone, so a
    // rectangle with stretched anchors still takes its size from the new parent.
    if (worldPositionStays && !DrivenByCanvas()) {
        Affine2 inv;
        (parent != nullptr ? LocalToWorldOf(*parent) : Affine2::Identity()).Invert(inv);
        // The matrix the object needs under the new parent to end up where it was.
        const Affine2 local = inv * oldWorld;
        // Splits the matrix into rotation and scale. Taking sy from the determinant makes a
        // mirrored matrix come out as a negative y scale; skew cannot be expressed and is dropped.
        // An old scale of 2 under a parent scaled by 4 gives 0.5 on both axes.
        const float sx = std::sqrt(local.a * local.a + local.b * local.b);
        const float sy = sx > 0 ? local.Determinant() / sx : 0;
        const float angle = std::atan2(local.b, local.a) * kRad2Deg;
        Transform& t = transform();
        const Vec3 oldScale = t.localScale();
        t.SetLocalScale({sx, sy, oldScale.z});
        // Rounding noise in the angle is snapped to no rotation, which also keeps Linear on its
        // short path.
        t.SetLocalRotation(std::fabs(angle) < 1e-4f ? Quat::Identity()
                                                    : Quat::AngleAxis(angle, Vec3::Forward()));
        if (const RectTransform* pr = parentRect()) {
            // LocalPosition already contains the current anchoredPosition, so the difference to
            // the wanted point is added, not assigned.
            p_.anchoredPosition += Vec2{local.tx, local.ty} - p_.LocalPosition(pr->rect());
        } else {
            const Vec3 pos = t.localPosition();
            t.SetLocalPosition({local.tx, local.ty, pos.z});
        }
        SyncTransform();
        return true;
    }
    // The placement values are kept as they are and now read against the new parent.
    Changed();
    return true;
}

int RectTransform::GetSiblingIndex() const {
    return gameObject().GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}
void RectTransform::SetAsFirstSibling() {
    gameObject().SetAsFirstSibling();
}
void RectTransform::SetAsLastSibling() {
    gameObject().SetAsLastSibling();
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c != nullptr ? &c->rootCanvas() : nullptr;
}

// Scans the components once and reuses the result while the shared generation and this object's
// component count stay the same. The reference points into the cache, so a later rescan changes
// what it shows. Disabled components are listed too; callers that care must check enabled()
// themselves.
const UiParts& RectTransform::Parts() const {
    const GameObject& go = gameObject();
    if (partsGeneration_ == UiBehaviour::Generation() && partsCount_ == go.componentCount())
        return parts_;
    parts_ = {};
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(go.GetComponentAt(i));
        if (ui == nullptr)
            continue;
        // The kind alone picks the static_cast, so a component's uiKind() must agree with its real
        // class. For single slots the first component of a kind wins.
        switch (ui->uiKind()) {
            case UiKind::Canvas:
                if (parts_.canvas == nullptr)
                    parts_.canvas = static_cast<Canvas*>(ui);
                break;
            case UiKind::CanvasGroup:
                if (parts_.group == nullptr)
                    parts_.group = static_cast<CanvasGroup*>(ui);
                break;
            case UiKind::Graphic:
                if (parts_.graphic == nullptr)
                    parts_.graphic = static_cast<Graphic*>(ui);
                break;
            case UiKind::Mask:
                if (parts_.mask == nullptr)
                    parts_.mask = static_cast<Mask*>(ui);
                break;
            case UiKind::RectMask:
                if (parts_.rectMask == nullptr)
                    parts_.rectMask = static_cast<RectMask*>(ui);
                break;
            case UiKind::Raycaster:
                if (parts_.raycaster == nullptr)
                    parts_.raycaster = static_cast<GraphicRaycaster*>(ui);
                break;
            case UiKind::Effect:
                // Effects keep component order; those beyond the array's capacity are ignored.
                if (parts_.effectCount < parts_.effects.size())
                    parts_.effects[parts_.effectCount++] = static_cast<Shadow*>(ui);
                break;
            case UiKind::Layout:
                parts_.hasLayout = true;
                break;
            case UiKind::RectTransform:
            case UiKind::Other:
                break;
        }
    }
    partsGeneration_ = UiBehaviour::Generation();
    partsCount_ = go.componentCount();
    return parts_;
}

// --- transform sync ---------------------------------------------------------------------------

void RectTransform::SyncTransform() {
    const RectTransform* parent = parentRect();
    SyncTransformIn(parent != nullptr && !DrivenByCanvas() ? parent->rect() : Rect{});
}

// Takes the parent's rectangle from the caller, so one that already has it avoids the recursive
// lookup. Values are written only when they differ.
void RectTransform::SyncTransformIn(const Rect& parentRect) {
    Transform& t = transform();
    const Vec3 cur = t.localPosition();
    if (DrivenByCanvas()) {
        const float s = Parts().canvas->scaleFactor();
        // Mirrors ComputeIn: the origin sits at the middle of the screen and the scale factor is
        // the object's scale. Any scale set by hand is overwritten here.
        const Vec3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, cur.z};
        if (pos != cur)
            t.SetLocalPosition(pos);
        const Vec3 scale{s, s, s};
        if (t.localScale() != scale)
            t.SetLocalScale(scale);
        return;
    }
    if (parentRect_() == nullptr)
        return;  // the Transform holds the position
    const Vec2 pos = p_.LocalPosition(parentRect);
    if (pos.x != cur.x || pos.y != cur.y)
        t.SetLocalPosition({pos.x, pos.y, cur.z});
}

// Looks at the direct parent only: a plain object in between cuts the link to rectangles further
// up.
RectTransform* RectTransform::parentRect_() const {
    const GameObject* p = gameObject().parent();
    return p != nullptr ? Find(*p) : nullptr;
}

Affine2 LocalMatrixOf(const GameObject& object) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        return rt->LocalMatrix();
    const Vec3 pos = object.transform().localPosition();
    return Translated(Linear(object.transform()), {pos.x, pos.y});
}

// Works for objects with or without a RectTransform, which lets SetParent accept any parent.
Affine2 LocalToWorldOf(const GameObject& object) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        return rt->LocalToWorld();
    Affine2 m = LocalMatrixOf(object);
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        const RectTransform* prt = p->GetComponent<RectTransform>();
        m = LocalMatrixOf(*p) * m;
        // The canvas's own matrix is already included at this point and leads to screen pixels, so
        // the walk ends.
        if (prt != nullptr && prt->DrivenByCanvas())
            break;
    }
    return m;
}

}  // namespace engine

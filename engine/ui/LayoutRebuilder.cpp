/*
 * Measures sizes from the leaves up and writes placements from the top down. Enabled groups and
 * fitters register in one shared list; RebuildAll takes its targets from there, while ForceRebuild
 * gathers them from a subtree. Both hand them to Rebuild, which finishes the x axis before it
 * starts y, running an object's fitter before its group. Arrange and ApplyFitter get their numbers
 * from LayoutSizesOf and GroupSizes, which call each other through ChildSizes for nested groups,
 * so nothing measured is stored between passes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Non-owning pointers to the enabled groups and fitters. OnDisable has to take a component out
// again, or RebuildAll would follow a dangling pointer.
std::vector<UiBehaviour*>& Live() {
    static std::vector<UiBehaviour*> live;
    return live;
}

template <class T>
const T* Enabled(const GameObject& go) {
    const T* t = go.GetComponent<T>();
    return t != nullptr && t->enabled() ? t : nullptr;
}

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// The children a group arranges.
void LayoutChildren(const GameObject& parent, std::vector<RectTransform*>& out) {
    out.clear();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        GameObject* c = parent.GetChild(i);
        if (!c->activeSelf())
            continue;
        RectTransform* rt = c->GetComponent<RectTransform>();
        if (rt == nullptr)
            continue;
        // A disabled LayoutElement counts as absent, so its ignoreLayout has no effect.
        const LayoutElement* e = Enabled<LayoutElement>(*c);
        if (e != nullptr && e->ignoreLayout)
            continue;
        out.push_back(rt);
    }
}

// A group's settings reduced to one axis, so that measuring and arranging need no separate code
// for width and height.
struct Axis {
    int axis;
    bool along;
    float padStart;
    float padTotal;
    bool control;
    bool expand;
    float alignment;  // 0 start (left / top) .. 1 end
};

Axis AxisOf(const HorizontalOrVerticalLayoutGroup& g, int axis) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives row 1 and
    // column 2, hence alignment 0.5 on y and 1 on x.
    const int row = static_cast<int>(g.childAlignment) / 3;
    const int col = static_cast<int>(g.childAlignment) % 3;
    Axis a{};
    a.axis = axis;
    // True for y in a vertical group and for x in a horizontal one.
    a.along = (axis == 1) == g.vertical();
    a.padStart = axis == 0 ? g.padding.left : g.padding.top;
    a.padTotal = axis == 0 ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
    a.control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    a.expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    a.alignment = (axis == 0 ? col : row) * 0.5f;
    return a;
}

LayoutSizes ChildSizes(const RectTransform& child, const Axis& a) {
    LayoutSizes s;
    if (a.control) {
        s = LayoutSizesOf(child, a.axis);
    } else {
        // An uncontrolled child cannot shrink or grow, so both sizes are its sizeDelta. That
        // equals its real size once its anchors coincide, as SetChildAlongAxis leaves them.
        s.min = s.preferred = Get(child.sizeDelta(), a.axis);
    }
    // Forced expansion gives every child a weight of at least 1, so otherwise rigid children share
    // the surplus equally; a larger weight is kept.
    if (a.expand)
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Along the axis the children add up, across it the largest one counts. With a total padding of
// 10, spacing 5 and children preferring 30 and 40, the preferred size is 10 + 30 + 5 + 40 = 85
// along and 40 + 10 = 50 across. An empty group measures just its padding.
LayoutSizes GroupSizes(const HorizontalOrVerticalLayoutGroup& g, const GameObject& go, int axis) {
    std::vector<RectTransform*> children;
    LayoutChildren(go, children);
    const Axis a = AxisOf(g, axis);
    LayoutSizes total{a.padTotal, a.padTotal, 0};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes s = ChildSizes(*children[i], a);
        if (a.along) {
            const float gap = i == 0 ? 0 : g.spacing;
            total.min += s.min + gap;
            total.preferred += std::max(s.min, s.preferred) + gap;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + a.padTotal);
            total.preferred = std::max(total.preferred, std::max(s.min, s.preferred) + a.padTotal);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

// Anchors the child at the parent's top-left corner and places it `pos` from that corner.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Starts from the current placement so that the other axis keeps its size and position until
    // its own pass.
    RectPlacement p = child.placement();
    p.anchorMin = {0, 1};
    p.anchorMax = {0, 1};
    SetAxis(p.sizeDelta, axis, size);
    // The anchor is at the top and y points up, so offsets downwards are negative. With pos 10,
    // size 40 and a centred pivot, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    SetAxis(p.anchoredPosition, axis,
            axis == 0 ? pos + size * p.pivot.x : -pos - size * (1 - p.pivot.y));
    child.SetPlacement(p);
}

void Arrange(const HorizontalOrVerticalLayoutGroup& g, RectTransform& rt, int axis) {
    std::vector<RectTransform*> children;
    LayoutChildren(rt.gameObject(), children);
    if (g.reverseArrangement)
        std::reverse(children.begin(), children.end());
    const Axis a = AxisOf(g, axis);
    const float size = Get(rt.rect().size(), axis);
    // Takes a content size without padding and returns its leading edge. For size 200, padding 10
    // on both sides, content 100 and alignment 0.5 this is 10 + (200 - 100 - 20) * 0.5 = 50.
    auto startOffset = [&](float required) {
        return a.padStart + (size - required - a.padTotal) * a.alignment;
    };
    if (a.along) {
        const LayoutSizes total = GroupSizes(g, rt.gameObject(), axis);
        float pos = a.padStart;
        float perFlexible = 0;
        const float surplus = size - total.preferred;
        if (surplus > 0) {
            // With no flexible child to take the surplus, the whole block is aligned instead. The
            // preferred total already includes the padding, which startOffset subtracts itself, so
            // it is removed first.
            if (total.flexible == 0)
                pos = startOffset(total.preferred - a.padTotal);
            else
                perFlexible = surplus / total.flexible;
        }
        // How far all children have grown from minimum to preferred: totals of 100 and 200 in a
        // size of 150 give 0.5. Below the minimum it stays 0 and the children overflow; equal
        // totals are handled apart to avoid dividing by zero.
        const float lerp = total.min != total.preferred
                               ? Clamp01((size - total.min) / (total.preferred - total.min))
                               : 0.0f;
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, a);
            // A surplus of 60 over weights 1 and 2 adds 20 and 40.
            const float childSize =
                LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * perFlexible;
            if (a.control) {
                SetChildAlongAxis(*child, axis, pos, childSize);
            } else {
                // The slot is still worked out as for a controlled child, but the child keeps its
                // own size and is aligned within it.
                const float own = Get(child->sizeDelta(), axis);
                SetChildAlongAxis(*child, axis, pos + (childSize - own) * a.alignment, own);
            }
            pos += childSize + g.spacing;
        }
        return;
    }
    const float inner = size - a.padTotal;
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, a);
        // A flexible child fills the inner size, others stop at their preferred size, and the
        // minimum wins over both. With size 100, padding 20, minimum 30 and preferred 120 the
        // result is 80.
        const float required =
            std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
        const float start = startOffset(required);
        if (a.control) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            const float own = Get(child->sizeDelta(), axis);
            SetChildAlongAxis(*child, axis, start + (required - own) * a.alignment, own);
        }
    }
}

void ApplyFitter(const ContentSizeFitter& f, RectTransform& rt, int axis) {
    const auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained)
        return;
    const LayoutSizes s = LayoutSizesOf(rt, axis);
    const float size = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
    rt.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.parent(); p != nullptr; p = p->parent())
        ++d;
    return d;
}

// Reorders the list and removes duplicates in place.
void Rebuild(std::vector<RectTransform*>& targets) {
    // Parents before children; objects at the same depth do not affect each other.
    std::sort(targets.begin(), targets.end(), [](RectTransform* a, RectTransform* b) {
        const int da = Depth(a->gameObject());
        const int db = Depth(b->gameObject());
        return da != db ? da < db : a < b;
    });
    // An object with both a fitter and a group is registered twice. The address tie-break in the
    // sort puts equal pointers next to each other, which unique needs.
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    // Widths are settled for all targets first, so a height that depends on a width is measured
    // against the new one.
    for (int axis = 0; axis < 2; ++axis) {
        for (RectTransform* rt : targets) {
            const GameObject& go = rt->gameObject();
            if (!go.activeInHierarchy())
                continue;
            // The fitter goes first because Arrange divides up the rectangle the fitter has just
            // resized.
            if (const auto* f = Enabled<ContentSizeFitter>(go))
                ApplyFitter(*f, *rt, axis);
            if (const auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go))
                Arrange(*g, *rt, axis);
        }
    }
}

}  // namespace

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis) {
    const GameObject& go = rect.gameObject();
    LayoutSizes s;
    if (const auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go)) {
        // A group hides the object's graphic: its preferred size is then not consulted.
        s = GroupSizes(*g, go, axis);
    } else if (const Graphic* gr = rect.Parts().graphic; gr != nullptr && gr->enabled()) {
        s.preferred = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
    }
    if (const auto* e = Enabled<LayoutElement>(go)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Each value is overridden on its own, and 0 counts as an override.
        if (min >= 0)
            s.min = min;
        if (pref >= 0)
            s.preferred = pref;
        if (flex >= 0)
            s.flexible = flex;
    }
    // A minimum of 80 over content preferring 50 thus yields a preferred size of 80.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void LayoutRebuilder::ForceRebuild(RectTransform& root) {
    std::vector<RectTransform*> targets;
    root.gameObject().ForEachInTree([&](GameObject& go) {
        if (Enabled<ContentSizeFitter>(go) != nullptr ||
            Enabled<HorizontalOrVerticalLayoutGroup>(go) != nullptr) {
            if (RectTransform* rt = go.GetComponent<RectTransform>())
                targets.push_back(rt);
        }
    });
    Rebuild(targets);
}

void LayoutRebuilder::RebuildAll() {
    if (Live().empty())
        return;
    // Static to reuse its storage from call to call; the contents are valid during one call only.
    static std::vector<RectTransform*> targets;
    targets.clear();
    for (UiBehaviour* b : Live()) {
        if (RectTransform* rt = b->GetComponent<RectTransform>())
            targets.push_back(rt);
    }
    Rebuild(targets);
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
    Live().push_back(this);
}
void HorizontalOrVerticalLayoutGroup::OnDisable() {
    std::erase(Live(), this);
}
void ContentSizeFitter::OnEnable() {
    Live().push_back(this);
}
void ContentSizeFitter::OnDisable() {
    std::erase(Live(), this);
}

}  // namespace engine

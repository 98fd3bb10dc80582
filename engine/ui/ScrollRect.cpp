/*
 * Scrolls a content rectangle inside a view, with both measured in the view's local space. Drag
 * and wheel input and the normalized setters move the content's anchored position; LateUpdate then
 * applies elastic return or inertia, tracks velocity during a drag, and refreshes the scrollbar
 * and raises onValueChanged after a change. The calculations read cached bounds, so UpdateBounds
 * has to run before them and again after a move. The scrollbar link runs both ways: its event sets
 * the position, while LateUpdate writes the position back without notifying.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/ui/UiQueries.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Damps a distance so that it levels off towards viewSize as it grows, keeping its sign. With a
// viewSize of 100, a distance of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Settings and references are copied; the listeners of onValueChanged, velocity, drag state and
// barToken_ are not. A copied token would make the clone unsubscribe a listener it never added.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UiBehaviour(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      verticalScrollbarVisibility(other.verticalScrollbarVisibility),
      verticalScrollbarSpacing(other.verticalScrollbarSpacing),
      verticalScrollbar_(other.verticalScrollbar_) {}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    map.Remap(verticalScrollbar_);
}

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get())
        return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::Listen() {
    // Dropping the old subscription first means a repeated call cannot leave two listeners on the
    // bar.
    Unlisten();
    if (Scrollbar* bar = verticalScrollbar_.get()) {
        barToken_ = bar->onValueChanged.AddListener([this](float v) { SetNormalized(1, v); });
    }
}

void ScrollRect::Unlisten() {
    if (Scrollbar* bar = verticalScrollbar_.get(); bar != nullptr && barToken_ != 0)
        bar->onValueChanged.RemoveListener(barToken_);
    barToken_ = 0;
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    // This must come before the Reset, because Unlisten finds the old bar through
    // verticalScrollbar_. While disabled, the new bar stays unsubscribed until OnEnable.
    Unlisten();
    verticalScrollbar_.Reset(bar);
    if (isActiveAndEnabled())
        Listen();
}

void ScrollRect::OnEnable() {
    Listen();
    // Makes the next LateUpdate with content refresh the scrollbar and raise onValueChanged even
    // if nothing has moved.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    Unlisten();
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    const RectTransform& view = viewRect();
    viewBounds_ = view.rect();
    RectTransform* c = content.get();
    if (c == nullptr) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the view's space.
    Affine2 inv;
    view.LocalToWorld().Invert(inv);
    const std::array<Vec2, 4> corners = c->GetWorldCorners();
    Vec2 lo = inv.Apply(corners[0]);
    Vec2 hi = lo;
    // The content may be rotated or scaled against the view, so the box is taken over all four
    // corners rather than two opposite ones.
    for (const Vec2& w : corners) {
        const Vec2 p = inv.Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 size = hi - lo;
    Vec2 centre = (lo + hi) * 0.5f;
    // Content smaller than the view rests where its pivot says.
    const Vec2 excess = viewBounds_.size() - size;
    const Vec2 pivot = c->pivot();
    // Pads small content to the view's size on the side away from its pivot, so resting there
    // needs no correction. In a view from -50 to 50, content from 10 to 50 with pivot y = 1 has
    // excess 60: the centre moves from 30 to 0 and the size becomes 100.
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0) {
            At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that makes the content cover the view again after a move by delta;
// disabled axes and gaps within 0.001 give zero. With a view from 0 to 100 and content from 0 to
// 300, a delta of 20 uncovers the low edge and yields -20. Padding in UpdateBounds makes the
// content at least as large as the view, so only one edge per axis can be uncovered.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    const Vec2 min = contentBounds_.min() + delta;
    const Vec2 max = contentBounds_.max() + delta;
    if (horizontal) {
        const float maxOffset = viewBounds_.xMax() - max.x;
        const float minOffset = viewBounds_.xMin() - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = viewBounds_.yMax() - max.y;
        const float minOffset = viewBounds_.yMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    const Vec2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its current value, so callers can pass a whole position
    // without checking the flags themselves.
    if (!horizontal)
        position.x = now.x;
    if (!vertical)
        position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    const float contentSize = At(contentBounds_.size(), axis);
    const float viewSize = At(viewBounds_.size(), axis);
    const float viewMin = At(viewBounds_.min(), axis);
    const float contentMin = At(contentBounds_.min(), axis);
    // With nothing hidden the division below would be by zero, so the answer is just one end or
    // the other.
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -150 to 150 gives 150 / 200 = 0.75. Overscrolled
    // content gives results outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    UpdateBounds();
    // The inverse of Normalized: with 200 units hidden and the view starting at 0, a value of 0.75
    // puts the content's low edge at -150, and the anchored position shifts by the difference. The
    // value is not clamped, and the horizontal and vertical flags are not consulted here.
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    const float contentMin = At(viewBounds_.min(), axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    const float target = At(pos, axis) + contentMin - At(contentBounds_.min(), axis);
    if (std::fabs(At(pos, axis) - target) > 0.01f) {
        At(pos, axis) = target;
        c->SetAnchoredPosition(pos);
        // An explicit position ends any coasting on this axis, which would otherwise carry the
        // content away from it.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

float ScrollRect::verticalNormalizedPosition() {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
float ScrollRect::horizontalNormalizedPosition() {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A primary press halts coasting content at once, even if no drag follows.
    if (e.button == 0)
        velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    // From the press, not from where the drag threshold was crossed: the content stays under
    // the finger for the whole gesture.
    Vec2 local;
    if (!ScreenPointToLocalPoint(viewRect(), e.pressPosition, nullptr, local))
        return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !isActiveAndEnabled() || !content)
        return;
    Vec2 local;
    if (!ScreenPointToLocalPoint(viewRect(), e.position, nullptr, local))
        return;
    UpdateBounds();
    // Worked out from the stored start pair rather than added up event by event, so clamping in
    // one event leaves no error in the next.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The cached bounds describe the content where it is now, so the offset is asked for the move
    // still to be made.
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.size(), axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0)
        dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up moves the content down, back towards its start
    // With one scrolling axis the stronger wheel component drives it: a sideways delta of (3, 1)
    // scrolls a vertical view by 3.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr)
        return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            // Elastic return takes precedence over inertia on an axis that is out of bounds, and
            // works on the same velocity, so coasting runs on into the return.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                const float now = At(position, axis);
                At(position, axis) = SmoothDamp(now, now + At(offset, axis), v, elasticity,
                                                std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(v) < 1)
                    v = 0;
            } else if (inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second. Below 1 it is cut to zero,
                // since decay alone would only creep towards rest.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // A coasting step can pass the edge, so the new position is corrected before it is
        // written.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Velocity comes from the content's real movement since the last pass and is kept for
        // coasting after release. Blending evens out jerky input: a dt of 0.02 gives the fresh
        // value a weight of 0.2.
        const Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Lerp(velocity_, fresh, dt * 10);
    }
    // When this is skipped, prevPosition_ already equals the current position, so the drag
    // velocity above stays correct.
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
        // Recorded after the event, so a move that a listener makes through this class does not
        // raise another event next frame.
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
    UpdateScrollbarVisibility();
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    Scrollbar* bar = verticalScrollbar_.get();
    if (bar == nullptr)
        return;
    const float contentSize = contentBounds_.height;
    // The handle shows the visible share of the content and shrinks by the offset: a view of 100
    // over content of 400 gives 0.25, or 0.2 with an offset of 20.
    bar->SetSize(contentSize > 0 ? Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentSize)
                                 : 1.0f);
    // A notifying set would come back through SetNormalized, which can move the content and zero
    // its velocity.
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::UpdateScrollbarVisibility() {
    Scrollbar* bar = verticalScrollbar_.get();
    if (bar == nullptr || verticalScrollbarVisibility == ScrollbarVisibility::Permanent)
        return;
    // Small content was padded to exactly the view's height, so it does not ask for a bar; the
    // margin absorbs rounding.
    const bool needed = contentBounds_.height > viewBounds_.height + 0.01f;
    GameObject& go = bar->gameObject();
    if (go.activeSelf() != needed)
        go.SetActive(needed);
    if (verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport) {
        RectTransform* view = viewport.get();
        const RectTransform* barRect = bar->GetComponent<RectTransform>();
        // With the horizontal anchors apart, sizeDelta.x is relative to the anchored span, so a
        // negative value makes room for the bar. A bar sizeDelta.x of 20 with spacing 4 gives -24,
        // and a hidden bar gives 0.
        if (view != nullptr && barRect != nullptr && view->anchorMin().x != view->anchorMax().x) {
            Vec2 sd = view->sizeDelta();
            const float want = needed ? -(barRect->sizeDelta().x + verticalScrollbarSpacing) : 0;
            if (sd.x != want) {
                sd.x = want;
                view->SetSizeDelta(sd);
            }
        }
    }
}

}  // namespace engine

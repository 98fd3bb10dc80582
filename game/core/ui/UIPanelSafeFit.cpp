/*
 * Compares the panel's laid-out size and its parent's with the sizes of the last fit on each late
 * update, and writes a new uniform local scale when either changed or dirty_ is set. dirty_ is
 * raised on enable, by the motion's Completed event and by a change of the panel's size. It is
 * cleared only when a fit goes ahead, so a request made during the animation survives until it
 * ends.
 */
#include "game/core/ui/UIPanelSafeFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace kv {

namespace {

bool Same(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < UIPanelSafeFit::SameTolerance;
}

bool Same(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < UIPanelSafeFit::SameTolerance;
}

}  // namespace

void UIPanelSafeFit::Cache() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    rect_ = rect;
    parent_ = rect != nullptr ? rect->parentRect() : nullptr;
    motion_ = GetComponentInParent<ConversationPanelMotion>(true);
    if (rect != nullptr)
        seenSize_ = rect->rect().size();
}

void UIPanelSafeFit::OnEnable() {
    Cache();
    dirty_ = true;
    // The old token goes first, so that enabling twice leaves one subscription, not two.
    Unsubscribe();
    if (ConversationPanelMotion* m = motion()) {
        token_ = m->Completed.Subscribe([this] { dirty_ = true; });
        subscribed_ = m;
    }
}

void UIPanelSafeFit::OnDisable() {
    Unsubscribe();
}

void UIPanelSafeFit::Unsubscribe() {
    // Cache() may have moved motion_ to another object; the token belongs to the one that issued
    // it, kept in subscribed_.
    if (ConversationPanelMotion* m = subscribed_.get()) {
        m->Completed.Unsubscribe(token_);
    }
    subscribed_ = nullptr;
    token_ = 0;
}

// With a padding of 16, a 1000x500 panel in an 800x600 parent gets min(768/1000, 568/500) = 0.768.
// Both panel sides must be above zero, which Fit checks first.
float UIPanelSafeFit::ScaleFor(engine::Vec2 panel, engine::Vec2 parent, float padding, bool grow) {
    float s = std::min((parent.x - 2 * padding) / panel.x, (parent.y - 2 * padding) / panel.y);
    if (s > 1.0f && !grow)
        s = 1.0f;
    // A parent smaller than its margins would otherwise give a zero or negative scale.
    return std::max(s, MinimumScale);
}

void UIPanelSafeFit::Fit() {
    if (!rect_)
        Cache();
    engine::RectTransform* rect = rect_.get();
    engine::RectTransform* parent = parent_.get();
    if (rect == nullptr || parent == nullptr)
        return;
    const engine::Vec2 parentSize = parent->rect().size();
    const engine::Vec2 size = rect->placement().SizeIn(parentSize);
    if (size.x != seenSize_.x || size.y != seenSize_.y) {
        seenSize_ = size;
        dirty_ = true;  // the panel's own dimensions changed
    }
    if (size.x <= 0 || size.y <= 0)
        return;
    if (ConversationPanelMotion* m = motion(); m != nullptr && m->IsAnimating())
        return;
    if (!dirty_ && Same(size, lastSize_) && Same(parentSize, lastParentSize_))
        return;
    dirty_ = false;
    lastSize_ = size;
    lastParentSize_ = parentSize;
    const float s = ScaleFor(size, parentSize, edgePadding, fillAvailableSpace);
    const engine::Vec3 target{s, s, s};
    if (!Same(rect->localScale(), target))
        rect->SetLocalScale(target);
}

}  // namespace kv

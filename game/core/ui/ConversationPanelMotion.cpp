#include "game/core/ui/ConversationPanelMotion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace kv {

float ConversationPanelMotion::Ease(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

void ConversationPanelMotion::Show(engine::RectTransform& content, float duration) {
    ResetMotion();
    panel_ = &content;
    position_ = content.anchoredPosition();
    scale_ = content.localScale();
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    group_ = group;
    entry_ = StartRoutine(Entry(std::max(duration, MinimumDuration)));
}

void ConversationPanelMotion::ResetMotion() {
    if (entry_.valid())
        StopRoutine(entry_);
    entry_ = {};
    Restore();
    animating_ = false;
}

engine::Routine ConversationPanelMotion::Entry(float duration) {
    animating_ = true;
    if (engine::CanvasGroup* group = group_.get()) {
        group->interactable = false;
        group->blocksRaycasts = true;
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Pose(Ease(elapsed / duration));
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    Restore();
    entry_ = {};
    animating_ = false;
    Completed.Invoke();
}

void ConversationPanelMotion::Pose(float a) {
    if (engine::CanvasGroup* group = group_.get())
        group->alpha = a;
    if (engine::RectTransform* panel = panel_.get()) {
        panel->SetAnchoredPosition({position_.x, position_.y - RiseDistance * (1.0f - a)});
        const float s = StartScale + (1.0f - StartScale) * std::clamp(a, 0.0f, 1.0f);
        panel->SetLocalScale({scale_.x * s, scale_.y * s, scale_.z * s});
    }
}

void ConversationPanelMotion::Restore() {
    if (engine::CanvasGroup* group = group_.get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (engine::RectTransform* panel = panel_.get()) {
        panel->SetAnchoredPosition(position_);
        panel->SetLocalScale(scale_);
    }
}

namespace {

// Sits beside the button added to a linked label and remembers which button a tap presses, so
// linking the same label again retargets it instead of stacking a second press.
class TapRelay : public engine::Component {
public:
    engine::Ref<engine::Button> target;
};

}  // namespace

void ConversationPanelMotion::LinkTextToButton(engine::Text* label, engine::Button* action) {
    if (label == nullptr || action == nullptr)
        return;
    label->raycastTarget = true;
    engine::GameObject& object = label->gameObject();
    if (object.IsChildOf(action->gameObject()))
        return;
    if (auto* relay = object.GetComponent<TapRelay>()) {
        relay->target = action;
        return;
    }
    engine::Button& button = object.AddComponent<engine::Button>();
    button.transition = engine::Transition::None;
    button.navigation = engine::NavigationMode::None;
    TapRelay& relay = object.AddComponent<TapRelay>();
    relay.target = action;
    engine::Ref<TapRelay> link = &relay;
    button.onClick.AddListener([link] {
        TapRelay* r = link.get();
        engine::Button* b = r != nullptr ? r->target.get() : nullptr;
        if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable())
            return;
        b->onClick.Invoke();
    });
}

engine::Text& ConversationPanelMotion::AddTapHint(engine::Text& line, std::string caption) {
    engine::RectTransform& lineRect = engine::RectTransform::Of(line.gameObject());
    engine::RectTransform& rect = engine::RectTransform::Create("Tap Hint", &line.gameObject());
    engine::Text& hint = rect.gameObject().AddComponent<engine::Text>();
    const engine::Vec2 low = lineRect.offsetMin();
    lineRect.SetOffsetMin({low.x, low.y + 8.0f});
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0, 20});
    rect.SetAnchoredPosition({0, 0});
    hint.font = line.font;
    hint.color = line.color;
    hint.fontSize = 18;
    hint.fontStyle = engine::FontStyleKind::Bold;
    hint.alignment = engine::TextAnchor::MiddleRight;
    hint.text = std::move(caption);
    return hint;
}

void ConversationPanelMotion::SetTapHint(engine::Text& line, engine::Text& hint, bool available) {
    line.raycastTarget = available;
    hint.gameObject().SetActive(available);
}

void ConversationPanelMotion::PlaceCloseButton(engine::RectTransform* button,
                                               engine::RectTransform* box,
                                               engine::RectTransform* heading) {
    if (button == nullptr || box == nullptr)
        return;
    button->SetParent(box, false);
    button->SetPivot({1, 1});
    button->SetAnchors({1, 1}, {1, 1});
    button->SetAnchoredPosition({-16, -16});
    button->SetLocalScale({1, 1, 1});
    button->SetAsLastSibling();
    if (heading == nullptr)
        return;
    heading->SetAnchors({0, 1}, {1, 1});
    heading->SetOffsetMin({40, -76});
    heading->SetOffsetMax({-(32 + button->rect().width), -25});
}

}  // namespace kv

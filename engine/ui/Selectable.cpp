/*
 * Reduces hover, press, selection and usability to one visual state and tints the target graphic
 * to match. The event handlers change a flag and call Evaluate, which works out the state and
 * passes it to DoStateTransition when it differs from the one last shown, or when an instant
 * change is asked for. OnEnable sets the starting look, Update polls for changes in usability, and
 * OnDisable returns flags and tint to neutral.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins over the object's own.
    if (!targetGraphic)
        targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value)
        return;
    interactable_ = value;
    // Only a selection held by this object is dropped; another control's selection stays.
    if (!value && EventSystem::Current().currentSelectedGameObject() == &gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    // lastInteractable_ is left alone, so the next Update sees the change too and ends a press in
    // progress.
    Evaluate(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && enabled() && GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority: a control both selected and hovered shows
    // Selected.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (isPointerDown_)
        return SelectionState::Pressed;
    if (hasSelection_)
        return SelectionState::Selected;
    if (isPointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnEnable() {
    // Recorded here so that the first Update does not take the starting state for a change.
    lastInteractable_ = IsInteractable();
    Evaluate(true);
}

void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    hasSelection_ = false;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.get())
            g->CrossFadeColor(Color::White(), 0, true, true);
    }
    // Set directly, since Evaluate could pick Disabled here and tint the graphic again.
    shown_ = SelectionState::Normal;
}

void Selectable::Update() {
    // Canvas groups change without telling their controls.
    const bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        // Without this, a press begun before the control was turned off would show again once it
        // is usable.
        if (!now) {
            isPointerDown_ = false;
        }
        Evaluate(false);
    }
}

void Selectable::Evaluate(bool instant) {
    const SelectionState s = currentSelectionState();
    // An instant call skips this test, so OnEnable applies the tint even when shown_ already
    // matches.
    if (!instant && s == shown_)
        return;
    shown_ = s;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint)
        return;
    Graphic* g = targetGraphic.get();
    if (g == nullptr)
        return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0)
        return;
    if (IsInteractable() && navigation != NavigationMode::None)
        Select();
    isPointerDown_ = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0)
        return;
    isPointerDown_ = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    Evaluate(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Evaluate(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Evaluate(false);
}

}  // namespace engine

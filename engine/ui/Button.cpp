/*
 * Routes button-0 clicks and submits through Press, so one check of active, enabled and
 * interactable gates onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData& e) {
    Press();
    e.Use();
}

}  // namespace engine

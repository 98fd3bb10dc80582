#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    Engine::HandlerScope scope;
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

#pragma once

#include <utility>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its click handlers when tapped (press and release on it, not cancelled
// by dragging away) or submitted with Enter while selected, and only while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    Button(const Button&) = default;  // the copy's onClick starts empty
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    UiEvent<> onClick;

    // Runs the click handlers as a tap would (nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

// Adds a click handler to a button a scene may or may not have built.
template <class F>
void OnClick(Button* button, F&& handler) {
    if (button != nullptr)
        button->onClick.AddListener(std::forward<F>(handler));
}

}  // namespace engine

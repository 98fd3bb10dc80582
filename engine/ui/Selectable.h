#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Tints of a control's states and how fast it changes between them.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition : uint8_t { None, ColorTint };
// Keyboard or pad moves between controls; the game turns it off everywhere, which also means
// a press does not select the control.
enum class NavigationMode : uint8_t { None, Automatic };

// Base of the controls: tracks hover, press and selection, knows whether it can be used (its
// own flag and every canvas group above), and tints its target graphic by state. The state is
// Disabled when not interactable, else Pressed while pressed, else Selected, else Highlighted
// while hovered, else Normal; changes fade over colors.fadeDuration of unscaled time.
class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Selectable>(*this);
    }
    void OnCloned(const CloneMap& map) override;

    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    NavigationMode navigation = NavigationMode::Automatic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag, enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return isPointerDown_ && IsInteractable(); }
    bool IsHighlighted() const { return isPointerInside_ && IsInteractable(); }
    // Makes this the event system's selected object.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    // Applies the current state's tint (at once or with the fade).
    void Evaluate(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    bool lastInteractable_ = true;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine

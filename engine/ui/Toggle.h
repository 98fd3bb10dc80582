#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off control. Its graphic (a check mark) is shown while on, fading over 0.1 s unless the
// transition is None. A tap or Enter flips it; SetIsOnWithoutNotify changes it silently.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition : uint8_t { None, Fade };

    Toggle() = default;
    Toggle(const Toggle&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void OnCloned(const CloneMap& map) override;

    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // Joins (or with null leaves) a group where at most one toggle is on.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    // The graphic is usually assigned after the toggle is added: show its state at start.
    void Start() override { PlayEffect(true); }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine

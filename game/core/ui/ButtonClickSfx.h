#pragma once
// Gives a button the click sound ("Click", slightly varied in pitch) while it is interactable.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace kv {

class ButtonClickSfx : public engine::Component {
public:
    static constexpr const char* ClipName = "Click";
    static constexpr float Cooldown = 0.045f;

    ButtonClickSfx() = default;
    ButtonClickSfx(const ButtonClickSfx& other) : engine::Component(other) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<ButtonClickSfx>(*this);
    }

    engine::Button* button() const { return button_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button_;
    engine::EventToken token_ = 0;
};

}  // namespace kv

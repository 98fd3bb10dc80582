#pragma once
// MotorPedal: one of the gas and brake pedals of the motorbike-taxi street. It is held while a
// finger presses it and only accepts a press while usable.

#include <optional>

#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Image;
}

namespace kv {

class MotorPedal : public engine::UiBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    // Pressed: 42 % toward white; unusable: 35 % toward opaque black; else the resting colour.
    static engine::Color SurfaceColor(engine::Color resting, bool pressed, bool usable);

    bool Held() const { return pointer_.has_value(); }
    bool Usable() const { return usable_; }
    void Configure(engine::Image* face);
    void SetUsable(bool usable);
    void Release();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override { Release(); }

private:
    void Recolor();

    std::optional<int> pointer_;
    bool usable_ = false;
    engine::Image* surface_ = nullptr;
    engine::Color restingColor_ = engine::Color::White();
};

}  // namespace kv

#pragma once
// SprintToggle: the on-screen run button. A tap flips it; the movement reads IsActive every
// frame and switches it off itself when running is not allowed.

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace kv {

class SprintToggle : public engine::UiBehaviour {
public:
    static constexpr engine::Color kActiveColor{1.0f, 0.76f, 0.23f, 1.0f};

    bool IsActive() const { return isActive_; }
    void SetActive(bool active);
    void Toggle();

    engine::Image* IconImage() const { return icon_; }
    engine::Image* RingImage() const { return ring_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recolor();

    bool isActive_ = false;
    engine::Button* button_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Image* ring_ = nullptr;
    engine::Color originalIcon_ = engine::Color::White();
    engine::Color originalRing_ = engine::Color::White();
    engine::EventToken clickToken_ = 0;
};

}  // namespace kv

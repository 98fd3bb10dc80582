/*
 * Keeps the running flag and tints the icon and ring to match. Awake must come first: it saves the
 * untinted colours that Recolor goes back to and finds the button that OnEnable listens to.
 * OnDisable stops the listening and clears the flag.
 */
#include "game/player/controls/SprintToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kv {
namespace {

engine::Image* ChildImage(engine::GameObject& owner, std::string_view name) {
    engine::GameObject* child = owner.FindChild(name);
    return child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void SprintToggle::Awake() {
    button_ = GetComponent<engine::Button>();
    icon_ = ChildImage(gameObject(), "Icon");
    ring_ = ChildImage(gameObject(), "Ring");
    if (icon_ != nullptr)
        originalIcon_ = icon_->color;
    if (ring_ != nullptr)
        originalRing_ = ring_->color;
}

void SprintToggle::OnEnable() {
    if (button_ != nullptr) {
        // Token 0 means no listener. Dropping an old one first keeps a tap from flipping the flag
        // twice.
        if (clickToken_ != 0)
            button_->onClick.RemoveListener(clickToken_);
        clickToken_ = button_->onClick.AddListener([this] { Toggle(); });
    }
    Recolor();
}

void SprintToggle::OnDisable() {
    if (button_ != nullptr && clickToken_ != 0)
        button_->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    // Leaving a scene and coming back never keeps running switched on.
    isActive_ = false;
    Recolor();
}

void SprintToggle::SetActive(bool active) {
    isActive_ = active;
    Recolor();
}

void SprintToggle::Toggle() {
    isActive_ = !isActive_;
    Recolor();
}

// Either image may be missing; the flag works without them.
void SprintToggle::Recolor() {
    if (icon_ != nullptr)
        icon_->color = isActive_ ? kActiveColor : originalIcon_;
    if (ring_ != nullptr)
        ring_->color = isActive_ ? kActiveColor : originalRing_;
}

}  // namespace kv

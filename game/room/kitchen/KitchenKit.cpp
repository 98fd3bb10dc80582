/*
 * Wraps the phone screen's box, label and button helpers with the kitchen's look. Each call
 * creates new objects under the given parent and returns a reference to the component, which lets
 * the caller adjust it or keep its address. The one piece of state is the corner sprite, shared by
 * the cards and buttons.
 */
#include "game/room/kitchen/KitchenKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/room/kitchen/KitchenPanel.h"

namespace kv {

engine::Image& KitchenKit::Card(const std::string& name, engine::RectTransform& parent, float x,
                                float y, float w, float h, engine::Color tint, bool rounded) const {
    engine::RectTransform& rect = PhoneScreen::Box(name, parent, x, y, w, h);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = tint;
    image.raycastTarget = false;
    if (rounded) {
        // Sliced drawing stretches the middle of the sprite and keeps its corners, so one small
        // picture fits cards of many sizes.
        image.sprite = corners_;
        image.type = engine::ImageType::Sliced;
        image.pixelsPerUnitMultiplier = 2.0f;
    }
    return image;
}

engine::Text& KitchenKit::Label(engine::RectTransform& parent, const std::string& text, float x,
                                float y, float w, float h, int size,
                                engine::TextAnchor align) const {
    return PhoneScreen::Label("Teks", parent, text, size, KitchenPanel::Paper, x, y, w, h, align,
                              true);
}

engine::Button& KitchenKit::Button(engine::RectTransform& parent, const std::string& name,
                                   const std::string& caption, float x, float y, float w, float h,
                                   engine::Color tint, std::function<void()> click) const {
    engine::RectTransform& rect = PhoneScreen::Box(name, parent, x, y, w, h);
    engine::Button& button = PhoneScreen::MakeButton(rect, corners_, tint, std::move(click));
    // An exact colour match: a gold mixed by hand instead of taken from KitchenPanel::Gold gets
    // the light caption.
    const bool gold = tint == KitchenPanel::Gold;
    PhoneScreen::Label("Label", rect, caption, 28, gold ? KitchenPanel::Ink : KitchenPanel::Paper,
                       5, 0, w - 10, h, engine::TextAnchor::MiddleCenter, true);
    button.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
    return button;
}

engine::Text& KitchenKit::Caption(engine::Button& button) {
    // Neither lookup is checked, so the button must come from Button() and its child must keep the
    // name "Label".
    return *button.gameObject().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace kv

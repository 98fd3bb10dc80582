#pragma once
// The look shared by the main menu and the life windows (profile overlay, sleep popup, game-over
// card): a dark card with warm text, rounded buttons with a centred caption, a dimmed backdrop
// behind modal windows, volume sliders and a one-line text entry. Positions are centred on the
// parent (pivot and anchors at its centre), in canvas units.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UiParent.h"

namespace kv {

class MenuWindowKit {
public:
    static constexpr engine::Color Ink{0.95f, 0.93f, 0.86f, 1.0f};
    static constexpr engine::Color Muted{0.78f, 0.76f, 0.68f, 1.0f};
    static constexpr engine::Color Gold{0.95f, 0.75f, 0.30f, 1.0f};
    static constexpr engine::Color CardColor{0.11f, 0.15f, 0.14f, 0.97f};
    static constexpr engine::Color InsetColor{0.07f, 0.10f, 0.09f, 1.0f};
    static constexpr engine::Color BackdropColor{0.01f, 0.02f, 0.02f, 0.72f};
    static constexpr engine::Color PrimaryColor{0.84f, 0.52f, 0.16f, 1.0f};
    static constexpr engine::Color SecondaryColor{0.25f, 0.34f, 0.31f, 1.0f};
    static constexpr engine::Color DangerColor{0.72f, 0.22f, 0.18f, 1.0f};
    static constexpr engine::Color ErrorColor{1.0f, 0.55f, 0.45f, 1.0f};

    // A root object with a screen-space overlay canvas drawn at `order`, the 1600 x 900 scaler,
    // a raycaster and a stretched "Safe Area" kept on the device's safe area. Returns the safe
    // area.
    static engine::RectTransform& Screen(std::string name, int order);

    static engine::RectTransform& Rect(std::string name, UiParent parent, engine::Vec2 position,
                                       engine::Vec2 size);
    // A text centred at `position`, wrapped in `size`, best-fitting down to 16 units.
    static engine::Text& Label(std::string name, UiParent parent, std::string text, int fontSize,
                               engine::Color color, engine::Vec2 position, engine::Vec2 size,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               bool bold = false);
    // A rounded card (sliced corners) that does not catch touches.
    static engine::Image& Card(std::string name, UiParent parent, engine::Vec2 position,
                               engine::Vec2 size, const engine::SpritePtr& corners,
                               engine::Color color = CardColor);
    // A rounded button with a child "Label" showing `caption`.
    static engine::Button& TextButton(std::string name, UiParent parent, std::string caption,
                                      engine::Vec2 position, engine::Vec2 size,
                                      const engine::SpritePtr& corners, engine::Color color,
                                      std::function<void()> action = {}, int fontSize = 30);
    // A window named `name` (one of the modal backdrop names) stretched over `parent`, dimming
    // what lies behind it and catching every touch, with a centred "Card" of `size` in it.
    static engine::RectTransform& ModalWindow(std::string name, UiParent parent,
                                              engine::Vec2 cardSize,
                                              const engine::SpritePtr& corners);
    // A 0..1 slider: a dark track, a gold fill and a round handle.
    static engine::Slider& VolumeSlider(std::string name, UiParent parent, engine::Vec2 position,
                                        engine::Vec2 size, const engine::SpritePtr& corners);
    // A one-line entry with a muted placeholder.
    static engine::InputField& TextInput(std::string name, UiParent parent, std::string placeholder,
                                         engine::Vec2 position, engine::Vec2 size,
                                         const engine::SpritePtr& corners);
    // A picture loaded from the assets (nothing drawn when it is missing).
    static engine::Image& Picture(std::string name, UiParent parent, std::string_view asset,
                                  engine::Vec2 position, engine::Vec2 size,
                                  engine::Color tint = engine::Color::White());
    static engine::Image& Picture(std::string name, UiParent parent, engine::SpritePtr sprite,
                                  engine::Vec2 position, engine::Vec2 size,
                                  engine::Color tint = engine::Color::White());
};

}  // namespace kv

#pragma once
// The builders every code-built screen uses: rectangles placed on the parent, labels, buttons
// and the rounded-corner sprite. Sizes and positions are canvas units of the parent's canvas.
//
// Screen recipe they assume: a root with a screen-space overlay canvas, a CanvasScaler left at
// its defaults (1600 x 900 matched on height) and a GraphicRaycaster where it takes input; under
// it a "Safe Area" made with Stretch and given a MainMenuSafeArea; the panels inside.

#include <functional>
#include <span>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UiParent.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace kv {

class PhoneScreen {
public:
    static constexpr int CornerTextureSize = 64;
    static constexpr float CornerSliceBorder = 18.0f;
    static constexpr const char* CornerTextureName = "Phone UI Corners";

    // Centred anchors and pivot, at `position` with `size`.
    static engine::RectTransform& Centered(std::string name, UiParent parent, engine::Vec2 position,
                                           engine::Vec2 size);
    // Top-left anchors and pivot: x runs right and y runs down from the parent's top-left
    // corner.
    static engine::RectTransform& Box(std::string name, UiParent parent, float x, float y, float w,
                                      float h);
    // Fills the parent exactly.
    static engine::RectTransform& Stretch(std::string name, UiParent parent);
    // A flat colour over the whole of `rect` that lets touches through; with `sliced`, that
    // sprite nine-sliced under the colour.
    static engine::Image& Fill(engine::RectTransform& rect, engine::Color color,
                               engine::SpritePtr sliced = nullptr);
    // A Box with a text in the built-in UI font, best-fitting between max(12, size - 8) and
    // size, not catching touches.
    static engine::Text& Label(std::string name, UiParent parent, std::string text, int size,
                               engine::Color color, float x, float y, float w, float h,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               bool bold = false);
    // A sliced rounded image tinted `color` and a button on it without navigation; a click runs
    // `action` when there is one.
    static engine::Button& MakeButton(engine::RectTransform& rect, engine::SpritePtr corners,
                                      engine::Color color, std::function<void()> action);

    // A new rounded-corner texture (handed back through `texture`; the caller owns it) and the
    // 9-sliced sprite over it.
    static engine::SpritePtr CreateRoundedSprite(engine::TexturePtr& texture);
    static engine::TexturePtr CreateRoundedTexture();
    // The alpha of one pixel of the rounded-corner texture (row and column from the bottom-left).
    static std::uint8_t CornerAlpha(int row, int column);
    // A clamped RGBA texture without mipmaps; pixels row by row from the bottom.
    static engine::TexturePtr Upload(std::string name, int width, int height,
                                     std::span<const engine::Color32> pixels);

    // Button tints of the kit.
    static constexpr engine::Color HighlightedTint{0.92f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Color PressedTint{0.75f, 0.84f, 0.89f, 1.0f};
};

}  // namespace kv

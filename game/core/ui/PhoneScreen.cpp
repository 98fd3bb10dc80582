/*
 * Builds interface objects from code: rectangles, fills, labels, buttons and the rounded sprite
 * that can shape them. Box and Stretch begin with Centered and then replace its anchors, and Label
 * begins with Box. The rounded sprite is computed pixel by pixel, uploaded as a texture and cut
 * with borders for slicing.
 */
#include "game/core/ui/PhoneScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kv {

using engine::RectTransform;
using engine::Vec2;

RectTransform& PhoneScreen::Centered(std::string name, UiParent parent, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Create(std::move(name), parent.object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& PhoneScreen::Box(std::string name, UiParent parent, float x, float y, float w,
                                float h) {
    RectTransform& rect = Centered(std::move(name), parent, {}, {w, h});
    // Pivot and anchors both move to the top left, so x counts rightwards and y downwards from the
    // parent's corner. The engine's y points up, hence the sign change: a y of 30 becomes -30.
    rect.SetPivot({0, 1});
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({x, -y});
    return rect;
}

RectTransform& PhoneScreen::Stretch(std::string name, UiParent parent) {
    RectTransform& rect = Centered(std::move(name), parent, {}, {});
    rect.SetAnchors({0, 0}, {1, 1});
    // Zero offsets after the anchors are set make the rectangle match its parent exactly and
    // follow its size.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

engine::Image& PhoneScreen::Fill(RectTransform& rect, engine::Color color,
                                 engine::SpritePtr sliced) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    // A fill is decoration and must not catch taps meant for what lies behind it.
    image.raycastTarget = false;
    if (sliced) {
        image.sprite = std::move(sliced);
        image.type = engine::ImageType::Sliced;
    }
    return image;
}

engine::Text& PhoneScreen::Label(std::string name, UiParent parent, std::string text, int size,
                                 engine::Color color, float x, float y, float w, float h,
                                 engine::TextAnchor align, bool bold) {
    RectTransform& rect = Box(std::move(name), parent, x, y, w, h);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    // No font of its own: the engine's built-in UI font, the one every code-built label shares.
    label.font = nullptr;
    label.fontSize = size;
    label.fontStyle = bold ? engine::FontStyleKind::Bold : engine::FontStyleKind::Normal;
    label.text = std::move(text);
    label.color = color;
    label.alignment = align;
    label.raycastTarget = false;
    label.supportRichText = false;
    label.resizeTextForBestFit = true;
    // Text too long for its box shrinks by up to 8 points, but not below 12: size 24 may go down
    // to 16, size 16 only to 12.
    label.resizeTextMinSize = std::max(12, size - 8);
    label.resizeTextMaxSize = size;
    return label;
}

engine::Button& PhoneScreen::MakeButton(RectTransform& rect, engine::SpritePtr corners,
                                        engine::Color color, std::function<void()> action) {
    engine::GameObject& object = rect.gameObject();
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(corners);
    image.type = engine::ImageType::Sliced;
    image.color = color;
    engine::Button& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    button.navigation = engine::NavigationMode::None;
    button.colors.highlightedColor = HighlightedTint;
    button.colors.pressedColor = PressedTint;
    // The action may be empty, and calling an empty std::function throws, so such a button simply
    // does nothing.
    button.onClick.AddListener([action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

std::uint8_t PhoneScreen::CornerAlpha(int row, int column) {
    const float half = CornerTextureSize * 0.5f;
    // Measures how far the pixel's centre lies outside an inner square that reaches 15 from the
    // middle of the texture; within the square the distance is 0. Alpha is full up to a distance
    // of 16.5 and gone at 17.5, which leaves a soft rim one pixel wide. For dx 16.5 and dy 4.5 the
    // distance is about 17.10, the coverage 0.40 and the alpha 101.
    const float dy = std::max(0.0f, std::fabs(static_cast<float>(row) + 0.5f - half) - 15.0f);
    const float dx = std::max(0.0f, std::fabs(static_cast<float>(column) + 0.5f - half) - 15.0f);
    const float a = std::clamp(17.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(a * 255.0f);
}

engine::TexturePtr PhoneScreen::CreateRoundedTexture() {
    constexpr int n = CornerTextureSize;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // White pixels let the image's colour tint the shape, so only alpha carries the
            // outline. The shape is symmetric, so it does not matter whether rows count from the
            // top or the bottom.
            pixels[static_cast<std::size_t>(i * n + j)] = {255, 255, 255, CornerAlpha(i, j)};
        }
    }
    return Upload(CornerTextureName, n, n, pixels);
}

engine::SpritePtr PhoneScreen::CreateRoundedSprite(engine::TexturePtr& texture) {
    texture = CreateRoundedTexture();
    constexpr float n = CornerTextureSize;
    constexpr float b = CornerSliceBorder;
    // The borders keep the corners at their own size when a sliced image is stretched.
    return engine::Sprite::Create(texture, {0, 0, n, n}, {0.5f, 0.5f}, 100.0f, {b, b, b, b},
                                  CornerTextureName);
}

engine::TexturePtr PhoneScreen::Upload(std::string name, int width, int height,
                                       std::span<const engine::Color32> pixels) {
    // CreateTexture receives a bare pointer without a length, so a count that does not fit the
    // size is turned away here with null. Both sides are widened before multiplying, which keeps
    // large sizes from overflowing int.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    engine::TextureDesc desc;
    desc.name = std::move(name);
    desc.width = width;
    desc.height = height;
    desc.filter = engine::FilterMode::Bilinear;
    // Clamping keeps bilinear filtering from blending in pixels of the opposite edge.
    desc.wrap = engine::WrapMode::Clamp;
    return engine::CreateTexture(desc, pixels.data());
}

}  // namespace kv

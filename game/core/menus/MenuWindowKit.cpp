/*
 * Builds menu UI pieces as trees of game objects and hands back a reference to the part a caller
 * goes on working with. Fixed-size pieces start in Rect, which centres them on their parent, while
 * full-size layers are stretched; components and styling are then added on top. Larger pieces
 * reuse smaller ones: TextButton and TextInput call Label, and ModalWindow calls Card. No state is
 * kept between calls, so later changes go through the returned reference. Creation order matters,
 * because later siblings draw over earlier ones.
 */
#include "game/core/menus/MenuWindowKit.h"

#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Shadow.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

// The canvas and raycaster sit on the root, but the returned rect is its "Safe Area" child, so
// content added to it keeps to the safe area. Code that must hide or remove the whole screen has
// to go up to the root.
RectTransform& MenuWindowKit::Screen(std::string name, int order) {
    engine::GameObject& root = engine::GameObject::Create(std::move(name));
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();
    return safe;
}

// Slider parts that must follow their parent's size start here too and are re-anchored afterwards.
RectTransform& MenuWindowKit::Rect(std::string name, UiParent parent, Vec2 position, Vec2 size) {
    return PhoneScreen::Centered(std::move(name), parent, position, size);
}

engine::Text& MenuWindowKit::Label(std::string name, UiParent parent, std::string text,
                                   int fontSize, Color color, Vec2 position, Vec2 size,
                                   engine::TextAnchor align, bool bold) {
    RectTransform& rect = Rect(std::move(name), parent, position, size);
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontStyle = bold ? engine::FontStyleKind::Bold : engine::FontStyleKind::Normal;
    label.color = color;
    label.alignment = align;
    // Lets a touch on the caption reach the graphic behind it, such as the button's own.
    label.raycastTarget = false;
    label.resizeTextForBestFit = true;
    // Keeps the best-fit range from inverting for small fonts: size 30 gives 16 to 30, while size
    // 12 gives 12 to 12 and so never shrinks.
    label.resizeTextMinSize = std::min(16, fontSize);
    label.resizeTextMaxSize = fontSize;
    return label;
}

engine::Image& MenuWindowKit::Card(std::string name, UiParent parent, Vec2 position, Vec2 size,
                                   const engine::SpritePtr& corners, Color color) {
    RectTransform& rect = Rect(std::move(name), parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = corners;
    image.type = engine::ImageType::Sliced;
    image.color = color;
    image.raycastTarget = false;
    auto& shadow = rect.gameObject().AddComponent<engine::Shadow>();
    // A soft edge 4 units below the card, at 28% black.
    shadow.effectColor = {0, 0, 0, 0.28f};
    shadow.effectDistance = {0, -4};
    return image;
}

engine::Button& MenuWindowKit::TextButton(std::string name, UiParent parent, std::string caption,
                                          Vec2 position, Vec2 size,
                                          const engine::SpritePtr& corners, Color color,
                                          std::function<void()> action, int fontSize) {
    RectTransform& rect = Rect(std::move(name), parent, position, size);
    engine::Button& button = PhoneScreen::MakeButton(rect, corners, color, std::move(action));
    // The caption box is inset by 12 units left and right and 4 above and below, so a 300 x 60
    // button leaves 276 x 52 for text. Longer captions shrink through Label's best fit.
    Label("Label", rect, std::move(caption), fontSize, Ink, {0, 0}, {size.x - 24, size.y - 8},
          engine::TextAnchor::MiddleCenter, true);
    return button;
}

// The returned rect is the full-size window, not the card. Content a caller adds to it becomes a
// later sibling of "Card" and draws over it, with positions still measured from the shared centre.
RectTransform& MenuWindowKit::ModalWindow(std::string name, UiParent parent, Vec2 cardSize,
                                          const engine::SpritePtr& corners) {
    RectTransform& window = PhoneScreen::Stretch(std::move(name), parent);
    auto& backdrop = window.gameObject().AddComponent<engine::Image>();
    backdrop.color = BackdropColor;
    // The card ignores touches, so one that lands on it also ends at this backdrop instead of
    // reaching the menu behind.
    backdrop.raycastTarget = true;
    Card("Card", window, {0, 0}, cardSize, corners);
    return window;
}

engine::Slider& MenuWindowKit::VolumeSlider(std::string name, UiParent parent, Vec2 position,
                                            Vec2 size, const engine::SpritePtr& corners) {
    RectTransform& root = Rect(std::move(name), parent, position, size);
    auto& touch = root.gameObject().AddComponent<engine::Image>();
    // Invisible, yet the one image here whose raycastTarget is not switched off: it makes the
    // whole `size` area the touch target, not just the thin track.
    touch.color = Color::Clear();
    auto& slider = root.gameObject().AddComponent<engine::Slider>();
    slider.navigation = engine::NavigationMode::None;

    RectTransform& track = Rect("Track", root, {0, 0}, {size.x, 14});
    track.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors now span the root's width, so the size delta is added to that width. Keeping
    // size.x here would make the track twice as wide as the slider.
    track.SetSizeDelta({0, 14});
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.sprite = corners;
    trackImage.type = engine::ImageType::Sliced;
    // Shrinks the sliced corners to a quarter so they fit a bar only 14 units high.
    trackImage.pixelsPerUnitMultiplier = 4;
    trackImage.color = InsetColor;
    trackImage.raycastTarget = false;

    RectTransform& fillArea = PhoneScreen::Stretch("Fill Area", root);
    // Insets top and bottom equally to leave a 14-unit strip level with the track: for a height of
    // 40 each inset is 13, and 40 - 26 = 14.
    fillArea.SetOffsetMin({0, size.y * 0.5f - 7});
    fillArea.SetOffsetMax({0, -(size.y * 0.5f - 7)});
    RectTransform& fill = PhoneScreen::Stretch("Fill", fillArea);
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = corners;
    fillImage.type = engine::ImageType::Sliced;
    fillImage.pixelsPerUnitMultiplier = 4;
    fillImage.color = Gold;
    fillImage.raycastTarget = false;

    RectTransform& slide = PhoneScreen::Stretch("Handle Slide Area", root);
    RectTransform& handle = Rect("Handle", slide, {0, 0}, {size.y, 0});
    // Pinned to the left edge at full height. The width equals the slider's height, so the handle
    // is square before its corners are rounded.
    handle.SetAnchors({0, 0}, {0, 1});
    handle.SetSizeDelta({size.y, 0});
    auto& handleImage = handle.gameObject().AddComponent<engine::Image>();
    handleImage.sprite = corners;
    handleImage.type = engine::ImageType::Sliced;
    handleImage.color = Ink;
    handleImage.raycastTarget = false;

    // Links the finished parts to the slider. Its value, range and change handler are not set here
    // and stay with the caller.
    slider.fillRect.Reset(&fill);
    slider.handleRect.Reset(&handle);
    slider.targetGraphic.Reset(&handleImage);
    return slider;
}

engine::InputField& MenuWindowKit::TextInput(std::string name, UiParent parent,
                                             std::string placeholder, Vec2 position, Vec2 size,
                                             const engine::SpritePtr& corners) {
    RectTransform& box = Rect(std::move(name), parent, position, size);
    auto& frame = box.gameObject().AddComponent<engine::Image>();
    frame.sprite = corners;
    frame.type = engine::ImageType::Sliced;
    frame.color = InsetColor;
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.navigation = engine::NavigationMode::None;
    field.caretColor = Gold;
    field.targetGraphic.Reset(&frame);

    // Margins of 18 units at the sides and 6 above and below: a 400 x 60 box leaves 364 x 48 for
    // text.
    const Vec2 inner{size.x - 36, size.y - 12};
    // What is typed stays inside the box: the area clips it and the field scrolls it.
    RectTransform& area = Rect("Text Area", box, {0, 0}, inner);
    area.gameObject().AddComponent<engine::RectMask>();
    engine::Text& shown =
        Label("Text", area, "", 32, Ink, {0, 0}, inner, engine::TextAnchor::MiddleLeft);
    // Undoes Label's best fit, which would shrink long input instead of letting it scroll.
    // Overflow keeps it on one line, and the mask cuts off what sticks out. The placeholder keeps
    // best fit, so a long hint shrinks.
    shown.resizeTextForBestFit = false;
    shown.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::Text& hint = Label("Placeholder", area, std::move(placeholder), 32, Muted, {0, 0},
                               inner, engine::TextAnchor::MiddleLeft);
    hint.fontStyle = engine::FontStyleKind::Italic;
    field.textComponent.Reset(&shown);
    field.placeholder.Reset(&hint);
    return field;
}

// A failed load that yields a null sprite is handled by the overload below.
engine::Image& MenuWindowKit::Picture(std::string name, UiParent parent, std::string_view asset,
                                      Vec2 position, Vec2 size, Color tint) {
    return Picture(std::move(name), parent, engine::Resources::Load<engine::Sprite>(asset),
                   position, size, tint);
}

engine::Image& MenuWindowKit::Picture(std::string name, UiParent parent, engine::SpritePtr sprite,
                                      Vec2 position, Vec2 size, Color tint) {
    RectTransform& rect = Rect(std::move(name), parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    // An image without a sprite draws as a plain coloured rectangle, as the modal backdrop does,
    // so a missing picture is made transparent. The test reads image.sprite because `sprite` has
    // already been moved from.
    image.color = image.sprite ? tint : Color::Clear();
    return image;
}

}  // namespace kv

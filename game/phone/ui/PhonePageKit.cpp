/*
 * Makes the phone's shared widgets by placing a box with PhoneScreen and then painting it, making
 * it a button or filling it with child boxes. Callers give positions from the parent's top-left
 * with y running down; the sign is flipped here just where a box is given a new pivot for turning.
 * Icons are looked up by name and scaled from the unit square into plain bars and boxes, all in
 * one colour.
 */
#include "game/phone/ui/PhonePageKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhoneIcons.h"

namespace kv {

using engine::Color;
using engine::RectTransform;

namespace {

engine::Image& Paint(RectTransform& rect, Color colour, bool rounded) {
    // A null sprite gives square corners.
    return PhoneScreen::Fill(rect, colour, rounded ? PhonePageKit::Corners() : nullptr);
}

// The bar is laid flat with the stroke's length, then turned about its start. From (0.25, 0.75) to
// (0.75, 0.25) at size 20, dx is 10 and dy is -10, so the bar is about 14.1 long and atan2(10, 10)
// turns it 45 degrees, rising to the right. A stroke with equal ends has length 0.
void DrawStroke(RectTransform& icon, const IconStroke& s, float size, Color colour) {
    const float dx = (s.to.x - s.from.x) * size;
    const float dy = (s.to.y - s.from.y) * size;
    RectTransform& bar = PhoneScreen::Box("Stroke", icon, s.from.x * size, s.from.y * size,
                                          std::hypot(dx, dy), s.thickness * size);
    // Pinned at its left-middle point so the turn keeps the start where the stroke begins; the
    // icon's y runs down and the screen's rotation counts up, hence the flipped dy.
    bar.SetPivot({0, 0.5f});
    bar.SetAnchoredPosition({s.from.x * size, -s.from.y * size});
    bar.SetLocalRotationZ(std::atan2(-dy, dx) * 180.0f / std::numbers::pi_v<float>);
    Paint(bar, colour, false);
}

void DrawShape(RectTransform& icon, const IconShape& s, float size, Color colour) {
    RectTransform& box =
        PhoneScreen::Box("Shape", icon, s.x * size, s.y * size, s.w * size, s.h * size);
    // Turning about the centre needs the pivot there, and the position must then name the centre
    // instead of the corner. With x 0.2, w 0.6, y 0.1, h 0.2 and size 20, that is (10, -4). An
    // unturned box keeps the placement it was built with.
    if (s.turn != 0) {
        box.SetPivot({0.5f, 0.5f});
        box.SetAnchoredPosition({(s.x + s.w * 0.5f) * size, -(s.y + s.h * 0.5f) * size});
        box.SetLocalRotationZ(s.turn);
    }
    Paint(box, colour, s.rounded);
}

}  // namespace

engine::SpritePtr PhonePageKit::Corners() {
    // Held weakly: the boxes that draw with it keep it, and it goes with the last of them, so
    // no texture outlives the screens (or the texture store) it was made for.
    static std::weak_ptr<engine::Sprite> shared;
    if (engine::SpritePtr sprite = shared.lock())
        return sprite;
    engine::TexturePtr texture;
    engine::SpritePtr sprite = PhoneScreen::CreateRoundedSprite(texture);
    // The static pointer does not keep the sprite alive, so a caller must hold what it gets for as
    // long as it draws with it.
    shared = sprite;
    return sprite;
}

RectTransform& PhonePageKit::Fill(std::string name, UiParent parent, float x, float y, float w,
                                  float h, Color colour, bool rounded) {
    RectTransform& rect = PhoneScreen::Box(std::move(name), parent, x, y, w, h);
    Paint(rect, colour, rounded);
    return rect;
}

RectTransform& PhonePageKit::DrawHeader(UiParent content, std::string title, Color colour) {
    // This covers the whole page, so the header has to be drawn before the page's other contents
    // or it would hide them.
    Fill("App Background", content, 0, 0, PageWidth, PageHeight, Paper);
    RectTransform& header = Fill("App Header", content, 0, 0, PageWidth, 77, colour);
    // The title is a child of the content, not of the returned header, so moving or hiding the
    // header leaves it in place.
    PhoneScreen::Label("App Title", content, std::move(title), 30, Color::White(), 21, 13, 340, 51,
                       engine::TextAnchor::MiddleLeft, true);
    return header;
}

RectTransform& PhonePageKit::MessageList(std::string name, UiParent content, float top,
                                         float contentHeight) {
    // The view takes the rest of the page: a top of 74 leaves 634 - 74 = 560.
    const float viewHeight = PageHeight - top;
    RectTransform& view = PhoneScreen::Box(std::move(name), content, 0, top, PageWidth, viewHeight);
    // Transparent but hit: a drag that starts between rows still scrolls the list.
    engine::Image& catcher = view.gameObject().AddComponent<engine::Image>();
    catcher.color = Color::Clear();
    // Clips rows scrolled past the view's edges, which would otherwise be drawn over the header.
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // Short content is stretched to the view's height, leaving nothing to scroll: 300 units in a
    // 560 view become 560, while 900 stay 900 and scroll by 340.
    RectTransform& list =
        PhoneScreen::Box("Messages", view, 0, 0, PageWidth, std::max(contentHeight, viewHeight));
    scroll.content.Reset(&list);
    return list;
}

engine::Button& PhonePageKit::SymbolButton(std::string name, UiParent parent, std::string_view icon,
                                           float x, float y, float w, float h,
                                           std::function<void()> action) {
    RectTransform& rect = PhoneScreen::Box(std::move(name), parent, x, y, w, h);
    engine::Button& button =
        PhoneScreen::MakeButton(rect, Corners(), PhoneRgb(255, 255, 255, 29), std::move(action));
    constexpr float IconSize = 20;
    // Half the spare room on each side centres the icon: a button 44 wide puts it at (44 - 20) / 2
    // = 12.
    DrawIcon(rect, icon, (w - IconSize) / 2, (h - IconSize) / 2, IconSize, Color::White());
    return button;
}

engine::Button& PhonePageKit::CaptionButton(std::string name, UiParent parent, float x, float y,
                                            float w, float h, Color colour, std::string caption,
                                            int size, std::function<void()> action) {
    RectTransform& rect = PhoneScreen::Box(std::move(name), parent, x, y, w, h);
    engine::Button& button = PhoneScreen::MakeButton(rect, Corners(), colour, std::move(action));
    PhoneScreen::Label("Text", rect, std::move(caption), size, Color::White(), 0, 0, w, h,
                       engine::TextAnchor::MiddleCenter, true);
    return button;
}

engine::Text& PhonePageKit::AddMessageBadge(UiParent parent, float x, float y, int count) {
    RectTransform& badge =
        Fill("Unread Messages", parent, x, y, 23, 23, PhoneRgb(180, 46, 56), true);
    engine::Text& label =
        PhoneScreen::Label("Count", badge, engine::FormatN0(count), 15, Color::White(), 0, 0, 23,
                           23, engine::TextAnchor::MiddleCenter, true);
    // A count of 0 hides the badge but still builds it, so SetBadge can bring it up later without
    // a redraw.
    badge.gameObject().SetActive(count > 0);
    return label;
}

void PhonePageKit::SetBadge(engine::Text& label, int count) {
    label.text = engine::FormatN0(count);
    // Finds the badge as the label's direct parent, so the label must stay directly inside it. The
    // whole badge is switched, not just the number; a label with no parent only has its text
    // changed.
    if (RectTransform* badge = label.rectTransform()->parentRect())
        badge->gameObject().SetActive(count > 0);
}

RectTransform& PhonePageKit::DrawIcon(UiParent parent, std::string_view icon, float x, float y,
                                      float size, Color colour) {
    // Made before the lookup, so the caller gets a square it can place even when the name is
    // unknown.
    RectTransform& square = PhoneScreen::Box("Icon", parent, x, y, size, size);
    const IconRecipe* recipe = PhoneIcons::Find(icon);
    if (!recipe)
        return square;
    for (const IconStroke& stroke : recipe->strokes)
        DrawStroke(square, stroke, size, colour);
    for (const IconShape& shape : recipe->shapes)
        DrawShape(square, shape, size, colour);
    return square;
}

}  // namespace kv

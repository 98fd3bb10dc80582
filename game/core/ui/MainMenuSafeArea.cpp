/*
 * Polls the screen and sets the anchors again only when the safe area or the screen size differs
 * from the values last applied.
 */
#include "game/core/ui/MainMenuSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace kv {

void MainMenuSafeArea::Refresh() {
    const engine::Rect area = engine::Screen::safeArea();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (area == last_ && width == width_ && height == height_)
        return;
    Apply(area, width, height);
}

void MainMenuSafeArea::Apply(const engine::Rect& area, int width, int height) {
    if (width <= 0 || height <= 0)
        return;  // retried next frame
    last_ = area;
    width_ = width;
    height_ = height;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    engine::Rect use = area;
    // An area that is empty or reaches off the screen is replaced by the whole screen.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.xMax() > w ||
        area.yMax() > h) {
        use = {0, 0, w, h};
    }
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // On a 1000 by 2000 screen, a safe area from y 100 to 1900 gives anchors from 0.05 to 0.95 in
    // height.
    rect.SetAnchors({use.x / w, use.y / h}, {use.xMax() / w, use.yMax() / h});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

}  // namespace kv

/*
 * Converts the safe area from pixels into anchor fractions of the screen and writes them to the
 * object's RectTransform, but only when forced or when the area or screen size differs from the
 * remembered values.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

Rect SafeArea::Effective(Rect a, int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const bool bad =
        a.width <= 0 || a.height <= 0 || a.x < 0 || a.y < 0 || a.xMax() > w || a.yMax() > h;
    return bad ? Rect{0, 0, w, h} : a;
}

void SafeArea::Apply(bool force) {
    const int w = Screen::width();
    const int h = Screen::height();
    const Rect area = Screen::safeArea();
    if (!force && area == last_ && w == width_ && h == height_)
        return;
    // Leaving before the new values are remembered keeps the change pending for a later Update,
    // and keeps the divisions below away from zero.
    if (w <= 0 || h <= 0)
        return;
    last_ = area;
    width_ = w;
    height_ = h;
    const Rect a = Effective(area, w, h);
    RectTransform& rt = RectTransform::Of(gameObject());
    RectPlacement p = rt.placement();
    p.anchorMin = {a.xMin() / static_cast<float>(w), a.yMin() / static_cast<float>(h)};
    p.anchorMax = {a.xMax() / static_cast<float>(w), a.yMax() / static_cast<float>(h)};
    p.SetOffsetMin({0, 0});
    p.SetOffsetMax({0, 0});
    rt.SetPlacement(p);
}

}  // namespace engine

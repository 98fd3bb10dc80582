/*
 * Works out the charge button's place from plain rectangles: Beside gives the spot next to the
 * anchor, Climb the lift that clears the other buttons.
 */
#include "game/phone/ui/ChargeButtonLayout.h"

namespace kv {

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

engine::Vec2 ChargeButtonLayout::Beside(engine::Vec2 anchorAt, engine::Vec2 anchorSize,
                                        engine::Vec2 buttonSize, bool above) {
    if (above)
        return {anchorAt.x - 16, anchorAt.y + (anchorSize.y + buttonSize.y) / 2 + Gap};
    return {anchorAt.x - (anchorSize.x + buttonSize.x) / 2 - Gap, anchorAt.y};
}

// Each lift is larger than the last, and with nothing in the way it is 0. A button at y 0 that
// meets one reaching up to 150 gets 150 + 10 - 0 = 160; its widened bottom is then exactly 150,
// which touches but does not overlap.
float ChargeButtonLayout::Climb(engine::Rect button, std::span<const engine::Rect> others) {
    float shift = 0;
    // Every move lifts the button above one more of the others, so this many passes suffice.
    for (std::size_t pass = 0; pass <= others.size(); ++pass) {
        const engine::Rect widened{button.x - Gap, button.y + shift - Gap, button.width + 2 * Gap,
                                   button.height + 2 * Gap};
        const engine::Rect* hit = nullptr;
        for (const engine::Rect& other : others) {
            if (Overlaps(widened, other)) {
                hit = &other;
                break;
            }
        }
        if (hit == nullptr)
            return shift;
        shift = hit->yMax() + Gap - button.y;
    }
    return shift;
}

}  // namespace kv

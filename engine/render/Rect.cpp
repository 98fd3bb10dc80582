/*
 * Intersects float and integer rectangles alike, from the larger of the minimum corners to the
 * smaller of the maximum corners.
 */
#include "engine/render/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    // Never below x0: spans 0..10 and 20..25 give 20..20, so the width is 0 and not -10.
    const float x1 = std::max(x0, std::min(xMax(), o.xMax()));
    const float y1 = std::max(y0, std::min(yMax(), o.yMax()));
    return MinMax(x0, y0, x1, y1);
}

RectInt RectInt::Intersect(const RectInt& o) const {
    const int x0 = std::max(x, o.x);
    const int y0 = std::max(y, o.y);
    const int x1 = std::max(x0, std::min(x + width, o.x + o.width));
    const int y1 = std::max(y0, std::min(y + height, o.y + o.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

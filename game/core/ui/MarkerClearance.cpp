/*
 * Tests the marker's screen rectangle, as it would lie around the wanted centre, against the
 * block's and lowers the centre if they meet.
 */
#include "game/core/ui/MarkerClearance.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

namespace kv {

engine::Vec2 MarkerClearance::BelowBlock(engine::Vec2 centre, const engine::RectTransform& marker,
                                         const engine::RectTransform* block) {
    if (block == nullptr || !block->gameObject().activeInHierarchy())
        return centre;
    const engine::Rect area = engine::ScreenRect(*block);
    const engine::Rect own = engine::ScreenRect(marker);
    const float halfW = own.width * 0.5f;
    const float halfH = own.height * 0.5f;
    const bool across = centre.x + halfW > area.xMin() && centre.x - halfW < area.xMax();
    // A block with its bottom at 500 and a marker 40 high give 500 - 8 - 20 = 472.
    if (across && centre.y + halfH > area.yMin() - Gap && centre.y - halfH < area.yMax())
        centre.y = area.yMin() - Gap - halfH;
    return centre;
}

}  // namespace kv

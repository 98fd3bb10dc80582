/*
 * Works out picture names and positions for the date and the car purely from the values passed in,
 * keeping no state between calls.
 */
#include "game/phone/DatingVisitorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/phone/DatingProfiles.h"

namespace kv {

std::string DatingVisitorLayout::PictureName(int sender) {
    if (!DatingProfiles::Known(sender))
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "DatingFullBody_%02d", sender + 1);
    return name;
}

engine::Vec2 DatingVisitorLayout::VisitorSpot(engine::Vec2 showroom,
                                              const std::optional<Road>& road) {
    engine::Vec2 spot{showroom.x + ShowroomOffset.x, showroom.y + ShowroomOffset.y};
    if (road) {
        // std::clamp requires that min is not above max, so a road must meet this on both axes.
        spot.x = std::clamp(spot.x, road->min.x, road->max.x);
        spot.y = std::clamp(spot.y, road->min.y, road->max.y);
    }
    return spot;
}

engine::Vec2 DatingVisitorLayout::CarStart(engine::Vec2 stop, float viewRight, float clearance) {
    return {std::max(viewRight, stop.x) + clearance, stop.y};
}

engine::Vec2 DatingVisitorLayout::Towards(engine::Vec2 from, engine::Vec2 to, float step) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A last short step returns the target exactly, and zero distance never reaches the division.
    // Otherwise (0, 0) towards (3, 4) with step 2 gives (1.2, 1.6).
    if (distance <= step || distance <= 0.0f)
        return to;
    return {from.x + dx / distance * step, from.y + dy / distance * step};
}

}  // namespace kv

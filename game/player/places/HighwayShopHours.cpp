/*
 * Follows the life clock each frame to decide whether a row of places is open. Refresh asks
 * IsOpen, which finds the session when first needed and tests the minute of the day against the
 * window. The answer picks the backdrop's sprite and, when closed, shuts the dispatcher's window
 * if it belongs to this row. Configure must have run before Refresh can change a picture or
 * recognise a place.
 */
#include "game/player/places/HighwayShopHours.h"

#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"

namespace kv {

bool HighwayShopHours::IsWithinHours(double minute, int opens, int closes) {
    if (!std::isfinite(minute) || opens == closes)
        return false;
    // Brings any finite minute into [0, 1440): -30 becomes 1410 and 1500 becomes 60.
    const double m = std::fmod(std::fmod(minute, 1440.0) + 1440.0, 1440.0);
    if (opens < closes)
        return opens <= m && m < closes;
    // Across midnight either side is enough: from 1320 to 120, both 1380 and 60 are open, while
    // 120 itself is closed.
    return m >= opens || m < closes;
}

double HighwayShopHours::MinuteOfDay(const LifeGameSession* session) {
    if (session == nullptr)
        return -1.0;
    const std::int64_t ticks = session->State().Now().TimeOfDayTicks();
    return static_cast<double>(ticks) / static_cast<double>(engine::DateTime::kTicksPerMinute);
}

LifeGameSession* HighwayShopHours::Session() const {
    if (session_.get() == nullptr)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    return session_.get();
}

bool HighwayShopHours::IsOpen() const {
    const LifeGameSession* session = Session();
    // Tested before the hours, because the -1 of a missing session would wrap to 1439 and be taken
    // for a real minute.
    if (session == nullptr)
        return true;
    return IsWithinHours(MinuteOfDay(session), openingHour * 60 + openingMinute,
                         closingHour * 60 + closingMinute);
}

void HighwayShopHours::Configure(engine::SpriteRenderer* background, engine::SpritePtr opened,
                                 engine::SpritePtr closed,
                                 std::vector<LocationPoint2D*> locations) {
    backdrop_ = background;
    openSprite_ = std::move(opened);
    closedSprite_ = std::move(closed);
    shops_.clear();
    for (LocationPoint2D* point : locations) {
        if (point == nullptr)
            continue;
        shops_.emplace_back(point);
        // The link back lets Refresh tell whether the opened place is one of this row.
        point->SetOpeningHours(this);
    }
}

void HighwayShopHours::Refresh() {
    const bool open = IsOpen();
    const engine::SpritePtr& wanted = open ? openSprite_ : closedSprite_;
    if (engine::SpriteRenderer* renderer = backdrop_.get(); renderer && wanted) {
        if (renderer->sprite() != wanted)
            renderer->SetSprite(wanted);
    }
    if (open)
        return;
    if (dispatcher_.get() == nullptr)
        dispatcher_ = LocationInteraction2D::FindInScene(gameObject().scene());
    LocationInteraction2D* dispatcher = dispatcher_.get();
    if (dispatcher && dispatcher->Opened() && dispatcher->Opened()->OpeningHours() == this)
        dispatcher->Close(true);
}

}  // namespace kv

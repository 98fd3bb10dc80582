/*
 * Compares the session clock with a place's daily window and shows the matching look. Configure
 * records the visuals as they stand when open; Start and the per-frame Refresh then read the clock
 * through Today and touch the scene when the answer differs from displayedOpen_. Without a session
 * the place counts as open. Closing also ends a conversation still open at this place.
 */
#include "game/player/places/LocationBusinessHours.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/places/HighwayShopHours.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"

namespace kv {

// The fuel kiosk is tested first, so its window wins even when ojek is set.
void LocationBusinessHours::WindowFor(bool ojek, bool fuelKiosk, int& opens, int& closes) {
    if (fuelKiosk) {
        opens = FuelOpensAt;
        closes = FuelClosesAt;
    } else {
        opens = StoreOpensAt;
        closes = ojek ? OjekClosesAt : StoreClosesAt;
    }
}

// Cached in a mutable Ref so that const queries can fill it. While no session is found, each call
// searches the scene again, so one that appears later is picked up.
LifeGameSession* LocationBusinessHours::Session() const {
    if (session_.get() == nullptr)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    return session_.get();
}

bool LocationBusinessHours::Today(double& minute, int& opens, int& closes) const {
    const LifeGameSession* session = Session();
    if (session == nullptr)
        return false;
    const LocationPoint2D* point = location_.get();
    const bool fuel = point != nullptr && point->Id() == LocationPoint2D::FuelKioskId;
    WindowFor(ojek_, fuel, opens, closes);
    minute = HighwayShopHours::MinuteOfDay(session);
    return true;
}

bool LocationBusinessHours::IsOpen() const {
    double minute = 0;
    int opens = 0;
    int closes = 0;
    return !Today(minute, opens, closes) || HighwayShopHours::IsWithinHours(minute, opens, closes);
}

// fmod keeps the sign of the difference, so a time already past today comes out negative and gets
// a day added: at minute 1430 the next 420 is -1010 + 1440 = 430 minutes away.
double LocationBusinessHours::MinutesUntil(double minute, int at) {
    const double until = std::fmod(static_cast<double>(at) - minute, 1440.0);
    return until < 0 ? until + 1440.0 : until;
}

void LocationBusinessHours::AskAheadForChange(double minute, int opens, int closes) const {
    if (!std::isfinite(minute) || minute < 0)
        return;
    const auto soon = [minute](int at) {
        const double until = MinutesUntil(minute, at);
        // Zero is left out because the change is then already due: at 1280 a closing at 1290 is 10
        // minutes off and counts, at 1290 it does not.
        return until > 0 && until <= kAheadMinutes;
    };
    const auto ask = [](const engine::SpriteRenderer* renderer) {
        if (renderer != nullptr && renderer->sprite() && renderer->sprite()->GetTexture())
            renderer->sprite()->GetTexture()->AskAhead();
    };
    if (soon(closes)) {
        ask(closedBuilding_.get());
    } else if (soon(opens)) {
        ask(openBuilding_.get());
        for (const engine::Ref<engine::GameObject>& object : peopleAndProps_) {
            if (const engine::GameObject* shown = object.get())
                ask(shown->GetComponent<engine::SpriteRenderer>());
        }
    }
}

void LocationBusinessHours::Configure(LocationPoint2D* point, bool taxi,
                                      engine::SpriteRenderer* opened,
                                      engine::SpriteRenderer* closed,
                                      std::vector<engine::GameObject*> presence) {
    location_ = point;
    ojek_ = taxi;
    openBuilding_ = opened;
    closedBuilding_ = closed;
    // The state found here is what opening restores, so Configure must run while the visuals have
    // their open look; whatever is hidden now stays hidden at every later opening.
    originalBuildingVisible_ = opened == nullptr || opened->enabled();
    peopleAndProps_.clear();
    originalPresence_.clear();
    for (engine::GameObject* object : presence) {
        // A null object still takes a slot, which keeps the indices of both lists in step for
        // Refresh.
        peopleAndProps_.emplace_back(object);
        originalPresence_.push_back(object != nullptr && object->activeSelf());
    }
    displayedOpen_.reset();
    if (point != nullptr)
        point->SetBusinessHours(this);
}

void LocationBusinessHours::OnEnable() {
    // Forgetting the displayed state makes the next Refresh apply the visuals again, even if the
    // hours have not changed.
    displayedOpen_.reset();
    if (location_.get() == nullptr)
        location_ = GetComponent<LocationPoint2D>();
    if (LocationPoint2D* point = location_.get())
        point->SetBusinessHours(this);
}

void LocationBusinessHours::Start() {
    // Looked up while the scene starts: a search of the whole scene in the frame the shops close
    // would stall it, once for every place.
    if (dispatcher_.get() == nullptr)
        dispatcher_ = LocationInteraction2D::FindInScene(gameObject().scene());
    Refresh();
}

void LocationBusinessHours::Refresh() {
    double minute = 0;
    int opens = 0;
    int closes = 0;
    const bool known = Today(minute, opens, closes);
    if (known)
        AskAheadForChange(minute, opens, closes);
    const bool open = !known || HighwayShopHours::IsWithinHours(minute, opens, closes);
    // An empty displayedOpen_ equals neither true nor false, so the first pass after a reset gets
    // through.
    if (displayedOpen_ == open)
        return;
    displayedOpen_ = open;
    if (engine::SpriteRenderer* building = openBuilding_.get())
        building->SetEnabled(open && originalBuildingVisible_);
    if (engine::SpriteRenderer* closed = closedBuilding_.get())
        closed->gameObject().SetActive(!open);
    for (std::size_t i = 0; i < peopleAndProps_.size(); ++i) {
        if (engine::GameObject* object = peopleAndProps_[i].get())
            object->SetActive(open && originalPresence_[i]);
    }
    if (open)
        return;
    if (dispatcher_.get() == nullptr)
        dispatcher_ = LocationInteraction2D::FindInScene(gameObject().scene());
    LocationInteraction2D* dispatcher = dispatcher_.get();
    // Forced, so a window that blocks closing cannot keep a shut place open. A conversation at
    // another place is left alone.
    if (dispatcher && location_.get() && dispatcher->Opened() == location_.get())
        dispatcher->Close(true);
}

}  // namespace kv

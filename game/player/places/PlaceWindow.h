#pragma once
// PlaceWindow: what the place dispatcher needs of a window that a place opens (an eatery, the
// grocery kiosk, the workshop, the travel map...). Each window registers itself with its
// scene's dispatcher under a row of the dispatch table; a place whose row has no window in the
// scene falls through to the later rows and at last to the dispatcher's own generic dialog.

#include <functional>
#include <optional>
#include <string>

namespace kv {

class LocationPoint2D;

// The rows of the dispatch table, tried in this order.
enum class PlaceWindowRow : int {
    DatingMeeting,
    Showroom,
    PhoneShop,
    ScrapDealer,
    Eatery,
    Grocery,
    Workshop,
    FuelKiosk,
    TravelMap,
    Bath,
};

class PlaceWindow {
public:
    virtual ~PlaceWindow() = default;

    virtual PlaceWindowRow Row() const = 0;
    // Whether this window serves the place with this identifier.
    virtual bool Serves(const std::string& locationId) const = 0;
    virtual void Open(LocationPoint2D& place, std::function<void()> close) = 0;
    virtual bool IsShown() const = 0;
    virtual void Hide() = 0;
    // An eatery with a meal being eaten or its bill shown holds against an ordinary close.
    virtual bool BlocksClose() const { return false; }
    // A panel whose own animation runs refuses an ordinary close.
    virtual bool Busy() const { return false; }
    // Windows that must not stay open while the player is hit or a trip is under way.
    virtual bool ClosesOnTrip() const { return false; }
    // When set, the keeper says this instead and the window does not open.
    virtual std::optional<std::string> RefusalNotice() const { return std::nullopt; }
    // A window that stays on screen on its own (the city-centre travel map in free-ride mode)
    // is neither counted as the place's window nor hidden when the place closes.
    virtual bool FreeStanding() const { return false; }
};

}  // namespace kv

#pragma once
// What the phone's OJOL page asks of the motorbike-taxi driver. The page keeps no job state:
// every button is one of these operations, and it shows the text each returns ("" = done, else
// the refusal to show). The driver of the street scene implements it; until one is given the
// phone uses OjolStandInDriver, and the page's tests a fake.

#include <functional>
#include <string>

#include "game/motorbike_work/OjolOrder.h"

namespace kv {

class OjolDriverPort {
public:
    virtual ~OjolDriverPort() = default;

    // The phone's scene is the job's street.
    virtual bool InDerode() const = 0;
    // Why the job cannot be worked now, or "" when it can.
    virtual std::string BlockReason() = 0;
    // The saved order inside the street, else an empty order.
    virtual OjolOrder Order() const = 0;
    // The passenger offered to the player and not yet taken; never saved. Empty when none.
    virtual OjolOrder Offer() const = 0;
    // The offer's passenger, pickup distance and side, as the page prints it.
    virtual std::string OfferPickupDetails() const = 0;

    // Places a new offer, replacing the current one.
    virtual std::string FindPassenger() = 0;
    // Turns the offer into the saved order.
    virtual std::string AcceptOffer() = 0;
    // Forgets the offer; also when the phone closes.
    virtual void ClearOffer() = 0;
    // Saves the empty order.
    virtual std::string CancelOrder() = 0;
    // Opens the pickup map, closing the phone first through `closePhone`.
    virtual std::string OpenPickupMap(std::function<void()> closePhone) = 0;
    // Rides to the street, or inside it opens the own-trip map; called with the phone closed.
    virtual std::string TravelToDerodeArea() = 0;
};

}  // namespace kv

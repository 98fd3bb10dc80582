/*
 * Answers the OJOL page from the session's saved state and the player's present condition. Each
 * operation runs its checks in order and returns the first refusal that applies. The saved order
 * is read through Order() and reset only by CancelOrder, as a session action. BlockReason gathers
 * the rider's facts for OjolDriverRules, and both the passenger search and the ride to the street
 * go through it.
 */
#include "game/phone/OjolStandInDriver.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/motorbike_work/ojol/OjolDriverRules.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/player/travel/OjekTravelUI.h"

namespace kv {

using Rules = OjolDriverRules;

OjolStandInDriver::OjolStandInDriver(LifeGameSession& session, PlayerLocomotion2D* player,
                                     std::string scene)
    : session_(&session), player_(player), scene_(std::move(scene)) {}

bool OjolStandInDriver::InDerode() const {
    return scene_ == OjolOrder::DerodeScene;
}

std::string OjolStandInDriver::BlockReason() {
    LifeGameSession* session = session_.get();
    if (session == nullptr)
        return Rules::NoRoad;
    // Without a player the rider keeps its default values, and the rules still get the showroom
    // record to decide from.
    Rules::Rider rider;
    if (const PlayerLocomotion2D* player = player_.get()) {
        rider.present = true;
        rider.hasRoad = player->Road() != nullptr;
        rider.outOfFuel = player->MotorOutOfFuel();
        rider.canDrive = player->CanDriveMotor();
        const auto* parking = session->gameObject().GetComponent<PlayerMotorParking>();
        rider.motorInView = parking != nullptr && parking->HasMotorInView();
    }
    return Rules::BlockReason(session->State().showroom, rider);
}

OjolOrder OjolStandInDriver::Order() const {
    const LifeGameSession* session = session_.get();
    if (session == nullptr || !InDerode())
        return {};
    // An order saved for another scene reads as empty, so the IsActive() checks in the other
    // methods count only orders of this street.
    const OjolOrder& saved = session->State().ojolOrder;
    return saved.scene == OjolOrder::DerodeScene ? saved : OjolOrder{};
}

std::string OjolStandInDriver::FindPassenger() {
    if (!InDerode())
        return Rules::OnlyInDerode;
    // The block reason comes before the active order, so a player who has an order but cannot ride
    // is told about the ride first. Passing every check still ends in a refusal.
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    if (Order().IsActive())
        return Rules::FinishActive;
    return Rules::PassengersNotReady;
}

std::string OjolStandInDriver::AcceptOffer() {
    return Rules::OfferGone;
}

std::string OjolStandInDriver::CancelOrder() {
    if (!InDerode())
        return Rules::OnlyInDerode;
    LifeGameSession* session = session_.get();
    // Having nothing to cancel counts as done, so a repeated cancel returns the empty success text
    // and runs no action.
    if (session == nullptr || !Order().IsActive())
        return {};
    const LifeActionResult result = session->Run(LifeAction::RollBack(
        [](RentalGameState& s) {
            s.ojolOrder = {};
            return true;
        },
        Rules::CancelNotSaved));
    return result.Done() ? std::string() : std::string(Rules::CancelNotSaved);
}

std::string OjolStandInDriver::OpenPickupMap(std::function<void()> closePhone) {
    (void)closePhone;
    // Both outcomes are refusals, and closePhone is not called, so this method leaves the phone
    // open.
    return Order().IsActive() ? Rules::PassengersNotReady : Rules::PickupUnavailable;
}

std::string OjolStandInDriver::TravelToDerodeArea() {
    LifeGameSession* session = session_.get();
    if (session == nullptr)
        return Rules::NoRoad;
    // Inside the street this request means leaving it, so an active order stops it before the map
    // opens. Outside, the ride is checked first and the trip then starts directly.
    if (InDerode()) {
        if (Order().IsActive())
            return Rules::FinishBeforeLeaving;
        OjekMapWindow* map = OjekMapWindow::FindInScene(session->gameObject().scene());
        return map != nullptr && map->OpenMotorMap() ? std::string()
                                                     : std::string(Rules::TravelMapRefused);
    }
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    const PlayerLocomotion2D* player = player_.get();
    // A separate demand for a player who can drive right now, since the trip below is made on the
    // personal motorbike.
    if (player == nullptr || !player->CanDriveMotor())
        return Rules::RideFirst;
    std::string error;
    const bool started =
        OjekTravelUI::TryTravel(session, OjolOrder::DerodeScene, 0, error,
                                TravelLoadingKind::PersonalMotor, session->State().ActiveMotor());
    // An empty text means success to the caller, so a failed trip that gave no reason needs this
    // fallback message.
    if (!started && error.empty())
        error = OjekTravelUI::NotAvailable;
    return started ? std::string() : error;
}

}  // namespace kv

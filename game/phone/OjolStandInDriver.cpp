#include "game/phone/OjolStandInDriver.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/player/travel/OjekTravelUI.h"

namespace kv {

OjolStandInDriver::OjolStandInDriver(LifeGameSession& session, PlayerLocomotion2D* player,
                                     std::string scene)
    : session_(&session), player_(player), scene_(std::move(scene)) {}

bool OjolStandInDriver::InDerode() const {
    return scene_ == OjolOrder::DerodeScene;
}

std::string OjolStandInDriver::BlockReason() {
    LifeGameSession* session = session_.get();
    if (session == nullptr)
        return NoRoad;
    const ShowroomAccount& bikes = session->State().showroom;
    bool owns = false;
    for (ShowroomMotor model :
         {ShowroomMotor::Matic, ShowroomMotor::Bebek, ShowroomMotor::Sport, ShowroomMotor::Retro})
        owns = owns || bikes.Owned(model) > 0;
    if (!owns)
        return NoMotor;
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr || player->Road() == nullptr)
        return NoRoad;
    if (player->MotorOutOfFuel())
        return NoFuel;
    if (player->CanDriveMotor())
        return {};
    const auto* parking = session->gameObject().GetComponent<PlayerMotorParking>();
    if (parking != nullptr && parking->HasMotorInView())
        return {};
    return NotInView;
}

OjolOrder OjolStandInDriver::Order() const {
    const LifeGameSession* session = session_.get();
    if (session == nullptr || !InDerode())
        return {};
    const OjolOrder& saved = session->State().ojolOrder;
    return saved.scene == OjolOrder::DerodeScene ? saved : OjolOrder{};
}

std::string OjolStandInDriver::FindPassenger() {
    if (!InDerode())
        return OnlyInDerode;
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    if (Order().IsActive())
        return OrderActive;
    return NoPassenger;
}

std::string OjolStandInDriver::CancelOrder() {
    if (!InDerode())
        return OnlyInDerode;
    LifeGameSession* session = session_.get();
    if (session == nullptr || !Order().IsActive())
        return {};
    const LifeActionResult result = session->Run(LifeAction::RollBack(
        [](RentalGameState& s) {
            s.ojolOrder = {};
            return true;
        },
        CancelNotSaved));
    return result.Done() ? std::string() : std::string(CancelNotSaved);
}

std::string OjolStandInDriver::OpenPickupMap(std::function<void()> closePhone) {
    (void)closePhone;
    return Order().IsActive() ? NoPassenger : NoPickup;
}

std::string OjolStandInDriver::TravelToDerodeArea() {
    LifeGameSession* session = session_.get();
    if (session == nullptr)
        return NoRoad;
    if (InDerode()) {
        if (Order().IsActive())
            return FinishFirst;
        OjekMapWindow* map = OjekMapWindow::FindInScene(session->gameObject().scene());
        return map != nullptr && map->OpenMotorMap() ? std::string() : std::string(NoMap);
    }
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr || !player->CanDriveMotor())
        return RideFirst;
    std::string error;
    const bool started =
        OjekTravelUI::TryTravel(session, OjolOrder::DerodeScene, 0, error,
                                TravelLoadingKind::PersonalMotor, session->State().ActiveMotor());
    if (!started && error.empty())
        error = OjekTravelUI::NotAvailable;
    return started ? std::string() : error;
}

}  // namespace kv

#pragma once
// The OJOL page's driver until the motorbike-taxi job runs on the street: it answers why the
// job cannot be worked and rides to "Derode" for real (both need only the motorbike and the
// player's own trip), keeps no offer, and finds no passenger yet. It refuses in the street
// driver's words and by its rules, so the page reads the same before and after the street.

#include <string>

#include "engine/core/Ref.h"
#include "game/phone/OjolDriverPort.h"

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class OjolStandInDriver final : public OjolDriverPort {
public:
    OjolStandInDriver(LifeGameSession& session, PlayerLocomotion2D* player, std::string scene);

    bool InDerode() const override;
    std::string BlockReason() override;
    OjolOrder Order() const override;
    OjolOrder Offer() const override { return {}; }
    std::string OfferPickupDetails() const override { return {}; }
    std::string FindPassenger() override;
    std::string AcceptOffer() override;
    void ClearOffer() override {}
    std::string CancelOrder() override;
    std::string OpenPickupMap(std::function<void()> closePhone) override;
    std::string TravelToDerodeArea() override;

private:
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    std::string scene_;
};

}  // namespace kv

// Siskae at her fuel kiosk, held in the conversation panel: the player asks for fuel on credit,
// she answers by whether he brought a bike and tells her terms, and her last Next hands the
// player on to her kiosk card (FuelStationUI) or, with nothing to sell or collect, ends the talk.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/motorbike_work/fuel/FuelKioskTalk.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {

void RentalDialogueUI::BeginFuelStation(LocationPoint2D& place, std::function<bool()> hasMotor,
                                        std::function<bool()> hasDebt, Action onClose,
                                        std::function<void(bool)> onShop) {
    host_ = Host::Fuel;
    place_ = &place;
    closeHost_ = std::move(onClose);
    fuelMotor_ = std::move(hasMotor);
    fuelDebt_ = std::move(hasDebt);
    fuelShop_ = std::move(onShop);
    step_ = 0;
    if (!fuelPortrait_) {
        const engine::Transform* keeper = place.Keeper();
        const auto* renderer = keeper != nullptr
                                   ? keeper->gameObject().GetComponent<engine::SpriteRenderer>()
                                   : nullptr;
        fuelPortrait_ = KeeperPortrait(renderer != nullptr ? renderer->sprite() : nullptr);
    }
    PutOtherPortrait(fuelPortrait_, false, false);
    Open(false);
    FuelLine();
    SlideIn();
}

void RentalDialogueUI::FuelLine() {
    const bool motor = fuelMotor_ && fuelMotor_();
    const bool debt = fuelDebt_ && fuelDebt_();
    const FuelKioskTalk::Line line = FuelKioskTalk::LineAt(step_, motor, debt);
    SetNextCaption(line.caption);
    Line(line.fromPlayer, line.text);
}

void RentalDialogueUI::FuelNext() {
    const bool motor = fuelMotor_ && fuelMotor_();
    const bool debt = fuelDebt_ && fuelDebt_();
    switch (FuelKioskTalk::NextAfter(step_, motor, debt)) {
        case FuelKioskTalk::After::NextLine:
            ++step_;
            FuelLine();
            return;
        case FuelKioskTalk::After::Close:
            Close();
            return;
        case FuelKioskTalk::After::OpenKiosk:
            if (std::function<void(bool)> shop = fuelShop_)
                shop(FuelKioskTalk::OpensOnDebt(motor));
            return;
    }
}

void RentalDialogueUI::EndFuelStation() {
    if (EndHost(Host::Fuel)) {
        fuelMotor_ = nullptr;
        fuelDebt_ = nullptr;
        fuelShop_ = nullptr;
    }
}

}  // namespace kv

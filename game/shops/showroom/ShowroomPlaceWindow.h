#pragma once
// The motorbike dealer's place in the dispatch table: Vina greets the player in the scene's
// conversation panel first (marking the first visit), and her "Lihat Daftar" opens the dealer's
// window, built on the first visit and kept for the scene, hidden when the place closes. A bike
// bought while another is pushed ends the pushing, and an old bike in use is put down in front of
// the dealer where the parking rules find room.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/places/PlaceWindow.h"
#include "game/shops/ShowroomAccount.h"
#include "game/shops/showroom/ShowroomShopUI.h"

namespace kv {

class LocationInteraction2D;
class RentalDialogueUI;

class ShowroomPlaceWindow : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* LocationId = "ShowroomMotor";

    // Adds the window to `dispatcher`'s object and its table.
    static ShowroomPlaceWindow& Install(LocationInteraction2D& dispatcher);

    PlaceWindowRow Row() const override { return PlaceWindowRow::Showroom; }
    bool Serves(const std::string& locationId) const override { return locationId == LocationId; }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;

    // Null until the first visit.
    ShowroomShopUI* Window() const { return ui_.get(); }

    void OnDestroy() override;

private:
    ShowroomShopUI& Ensure();
    void OpenShop(LocationPoint2D& place, std::function<void()> close);
    void EndGreeting();
    std::optional<ShowroomAccount::ShowroomParking> ParkingSpot() const;

    std::unique_ptr<ShowroomShopUI> ui_;
    engine::Ref<LocationInteraction2D> dispatcher_;
    engine::Ref<LocationPoint2D> place_;
    engine::Ref<RentalDialogueUI> talk_;
};

}  // namespace kv

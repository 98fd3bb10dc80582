#pragma once
// FuelStationUI: the fuel kiosk's card. The player picks Pertamax or Pertalite, types an amount
// (or taps a preset) and pays, for cash or, at Siskae's "BensinEceran", on her credit; there the
// card also shows the fuel bill and takes its payment. FuelCounter holds the rules and the
// texts; this window only places them.
//
// At "BensinEceran" it is the place's window: Siskae's talk in the conversation panel comes
// first and her last line opens the card (on the bill alone when no bike came along). On the
// taxi street the street's kiosks (DerodeFuelStation) open it for cash only.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "game/motorbike_work/fuel/FuelCounter.h"
#include "game/player/places/PlaceWindow.h"
#include "game/shops/ShopWindowShell.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class PlayerLocomotion2D;
class RentalDialogueUI;

class FuelStationUI final : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* CanvasName = "Fuel Station UI";
    static constexpr const char* WindowName = "Fuel Station Panel";
    static constexpr engine::Color Ink{51 / 255.0f, 34 / 255.0f, 24 / 255.0f, 1};
    static constexpr engine::Color Paper{250 / 255.0f, 233 / 255.0f, 199 / 255.0f, 1};
    static constexpr engine::Color Green{45 / 255.0f, 75 / 255.0f, 59 / 255.0f, 1};
    static constexpr engine::Color Light{1, 246 / 255.0f, 223 / 255.0f, 1};
    static constexpr engine::Color Unselected{110 / 255.0f, 71 / 255.0f, 46 / 255.0f, 1};

    // Builds the card on a canvas of its own; `lends` makes it Siskae's (cash or credit).
    static FuelStationUI& Install(bool lends);

    // ---- the place dispatcher's window (Siskae's kiosk)
    PlaceWindowRow Row() const override { return PlaceWindowRow::FuelKiosk; }
    bool Serves(const std::string& locationId) const override;
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;
    bool ClosesOnTrip() const override { return true; }

    // Opens the card on the refuel view, or on the debt view.
    void Show(bool reviewDebt);
    bool IsOpen() const { return frame_.IsOpen(); }
    bool IsAnimating() const { return frame_.IsAnimating(); }
    // The street's kiosk: ran when the card's close button is pressed.
    std::function<void()> onClose;
    // The street's kiosk: whether a seller is still in reach and open (none at Siskae's).
    std::function<bool()> sellerInReach;

    // Street: the player has his own bike out; Siskae's: he rides or pushes it to her kiosk.
    bool HasMotorForFuel() const;
    bool HasDebt() const;

    // Brings every text and button up to date.
    void Refresh();

    // ---- what the card shows (tests, scenarios and screenshots)
    const FuelCounter& Counter() const { return counter_; }
    engine::Button* CloseButton() const { return frame_.Close(); }
    engine::Button* BuyButton() const { return buy_.get(); }
    engine::Button* BorrowButton() const { return borrow_.get(); }
    engine::Button* DebtButton() const { return debt_.get(); }
    engine::Button* FuelButton(int i) const { return fuels_.at(static_cast<std::size_t>(i)).get(); }
    engine::Button* PresetButton(int i) const {
        return presets_.at(static_cast<std::size_t>(i)).get();
    }
    engine::InputField* AmountField() const { return amount_.get(); }
    std::string SummaryText() const;
    std::string FeedbackText() const;
    std::string DebtDetailsText() const;
    engine::GameObject* Window() const { return frame_.Window(); }

    void OnDestroy() override;

private:
    void Build(const engine::SpritePtr& corners);
    void BuildAmount(engine::RectTransform& card, const engine::SpritePtr& corners);
    void FindLife();
    bool CanTransact();
    void Buy();
    void Borrow();
    void FlipDebtView();
    void PickFuel(int fuel);
    void EndTalk();
    FuelCounter::Runner Runner();
    void CloseCard();

    FuelCounter counter_;
    ShopWindowShell frame_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<LocationPoint2D> place_;
    engine::Ref<RentalDialogueUI> talk_;
    std::function<void()> closePlace_;
    engine::Ref<engine::GameObject> nominal_;
    engine::Ref<engine::Text> summary_, feedback_, buyLabel_, borrowLabel_, debtLabel_,
        debtDetails_;
    engine::Ref<engine::Button> buy_, borrow_, debt_;
    std::array<engine::Ref<engine::Button>, FuelCounter::Fuels.size()> fuels_;
    std::array<engine::Ref<engine::Button>, FuelCounter::Presets.size()> presets_;
    engine::Ref<engine::InputField> amount_;
};

}  // namespace kv

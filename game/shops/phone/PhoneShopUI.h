#pragma once
// The phone counter's window: eight phones to buy for cash or on weekly instalments, the
// instalment payment, and a second tab of data packages. The rules are PhoneShopCounter's; this
// builds the panel in code and runs each purchase or payment as one change of the life, undone
// with the counter's message when the save fails.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/places/PlaceWindow.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/phone/PhoneShopCounter.h"

namespace kv {

class LifeGameSession;
class PhoneProductIcon;

class PhoneShopUI : public engine::Component, public PlaceWindow {
public:
    static constexpr engine::Color Selected{1.0f, 0.79f, 0.38f, 1.0f};

    // Builds the hidden window on a canvas of its own ("Phone Shop UI").
    static PhoneShopUI& Install();

    // ---- the place dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::PhoneShop; }
    bool Serves(const std::string& locationId) const override {
        return locationId == PhoneShopCounter::LocationId;
    }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }
    void Hide() override;

    // Closes the place through the dispatcher.
    std::function<void()> onClose;

    void Open();
    void Select(int index);
    void Buy(bool onCredit);
    void BuyData(int package);
    void RepayDebt();
    void ShowDataTab(bool show);
    void Refresh();
    // Every purchase and payment asks it: the window open at the counter within its hours and
    // the player alive.
    bool CanTransact() const;

    bool IsOpen() const { return frame_.IsOpen(); }
    bool IsAnimating() const { return frame_.IsAnimating(); }
    engine::Button* CloseButton() const { return frame_.Close(); }
    const PhoneShopCounter& Counter() const { return counter_; }

    // ---- built by Install
    engine::Ref<engine::Text> title, wallet, status, buyLabel, repayLabel, tabLabel;
    engine::Ref<engine::Button> buy, credit, repay, tab;
    std::vector<engine::Ref<engine::Button>> models, packages;

    void Start() override;
    void LateUpdate() override;

private:
    RentalGameState* State() const;
    void Build(const engine::SpritePtr& corners);
    void BuildModels(engine::RectTransform& card, const engine::SpritePtr& corners);
    // Runs a sale as one rolled-back change; the status says what came of it.
    bool Transact(const std::function<PhoneShopCounter::Sale(RentalGameState&)>& sale,
                  const char* failed);

    PhoneShopCounter counter_;
    engine::Ref<LifeGameSession> session_;
    ShopWindowShell frame_;
    engine::Ref<LocationPoint2D> place_;
    std::int64_t shownQuota_ = -1;
};

}  // namespace kv

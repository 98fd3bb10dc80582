#pragma once
// The window of every eatery: the menu with its plate, eating at a table for 5 seconds, then
// the bill, paid at once or put on the tab. One instance per eatery; the place dispatcher binds
// the place (BindDiningPlace) and opens it. A meal in progress survives closing the window and
// the game: while the account has a meal pending, the window reopens by itself at the bill or
// with the eating time left as soon as `canResume` says the place is free to show it.
//
// The rules live in WartegCounter; this component builds the panels in code with the window
// kit, keeps them current and runs the eating clock.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/player/places/PlaceWindow.h"
#include "game/shops/ShopPlace.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/warteg/WartegCounter.h"

namespace kv {

class LifeGameSession;

class WartegUI : public engine::Component, public PlaceWindow {
public:
    static constexpr float SeatedPlayerScaleMultiplier = 0.8f;
    static constexpr engine::Color Ink{1.0f, 0.97f, 0.88f, 1.0f};
    static constexpr engine::Color Red{1.0f, 0.15f, 0.12f, 1.0f};
    static constexpr engine::Color DarkTotalGreen{0.078f, 0.337f, 0.184f, 1.0f};
    static constexpr float RowHeight = 104.0f;

    // Builds the window on a canvas of its own ("Warteg Window") and puts the component on it.
    static WartegUI& Install(std::string locationId, bool cashOnly = false);

    // The dispatcher's close without force (the window has already hidden itself).
    std::function<void()> onClose;
    // The dispatcher's forced close, run when the window is switched off while open.
    std::function<void()> onForcedClose;
    // Whether a pending meal may reopen the window now (the dispatcher is free and the place
    // is open). Unset: the window never reopens by itself.
    std::function<bool()> canResume;
    // Reopens the pending meal through the place dispatcher (true when it did); when set it
    // replaces canResume, so the dispatcher knows the window is open.
    std::function<bool()> resume;

    // ---- the place dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::Eatery; }
    bool Serves(const std::string& locationId) const override {
        return locationId == counter_.LocationId();
    }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }

    void BindDiningPlace(const ShopPlace& place);
    // The roadside stall of the endless street: cash only at 150 percent, closed by `close`.
    void ConfigureDerodeShop(std::function<void()> close);
    void Open();
    void Hide() override;
    void Checkout();
    void Resolve(bool payNow);
    void AddPortion(int index);
    void RemovePortion(int index);
    void ClearPlate();
    void ReviewDebt();
    void JumpToCategory(int index);

    bool IsOpen() const { return MenuShown() || IsBillOpen() || consuming_; }
    bool IsBillOpen() const { return billWindow && billWindow->activeSelf(); }
    bool IsConsuming() const { return consuming_; }
    bool BlocksClose() const override;
    bool IsAnimating() const;
    const WartegCounter& Counter() const { return counter_; }
    std::string Notice() const { return notice ? notice->text : std::string(); }
    int HighlightedCategory() const { return highlighted_; }

    // ---- built by Install
    engine::Ref<engine::GameObject> window, billWindow, dining, diningPlate, diningGlass;
    engine::Ref<engine::RectTransform> panel, billPanel, diningFill;
    engine::Ref<engine::Text> heading, wallet, summary, total, effect, notice, checkoutLabel;
    engine::Ref<engine::Image> totalPill;
    engine::Ref<engine::Text> totalCaption;
    engine::Ref<engine::Button> checkout, close, clear, reviewDebt, pay, defer;
    engine::Ref<engine::Text> reviewDebtLabel, payLabel;
    std::vector<engine::Ref<engine::Button>> add, minus, categories;
    std::vector<engine::Ref<engine::Text>> counts, prices;
    std::vector<float> categoryOffsets;
    engine::Ref<engine::ScrollRect> menuScroll;
    engine::Ref<engine::Text> billItems, billCurrent, billDebt, billTotal, billWallet, paymentHint,
        billEffect, diningCaption;

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { applicationPaused_ = paused; }
    void OnApplicationFocus(bool focus) override { applicationPaused_ = !focus; }

private:
    bool MenuShown() const { return window && window->activeSelf(); }
    RentalGameState* State() const;
    void Refresh();
    void RefreshRows();
    void ShowMenu();
    void ShowBill();
    void BeginEating();
    // The dining table's plate or glass shows the picture of `menuId`.
    void SetPicture(engine::GameObject* holder, const std::string& menuId);
    void FinishEating();
    void CloseWindow();
    void Highlight(int index);
    void Build(const engine::SpritePtr& corners);
    void BuildMenu(engine::RectTransform& card, const engine::SpritePtr& corners);
    void BuildMenuRow(engine::RectTransform& content, const engine::SpritePtr& corners,
                      std::size_t i);
    void BuildPlate(engine::RectTransform& card, const engine::SpritePtr& corners);
    void BuildBill(engine::RectTransform& safe, const engine::SpritePtr& corners);
    void BuildDining(engine::RectTransform& safe, const engine::SpritePtr& corners);

    WartegCounter counter_{"Warteg", false};
    ShopPlace place_;
    std::function<void()> closeDerodeShop_;
    bool consuming_ = false;
    bool applicationPaused_ = false;
    int highlighted_ = 0;
    bool jumped_ = false;
    float jumpedTo_ = 0.0f;
    engine::Ref<LifeGameSession> session_;
    ShopWindowShell frame_;
    engine::Ref<ConversationPanelMotion> billMotion_;
    std::vector<engine::SpritePtr> icons_;
};

}  // namespace kv

#pragma once
// The grocery kiosk's window: the shop view (fill a basket, buy for cash or on kasbon), the
// stock view (what the player holds; pick the cigarette brand to smoke next) and the kasbon
// view (pay the kiosk's debt), over all 132 rows of the shop index with a name search and a
// category filter. The rules live in KelontongCounter; this component builds the panel in code
// with the window kit and keeps it current.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/player/places/PlaceWindow.h"
#include "game/shops/ShopPlace.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/kelontong/KelontongCounter.h"

namespace kv {

class LifeGameSession;

class KelontongUI : public engine::Component, public PlaceWindow {
public:
    static constexpr engine::Color Ink{0.07f, 0.14f, 0.10f, 1.0f};
    static constexpr engine::Color Paper{1.0f, 0.96f, 0.84f, 1.0f};
    static constexpr engine::Color Gold{1.0f, 0.8f, 0.3f, 1.0f};
    static constexpr engine::Color Card{0.15f, 0.25f, 0.18f, 1.0f};
    static constexpr engine::Color Red{0.76f, 0.12f, 0.08f, 1.0f};
    static constexpr engine::Color FocusedRow{0.32f, 0.38f, 0.20f, 1.0f};
    static constexpr float RowHeight = 124.0f;

    // A store of a chain on the endless street, reached through a place of its own.
    struct StreetStore {
        std::string locationId;
        std::string title;  // "INDOMARET", "ALFAMART", "WARUNG KELONTONG"
        int pricePercent = 100;
    };

    // Builds the window on a canvas of its own ("Kelontong UI").
    static KelontongUI& Install(bool cashOnly = false);

    // ---- the place dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::Grocery; }
    bool Serves(const std::string& locationId) const override;
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }
    // The town's kiosks this window serves ("WarungKelontong", "KelontongHighway").
    void ServeKiosks(std::vector<std::string> locationIds) { kiosks_ = std::move(locationIds); }
    // Makes this the street stores' window (cash only, priced and titled per store).
    void ServeStreetStores(std::vector<StreetStore> stores);

    std::function<void()> onClose;
    // The dispatcher's forced close, run when the window is switched off while open.
    std::function<void()> onForcedClose;

    // Names the kiosk (title) and takes its cash-only setting.
    void Open(const ShopPlace& place);
    void Open();
    void Hide() override;
    void Checkout();
    void PurchaseOnCredit();
    void Choose(int index);
    void Remove(int index);
    void ShowStock(bool owned);
    void ReviewDebt();
    void ClearOrBack();
    void SetSearch(const std::string& text);
    void SetCategory(int category);
    void ConfigureCashOnly(bool value) { counter_.SetCashOnly(value); }
    // The endless street's stores: cash only, no ingredients nor gas, priced by the street.
    void InitializeDerodeShop(std::function<void()> closeAction);
    void ConfigureDerodeShop(const std::string& shopName, int pricePercent);

    bool IsOpen() const { return frame_.IsOpen(); }
    bool IsAnimating() const { return frame_.IsAnimating(); }
    const KelontongCounter& Counter() const { return counter_; }
    std::string Notice() const { return notice ? notice->text : std::string(); }
    int VisibleRowCount() const { return visibleRows_; }

    // ---- built by Install
    engine::Ref<engine::GameObject> empty;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> catalog;
    engine::Ref<engine::InputField> search;
    engine::Ref<engine::Dropdown> categoryFilter;
    engine::Ref<engine::Button> shopTab, ownedTab, buy, clear, credit, reviewDebt;
    std::vector<engine::Ref<engine::Button>> products, minus;
    std::vector<engine::Ref<engine::Text>> badges, prices;
    engine::Ref<engine::Text> title, wallet, heading, summary, details, total, totalLabel, buyLabel,
        clearLabel, debtLabel, notice;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RentalGameState* State() const;
    void Refresh();
    void Filter();
    // A sale at the counter: what it says, and whether it changed the life.
    using Sale = std::function<std::string(RentalGameState&, bool& changed)>;
    // Runs a sale as one plain-saved change of the life; returns what the counter says.
    std::string Sell(const Sale& sale);
    void Build(const engine::SpritePtr& corners);
    void BuildRows(engine::RectTransform& card, const engine::SpritePtr& corners);
    void BuildSide(engine::RectTransform& card, const engine::SpritePtr& corners);
    void PaintTab(engine::Button* tab, bool active);
    void PaintRows();
    void PlaceMainButton(bool beside);
    void CullRows(bool force);

    const StreetStore* StoreFor(const std::string& locationId) const;

    KelontongCounter counter_;
    std::vector<std::string> kiosks_;
    std::vector<StreetStore> streetStores_;
    std::function<void()> closeDerodeShop_;
    engine::Ref<LifeGameSession> session_;
    ShopWindowShell frame_;
    int visibleRows_ = 0;
    // The rows that pass the filter, top to bottom; only those near the viewport stay active,
    // so an open kiosk builds a few rows a frame rather than all of its index.
    std::vector<std::int32_t> filtered_;
    float culledAt_ = -1.0f;
};

}  // namespace kv

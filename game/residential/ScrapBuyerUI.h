#pragma once
// The scrap dealer's window: scrap by weight on one tab, stolen goods by the piece on the other,
// a sell button on each row and one for everything. The page it shows is ScrapDealerPage's; each
// sale runs as one rolled-back change of the life, so a failed save gives the goods back.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/places/PlaceWindow.h"
#include "game/residential/ScrapBuyer.h"
#include "game/residential/ScrapDealerPage.h"
#include "game/shops/ShopWindowShell.h"

namespace kv {

class LifeGameSession;

class ScrapBuyerUI : public engine::Component, public PlaceWindow {
public:
    static constexpr engine::Color CategoryTint{1.0f, 0.88f, 0.51f, 1.0f};
    static constexpr engine::Color CategoryInk{0.16f, 0.2f, 0.16f, 1.0f};

    // Builds the hidden window on a canvas of its own ("Scrap Buyer UI").
    static ScrapBuyerUI& Install();

    // ---- the place dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::ScrapDealer; }
    bool Serves(const std::string& locationId) const override {
        return locationId == ScrapBuyer::PlaceId;
    }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }
    void Hide() override;
    bool Busy() const override { return IsAnimating(); }

    // Closes the place through the dispatcher.
    std::function<void()> onClose;

    void Open();
    void ShowStolen(bool stolen);
    // Sells the goods with this id, or everything sellable without one.
    void Sell(std::optional<std::string_view> id);
    // The slot's product on the tab shown now.
    void SellRow(int slot);
    void Refresh();
    // Every sale asks it: the window open at the dealer within his hours and the player alive.
    bool CanTransact() const;

    bool IsOpen() const { return frame_.IsOpen(); }
    bool IsAnimating() const { return frame_.IsAnimating(); }
    bool ShowingStolen() const { return showStolen_; }
    bool EmptyVisible() const;
    engine::Button* CloseButton() const { return frame_.Close(); }
    std::string Status() const { return status ? status->text : std::string(); }

    // ---- built by Install
    engine::Ref<engine::Text> title, summary, status, emptyMessage, help, categoryLabel;
    engine::Ref<engine::Button> sellAll, category;
    std::array<engine::Ref<engine::GameObject>, ScrapDealerPage::Slots> rows;
    std::array<engine::Ref<engine::Text>, ScrapDealerPage::Slots> productLabels, quantities;
    std::array<engine::Ref<engine::Button>, ScrapDealerPage::Slots> sellButtons;

    void Start() override;
    void OnDisable() override { Hide(); }

private:
    RentalGameState* State() const;
    void Build(const engine::SpritePtr& corners);
    void BuildRow(int slot, const engine::SpritePtr& corners);

    engine::Ref<LifeGameSession> session_;
    ShopWindowShell frame_;
    engine::Ref<LocationPoint2D> place_;
    bool showStolen_ = false;
};

}  // namespace kv

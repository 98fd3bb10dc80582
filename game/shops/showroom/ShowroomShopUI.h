#pragma once
// The motorbike dealer's window: the catalogue of the four bikes, cash or credit, the cash
// confirmation, the choice of instalments and the bill of each running credit. A plain object
// built in code on a canvas of its own; the place dispatcher creates it on the first visit,
// keeps it, opens it after the dealer's greeting and hides it when the place closes. The pages
// and the transactions are ShowroomShopPages; this draws them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/shops/ShopPlace.h"
#include "game/shops/showroom/ShowroomMotorIcons.h"
#include "game/shops/showroom/ShowroomShopPages.h"

namespace kv {

class LifeGameSession;

class ShowroomShopUI {
public:
    using Page = ShowroomShopPages::Page;
    static constexpr engine::Color Ink{65 / 255.0f, 38 / 255.0f, 26 / 255.0f, 1};
    static constexpr engine::Color Paper{1, 242 / 255.0f, 213 / 255.0f, 1};
    static constexpr engine::Color Row{251 / 255.0f, 227 / 255.0f, 184 / 255.0f, 1};
    static constexpr engine::Color Accent{156 / 255.0f, 48 / 255.0f, 35 / 255.0f, 1};
    static constexpr engine::Color Gold{234 / 255.0f, 184 / 255.0f, 105 / 255.0f, 1};

    explicit ShowroomShopUI(LifeGameSession* session);

    // Closes the place through the dispatcher.
    std::function<void()> onClose;
    // Whether the dealer's place is still open, read at every click; unset: as when opened.
    std::function<bool()> placeOpen;
    // Run after a purchase or payment has been saved.
    std::function<void()> onSaved;
    // Where an old bike may be put down in front of this dealer; unset: nowhere.
    std::function<std::optional<ShowroomAccount::ShowroomParking>()> parking;

    void Open(const ShopPlace& place, ShowroomMotorIcons* icons);
    void Open();
    void Hide();
    void Show(Page page, std::string feedback = {});
    bool IsOpen() const { return window && window->activeInHierarchy(); }
    bool IsAnimating() const { return motion && motion->IsAnimating(); }
    bool CanTransact() const;
    engine::Button* CloseButton() const { return closeButton.get(); }
    RentalGameState* State() const;
    const ShowroomShopPages& Pages() const { return pages_; }

    // ---- built by the constructor
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::RectTransform> panel, details;
    engine::Ref<ConversationPanelMotion> motion;
    engine::Ref<engine::Text> title, wallet, subtitle, detailsText;
    std::vector<engine::Ref<engine::Button>> rows;
    std::vector<engine::Ref<engine::Text>> rowLabels;
    std::vector<engine::Ref<engine::Image>> rowIcons;
    engine::Ref<engine::Button> back, action, usedBillButton, closeButton;

private:
    void Redraw();
    void Bind(engine::Button* button, const ShowroomShopPages::Button& look,
              std::function<void()> click);
    void PlaceRow(int i, bool catalog);
    void Transact(bool bill);

    engine::Ref<LifeGameSession> session_;
    engine::Ref<ShowroomMotorIcons> icons_;
    ShopPlace place_;
    ShowroomShopPages pages_;
};

}  // namespace kv

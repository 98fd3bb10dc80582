/*
 * Builds the eatery's three panels, the menu with its plate, the dining scene and the bill, and
 * moves the player through them. Clicks go to WartegCounter, whose answers are then copied into
 * the texts and buttons; orders, debt reviews and payments pass through the session's Run.
 * Checkout leads to BeginEating, Update ticks the meal, FinishEating shows the bill and Resolve
 * closes the window. Whether a meal is pending or served is kept in the account, not here, so a
 * window that was closed or rebuilt can pick the meal up again, while consuming_ merely says that
 * this window is running the clock.
 */
#include "game/shops/warteg/WartegUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/warteg/WartegFoodIcon.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color RowColor{0.16f, 0.21f, 0.19f, 1.0f};
constexpr Color Cream{0.98f, 0.95f, 0.86f, 1.0f};
constexpr Color CategoryText{0.07f, 0.14f, 0.10f, 1.0f};
constexpr Color CategoryDim{0.65f, 0.65f, 0.65f, 1.0f};
constexpr Color TabColor{0.93f, 0.80f, 0.52f, 1.0f};
// These must equal the Category texts of the menu items, and they pair by position with the
// captions below.
constexpr const char* CategoryNames[] = {"UTAMA", "LAUK", "MINUMAN"};
constexpr const char* CategoryCaptions[] = {"Nasi", "Lauk", "Minuman"};
constexpr ShopWindowShell::Layout kFrame{"Menu Window", {1480, 820}, "Heading", "",
                                         {-300, 360},   {820, 60},   {686, 356}};

Color InkOf(WartegCounter::Ink ink) {
    switch (ink) {
        case WartegCounter::Ink::Green:
            return WartegUI::DarkTotalGreen;
        case WartegCounter::Ink::Red:
            return WartegUI::Red;
        case WartegCounter::Ink::Ink:
            break;
    }
    return WartegUI::Ink;
}

std::string FormatGain(std::int32_t hunger, std::int32_t energy) {
    return "Kenyang +" + std::to_string(hunger) + "  \u2022  Energi +" + std::to_string(energy);
}

// This helper and the next accept null, so a panel that is already gone is simply passed over.
void Enable(engine::Button* button, bool on) {
    if (button)
        button->SetInteractable(on);
}

void Show(engine::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

}  // namespace

WartegUI& WartegUI::Install(std::string locationId, bool cashOnly) {
    // The eatery keeps its own dark card (its texts are light), so it takes no theme mark.
    // One canvas per eatery, named after it when a street has more than the warteg.
    engine::SpritePtr corners;
    // Creates the root and fills in the corners sprite that Build needs for its panels. The id is
    // still read here for the name, so this must precede the move into the counter.
    engine::GameObject& root = ShopWindowShell::Canvas(
        locationId == "Warteg" ? "Warteg Window" : locationId + " Window", corners);
    auto& ui = root.AddComponent<WartegUI>();
    ui.counter_ = WartegCounter(std::move(locationId), cashOnly);
    // Read back from the counter, because locationId has been moved from.
    ui.place_.id = ui.counter_.LocationId();
    ui.Build(corners);
    // The theme's passes are build steps of their own: with the build they were one of 11 to
    // 15 ms, the longest of the street's change.
    const engine::Ref<WartegUI> built(&ui);
    // The preparation may end after this call has returned, so the callback goes through a Ref and
    // checks it instead of trusting a plain pointer. The three panels stay active until then and
    // are hidden at the end.
    SharedPanelTheme::PrepareInSteps(root, [built] {
        if (WartegUI* window = built.get()) {
            Show(window->window.get(), false);
            Show(window->billWindow.get(), false);
            Show(window->dining.get(), false);
        }
    });
    return ui;
}

void WartegUI::Build(const engine::SpritePtr& corners) {
    // The frame comes first: the Safe Area looked up next and the card used below are its work.
    frame_.Build(gameObject(), kFrame, corners, [this] { CloseWindow(); });
    RectTransform& safe = *gameObject().FindChild("Safe Area")->GetComponent<RectTransform>();
    window = frame_.Window();
    RectTransform& card = *frame_.Card();
    panel = &card;
    heading = frame_.Title();
    close = frame_.Close();
    BuildMenu(card, corners);
    BuildPlate(card, corners);
    // The bill and the dining scene hang under the safe area and not under the menu's card, so
    // they can show while the menu window is hidden.
    BuildBill(safe, corners);
    BuildDining(safe, corners);
}

void WartegUI::BuildMenu(RectTransform& card, const engine::SpritePtr& corners) {
    // Buttons, counts and prices are appended in the order of these items. The position in each of
    // those vectors is therefore the menu index the counter expects, and rows must not be skipped
    // or reordered.
    const auto& items = counter_.Plate().Items();
    // Category jump buttons over the menu, one per category the menu has.
    float x = -610;
    for (int c = 0; c < 3; ++c) {
        const auto first = std::find_if(items.begin(), items.end(), [&](const WartegMenuItem& it) {
            return it.Category == CategoryNames[c];
        });
        // A category without items gets no button and takes no room, since x moves on only after a
        // button is made: 210 of width plus a gap of 16.
        if (first == items.end())
            continue;
        // The number among the buttons made, not c. Without any LAUK items, MINUMAN would be
        // button 1, and its offset would be entry 1 as well.
        const int index = static_cast<int>(categories.size());
        categories.push_back(&Kit::TextButton(
            std::string("Category ") + CategoryCaptions[c], card, CategoryCaptions[c], {x, 282},
            {210, 64}, corners, TabColor, [this, index] { JumpToCategory(index); }, 28));
        // The scroll distance that brings the category's first row to the top. The search for the
        // highlighted category below counts on these offsets rising, so the menu must list its
        // categories in the order of CategoryNames.
        categoryOffsets.push_back(RowHeight * static_cast<float>(first - items.begin()));
        x += 226;
    }

    RectTransform& view = Kit::Rect("Menu Scroll", card, {-270, -86}, {900, 660});
    auto& viewImage = view.gameObject().AddComponent<engine::Image>();
    viewImage.color = Color::Clear();
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    menuScroll = &scroll;
    RectTransform& content = PhoneScreen::Box("Menu Content", view, 0, 0, 900, 10);
    // Stretched to the view's width and pinned to its top. The height set next is then the full
    // list, and the content's y can be compared directly with the category offsets.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetSizeDelta({0, RowHeight * static_cast<float>(items.size())});
    scroll.content.Reset(&content);
    scroll.onValueChanged.AddListener([this](Vec2) {
        const float y =
            menuScroll && menuScroll->content ? menuScroll->content->anchoredPosition().y : 0.0f;
        // A jump highlights the category asked for, even when the list cannot scroll that far.
        if (jumped_ && std::fabs(y - jumpedTo_) < 1.0f)
            return;
        // The list has moved away from where the jump put it, so from here on the highlight
        // follows the scrolling again.
        jumped_ = false;
        int in = 0;
        // The last category that starts at or above the scrolled position wins. The half unit of
        // slack keeps a rounding error from choosing the one before.
        for (std::size_t i = 0; i < categoryOffsets.size(); ++i) {
            if (categoryOffsets[i] - 0.5f <= y)
                in = static_cast<int>(i);
        }
        Highlight(in);
    });

    for (std::size_t i = 0; i < items.size(); ++i) {
        const WartegMenuItem& item = items[i];
        const int index = static_cast<int>(i);
        RectTransform& row =
            PhoneScreen::Box("Menu - " + item.Name, content, 6,
                             RowHeight * static_cast<float>(i) + 4, 888, RowHeight - 8);
        auto& bg = row.gameObject().AddComponent<engine::Image>();
        bg.sprite = corners;
        bg.type = engine::ImageType::Sliced;
        bg.color = RowColor;
        bg.raycastTarget = false;
        icons_.push_back(WartegFoodIcon::Sprite(item.Id));
        RectTransform& iconBox = PhoneScreen::Box("Icon", row, 10, 6, 84, 84);
        auto& icon = iconBox.gameObject().AddComponent<engine::Image>();
        icon.sprite = icons_.back();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        PhoneScreen::Label("Name", row, item.Name, 30, Ink, 108, 8, 380, 44, TextAnchor::MiddleLeft,
                           true);
        const std::string gains = item.Category == "MINUMAN"
                                      ? "Dehidrasi +" + std::to_string(item.Hydration())
                                      : FormatGain(item.Hunger, item.Energy);
        PhoneScreen::Label("Gains", row, gains, 22, Kit::Muted, 108, 52, 380, 34,
                           TextAnchor::MiddleLeft);
        RectTransform& minusBox = PhoneScreen::Box("Minus", row, 500, 14, 68, 68);
        // The row number is captured by value, because the click comes long after the loop has
        // ended.
        minus.push_back(&PhoneScreen::MakeButton(minusBox, corners, Kit::SecondaryColor,
                                                 [this, index] { RemovePortion(index); }));
        PhoneScreen::Label("Label", minusBox, "-", 40, Ink, 0, 0, 68, 68, TextAnchor::MiddleCenter,
                           true);
        counts.push_back(&PhoneScreen::Label("Count", row, "+", 32, Ink, 572, 14, 70, 68,
                                             TextAnchor::MiddleCenter, true));
        RectTransform& plusBox = PhoneScreen::Box("Plus", row, 646, 14, 226, 68);
        add.push_back(&PhoneScreen::MakeButton(plusBox, corners, Kit::PrimaryColor,
                                               [this, index] { AddPortion(index); }));
        // The price sits inside the plus button, so tapping the price adds a portion.
        prices.push_back(&PhoneScreen::Label("Price", plusBox, counter_.PriceText(index), 28,
                                             Color{0.12f, 0.08f, 0.03f, 1}, 8, 0, 210, 68,
                                             TextAnchor::MiddleCenter, true));
    }
}

// The texts that depend on the plate or the player start out empty here. Refresh has to fill them
// before the menu is of use, which ShowMenu sees to.
void WartegUI::BuildPlate(RectTransform& card, const engine::SpritePtr& corners) {
    wallet = &Kit::Label("Wallet", card, "", 30, Kit::Gold, {460, 282}, {520, 50},
                         TextAnchor::MiddleRight, true);
    Kit::Label("Plate Title", card, "PIRINGMU", 26, Kit::Muted, {460, 226}, {520, 36},
               TextAnchor::MiddleLeft, true);
    Kit::Card("Plate Box", card, {460, 130}, {520, 150}, corners, Kit::InsetColor);
    summary =
        &Kit::Label("Summary", card, "", 26, Ink, {460, 130}, {490, 136}, TextAnchor::UpperLeft);
    effect = &Kit::Label("Effect", card, "", 26, Ink, {460, 12}, {520, 74}, TextAnchor::MiddleLeft);
    totalPill = &Kit::Card("Total Box", card, {460, -74}, {520, 72}, corners, Kit::InsetColor);
    totalCaption = &Kit::Label("Total Caption", totalPill->gameObject(), "TOTAL", 26, Kit::Muted,
                               {-150, 0}, {200, 60}, TextAnchor::MiddleLeft, true);
    total = &Kit::Label("Total", totalPill->gameObject(), "", 36, Ink, {90, 0}, {310, 60},
                        TextAnchor::MiddleRight, true);
    notice = &Kit::Label("Notice", card, "", 23, Kit::Muted, {460, -166}, {520, 96},
                         TextAnchor::MiddleLeft);
    clear = &Kit::TextButton(
        "Clear", card, "Kosongkan", {330, -268}, {250, 76}, corners, Kit::SecondaryColor,
        [this] { ClearPlate(); }, 28);
    checkout = &Kit::TextButton(
        "Checkout", card, "Makan", {590, -268}, {250, 76}, corners, Kit::PrimaryColor,
        [this] { Checkout(); }, 32);
    // The button's caption is a child named Label; it is kept so that Refresh can rewrite it.
    checkoutLabel = checkout->gameObject().FindChild("Label")->GetComponent<engine::Text>();
    reviewDebt = &Kit::TextButton(
        "Review Debt", card, "", {460, -354}, {520, 64}, corners, Kit::DangerColor,
        [this] { ReviewDebt(); }, 26);
    reviewDebtLabel = reviewDebt->gameObject().FindChild("Label")->GetComponent<engine::Text>();
}

void WartegUI::BuildBill(RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& bill = Kit::ModalWindow("Bill Window", safe, {860, 760}, corners);
    billWindow = &bill.gameObject();
    RectTransform& card = *bill.gameObject().FindChild("Card")->GetComponent<RectTransform>();
    billPanel = &card;
    billMotion_ = &card.gameObject().AddComponent<ConversationPanelMotion>();
    Kit::Label("Title", card, "Tagihan", 40, Kit::Gold, {0, 330}, {760, 56},
               TextAnchor::MiddleCenter, true);
    Kit::Card("Items Box", card, {0, 226}, {760, 118}, corners, Kit::InsetColor);
    billItems =
        &Kit::Label("Items", card, "", 26, Ink, {0, 226}, {730, 104}, TextAnchor::UpperLeft);
    // Each line points at the member that shall hold its value text, so one loop can lay out all
    // the amounts and fill those members.
    struct Line {
        const char* caption;
        engine::Ref<engine::Text>* value;
        float y;
    };
    const Line lines[] = {{"Pesanan ini", &billCurrent, 128},
                          {"Utang sebelumnya", &billDebt, 78},
                          {"Total tagihan", &billTotal, 22},
                          {"Uangmu", &billWallet, -32}};
    for (const Line& line : lines) {
        Kit::Label(std::string(line.caption) + " Caption", card, line.caption, 28, Kit::Muted,
                   {-180, line.y}, {400, 46}, TextAnchor::MiddleLeft);
        *line.value = &Kit::Label(line.caption, card, "", 30, Ink, {200, line.y}, {360, 46},
                                  TextAnchor::MiddleRight, true);
    }
    billEffect = &Kit::Label("Effect", card, "", 28, Kit::Gold, {0, -92}, {760, 46},
                             TextAnchor::MiddleCenter, true);
    paymentHint = &Kit::Label("Payment Hint", card, "", 24, Kit::Muted, {0, -178}, {760, 100},
                              TextAnchor::MiddleCenter);
    defer = &Kit::TextButton(
        "Defer", card, "Hutang", {-200, -300}, {340, 84}, corners, Kit::SecondaryColor,
        [this] { Resolve(false); }, 32);
    pay = &Kit::TextButton(
        "Pay", card, "Lunasin", {200, -300}, {340, 84}, corners, Kit::PrimaryColor,
        [this] { Resolve(true); }, 32);
    payLabel = pay->gameObject().FindChild("Label")->GetComponent<engine::Text>();
}

void WartegUI::BuildDining(RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& scene = PhoneScreen::Stretch("Dining", safe);
    auto& dim = scene.gameObject().AddComponent<engine::Image>();
    dim.color = {0.03f, 0.04f, 0.04f, 0.78f};
    // Catches taps over the whole scene, so nothing beneath it can be pressed during the meal.
    dim.raycastTarget = true;
    dining = &scene.gameObject();
    Kit::Card("Table", scene, {0, 20}, {620, 300}, corners, Color{0.55f, 0.36f, 0.20f, 1});
    Kit::Card("Table Top", scene, {0, 44}, {600, 252}, corners, Color{0.70f, 0.48f, 0.28f, 1});
    icons_.push_back(WartegFoodIcon::Sprite("nasi"));
    diningPlate = &Kit::Picture("Plate", scene, icons_.back(), {-90, 50}, {200, 200}).gameObject();
    icons_.push_back(WartegFoodIcon::Sprite("teh_manis"));
    diningGlass = &Kit::Picture("Glass", scene, icons_.back(), {140, 60}, {150, 150}).gameObject();
    diningCaption = &Kit::Label("Caption", scene, "", 40, Ink, {0, -190}, {1100, 60},
                                TextAnchor::MiddleCenter, true);
    Kit::Card("Clock Track", scene, {0, -262}, {600, 28}, corners, Kit::InsetColor);
    RectTransform& fill = PhoneScreen::Box("Clock Fill", scene, 500, 0, 0, 20);
    fill.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot on the left edge the bar grows to the right. It starts at -296 on a track
    // running from -300 to 300, and its full width of 592 ends at 296, a margin of 4 on both
    // sides.
    fill.SetPivot({0, 0.5f});
    fill.SetAnchoredPosition({-296, -262});
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = corners;
    fillImage.type = engine::ImageType::Sliced;
    fillImage.color = Kit::Gold;
    fillImage.raycastTarget = false;
    diningFill = &fill;
}

// ---- state

RentalGameState* WartegUI::State() const {
    return session_ ? &session_->State() : nullptr;
}

void WartegUI::Start() {
    // A session that is already set is kept. Open calls this itself, as it may come before the
    // engine's own Start.
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
}

void WartegUI::Open(LocationPoint2D& place, std::function<void()> close) {
    // Replaced at each opening, so the callback of an earlier place cannot be run for this one.
    onClose = std::move(close);
    BindDiningPlace(ShopPlace{place.Id(), place.DisplayName(), place.KeeperName(),
                              counter_.CashOnly(), place.IsOpen()});
    Open();
}

void WartegUI::BindDiningPlace(const ShopPlace& place) {
    // The window keeps the eatery it was set up for; the place only names it.
    place_ = place;
    if (heading) {
        heading->text = place.keeperName.empty()
                            ? place.displayName
                            : place.displayName + "  \u2022  " + place.keeperName;
    }
    // Only the texts are renewed, the rows stay as built. A counter put in later must therefore
    // offer the same items in the same order.
    for (std::size_t i = 0; i < prices.size(); ++i) {
        if (prices[i])
            prices[i]->text = counter_.PriceText(static_cast<std::int32_t>(i));
    }
}

void WartegUI::ConfigureDerodeShop(std::function<void()> closeAction) {
    closeDerodeShop_ = std::move(closeAction);
    // Must come before BindDiningPlace, which reads the prices from the counter. The old plate
    // goes with the old counter.
    counter_ = WartegCounter("WartegDerode", true);
    place_.id = counter_.LocationId();
    // The stalls along the street have no keeper of their own to name.
    place_.displayName = "Warung Makan";
    place_.cashOnly = true;
    BindDiningPlace(place_);
}

bool WartegUI::BlocksClose() const {
    const RentalGameState* state = State();
    // A pending meal alone does not block: the window must also be showing it, either eating or
    // with the bill open.
    return state && counter_.BlocksClose(*state) && (consuming_ || IsBillOpen());
}

bool WartegUI::IsAnimating() const {
    return frame_.IsAnimating() || (billMotion_ && billMotion_->IsAnimating());
}

void WartegUI::Open() {
    if (!session_)
        Start();
    // Each opening starts with an empty plate, also when a meal is resumed. The dining scene and
    // the bill work from the account and do not need it.
    counter_.Plate().Clear();
    if (notice)
        notice->text = counter_.OpeningNotice();
    const RentalGameState* state = State();
    // A meal left unfinished comes back where it stood: a served one goes straight to its bill,
    // another eats on with the seconds left in the account.
    if (state && counter_.Account(*state).pending) {
        if (counter_.Account(*state).served)
            ShowBill();
        else
            BeginEating();
        return;
    }
    ShowMenu();
}

void WartegUI::ShowMenu() {
    frame_.Show([this] {
        Show(billWindow.get(), false);
        Show(dining.get(), false);
        Refresh();
        JumpToCategory(0);
    });
}

void WartegUI::Hide() {
    // Stops the clock of this window but leaves the account pending, so the meal can be resumed
    // later.
    consuming_ = false;
    counter_.Plate().Clear();
    if (billMotion_)
        billMotion_->ResetMotion();
    frame_.Hide();
    Show(billWindow.get(), false);
    Show(dining.get(), false);
    // Tick lowers the remaining time directly in the state, outside any Run. An empty action is
    // therefore run for a meal that is still pending, to let the session take up that progress.
    if (const RentalGameState* state = State(); state && counter_.Account(*state).pending)
        session_->Run(LifeAction::Plain());
}

// Covers the window being switched off from outside while open. It reports through onForcedClose,
// and BlocksClose is not asked, because the window is already going away.
void WartegUI::OnDisable() {
    if (!IsOpen())
        return;
    Hide();
    if (onForcedClose)
        onForcedClose();
}

void WartegUI::CloseWindow() {
    // A window set up by ConfigureDerodeShop closes even in the middle of a meal. The meal stays
    // pending in the account, and the next Open continues it.
    if (closeDerodeShop_) {
        Hide();
        closeDerodeShop_();
        return;
    }
    if (BlocksClose())
        return;
    Hide();
    if (onClose)
        onClose();
}

void WartegUI::Refresh() {
    RentalGameState* state = State();
    if (!state)
        return;
    wallet->text = WartegCounter::WalletText(*state);
    summary->text = counter_.SummaryText();
    total->text = counter_.TotalText();
    const WartegCounter::Ink ink = counter_.TotalInk(*state);
    total->color = InkOf(ink);
    // The dark green reads only on a light receipt; the others sit on the dark card.
    totalPill->color = ink == WartegCounter::Ink::Green ? Cream : Kit::InsetColor;
    totalCaption->color = ink == WartegCounter::Ink::Green ? DarkTotalGreen : Kit::Muted;
    effect->text = counter_.EffectText(state->vitals);
    // Replaces the notice the caller has just set, so callers write theirs before calling Refresh.
    // An empty plate is never capped, and the notice of a cleared plate therefore survives.
    if (counter_.EffectCapped(state->vitals))
        notice->text = WartegCounter::CapNotice;
    Enable(checkout.get(), counter_.CanCheckout(*state));
    checkoutLabel->text = "Makan";
    Enable(clear.get(), counter_.Plate().Count() > 0);
    Enable(close.get(), true);
    Show(&reviewDebt->gameObject(), counter_.ShowsDebt());
    Enable(reviewDebt.get(), counter_.DebtEnabled(*state));
    reviewDebtLabel->text = WartegCounter::DebtText(*state, counter_.LocationId());
    RefreshRows();
}

void WartegUI::RefreshRows() {
    for (std::size_t i = 0; i < add.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        counts[i]->text = counter_.CountText(index);
        Enable(add[i].get(), counter_.CanAdd(index));
        Enable(minus[i].get(), counter_.CanRemove(index));
    }
}

void WartegUI::AddPortion(int index) {
    // A click that arrives while the menu is not showing is dropped, so the plate cannot change
    // behind the dining scene or the bill.
    if (!MenuShown())
        return;
    notice->text = counter_.AddPortion(index);
    Refresh();
}

void WartegUI::RemovePortion(int index) {
    if (!MenuShown())
        return;
    notice->text = counter_.RemovePortion(index);
    Refresh();
}

void WartegUI::ClearPlate() {
    if (!MenuShown())
        return;
    counter_.Plate().Clear();
    notice->text = WartegCounter::ClearedNotice;
    Refresh();
}

void WartegUI::ReviewDebt() {
    if (!State() || !MenuShown())
        return;
    // Plain: the meal's bill stands whatever the disk says; the HUD's notice tells a failure.
    if (!session_
             ->Run(LifeAction::Plain([this](RentalGameState& s) { return counter_.ReviewDebt(s); }))
             .applied)
        return;
    ShowBill();
}

void WartegUI::JumpToCategory(int index) {
    if (index < 0 || index >= static_cast<int>(categoryOffsets.size()) || !menuScroll)
        return;
    menuScroll->StopMovement();
    if (RectTransform* content = menuScroll->content.get()) {
        // Must equal the height given to Menu Scroll in BuildMenu.
        const float viewport = 660.0f;
        const float height = content->rect().height;
        // Limits the jump to what the list can scroll. With a list 1000 high the furthest position
        // is 340, so a category starting at 500 stops at 340; jumped_ then keeps that category lit
        // although an earlier one may be at the top.
        const float y = std::clamp(categoryOffsets[index], 0.0f, std::max(0.0f, height - viewport));
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        jumped_ = true;
        jumpedTo_ = y;
    }
    // Done last, so it overrides a highlight the scroll listener may have chosen while the content
    // was being moved.
    Highlight(index);
}

void WartegUI::Highlight(int index) {
    highlighted_ = index;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (!categories[i])
            continue;
        if (auto* image = categories[i]->GetComponent<engine::Image>())
            image->color = static_cast<int>(i) == index ? Color::White() : CategoryDim;
        if (auto* label = categories[i]->gameObject().FindChild("Label"))
            label->GetComponent<engine::Text>()->color = CategoryText;
    }
}

// ---- the meal

void WartegUI::Checkout() {
    RentalGameState* state = State();
    // A second click must not start another meal while one is being eaten or waits for payment.
    if (!state || !MenuShown() || consuming_ || counter_.Account(*state).pending)
        return;
    // Plain: a meal begun is eaten whatever the disk says; the HUD's notice tells a failure.
    auto result = WartegCounter::CheckoutResult::Refused;
    // The result is carried out through a reference to the local, and the action itself reports
    // true only for a meal that started. If the action is not run at all, the result stays Refused
    // and the menu remains as it is.
    session_->Run(LifeAction::Plain([this, &result](RentalGameState& s) {
        result = counter_.Checkout(s);
        return result == WartegCounter::CheckoutResult::Started;
    }));
    switch (result) {
        case WartegCounter::CheckoutResult::TooPoor:
            notice->text = WartegCounter::TooPoorNotice;
            return;
        case WartegCounter::CheckoutResult::Refused:
            return;
        case WartegCounter::CheckoutResult::Started:
            break;
    }
    Show(window.get(), false);
    BeginEating();
}

void WartegUI::SetPicture(engine::GameObject* holder, const std::string& menuId) {
    auto* image = holder != nullptr ? holder->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr)
        return;
    engine::SpritePtr picture = WartegFoodIcon::Sprite(menuId);
    // The sprite's name contains the menu id, so an equal name means the right picture is already
    // there and it is left alone.
    if (picture && image->sprite && image->sprite->Name() == picture->Name())
        return;
    if (picture)
        image->sprite = std::move(picture);
}

void WartegUI::BeginEating() {
    // Keeps a repeated call from restarting the scene and its sound during a meal.
    if (consuming_)
        return;
    RentalGameState* state = State();
    if (!state)
        return;
    consuming_ = true;
    Show(window.get(), false);
    Show(billWindow.get(), false);
    Show(dining.get(), true);
    diningCaption->text = counter_.EatingCaption(*state);
    // The table holds what was ordered: the first dish on its plate, the first drink in its
    // own glass (water is no tea).
    const WartegAccount& meal = counter_.Account(*state);
    std::string dish, cup;
    // Read from the item text in the account and not from the plate, which Open has emptied by the
    // time a meal is resumed. For nasi, ayam and teh_tawar in that order, dish becomes nasi and
    // cup becomes teh_tawar; the second dish is not shown.
    for (const std::string& id : WartegOrder::IdsInSummary(counter_.Plate().Items(), meal.items)) {
        std::string& slot = WartegFoodIcon::IsDrink(id) ? cup : dish;
        if (slot.empty())
            slot = id;
    }
    // If the text yields no known id but the account says there was food, a plate is shown all the
    // same, with rice as its picture.
    const bool food = !dish.empty() || (cup.empty() && meal.hasFood);
    const bool drink = !cup.empty();
    SetPicture(diningPlate.get(), dish.empty() ? "nasi" : dish);
    SetPicture(diningGlass.get(), cup.empty() ? "teh_manis" : cup);
    Show(diningPlate.get(), food);
    Show(diningGlass.get(), drink);
    // A plate or a glass standing alone moves to the middle; together they sit at -90 and 140.
    if (auto* plate = diningPlate ? diningPlate->GetComponent<RectTransform>() : nullptr)
        plate->SetAnchoredPosition({drink ? -90.0f : 0.0f, 50});
    if (auto* glass = diningGlass ? diningGlass->GetComponent<RectTransform>() : nullptr)
        glass->SetAnchoredPosition({food ? 140.0f : 0.0f, 60});
    GameplaySfx::Play(counter_.Account(*state).hasFood ? "Eat" : "Drink", 1.0f, 0.0f);
    // Sets the clock bar at once, so the length left over from an earlier meal is not seen. A meal
    // with no time left goes on to its bill right here.
    Update();
}

void WartegUI::FinishEating() {
    session_->Run(LifeAction::Plain());
    // Cleared before the bill is shown; otherwise Update would go on treating the meal as being
    // eaten.
    consuming_ = false;
    Show(dining.get(), false);
    ShowBill();
}

void WartegUI::Update() {
    RentalGameState* state = State();
    if (!state)
        return;
    if (consuming_) {
        // A paused application passes 0, so the meal waits without its clock running on.
        const double dt = applicationPaused_ ? 0.0 : engine::Time::deltaTime();
        const bool served = counter_.Tick(*state, dt);
        const double left = counter_.Account(*state).remainingSeconds;
        if (diningFill) {
            // With a quarter of the time left, done is 0.75 and the bar is 444 of 592 wide. The
            // clamp below holds the bar within its track if the stored time lies outside the usual
            // span.
            const float done = static_cast<float>(1.0 - left / WartegAccount::EatingSeconds);
            diningFill->SetSizeDelta({592.0f * std::clamp(done, 0.0f, 1.0f), 20});
        }
        if (served)
            FinishEating();
        return;
    }
    // From here on the window looks for a pending meal that is not on screen and brings it back.
    // This is left out for a window set up by ConfigureDerodeShop, which waits to be opened, and
    // for a dead player.
    if (IsOpen() || !counter_.Account(*state).pending || closeDerodeShop_ || state->vitals.IsDead())
        return;
    // A resume callback takes over the reopening entirely. Without one, the window opens itself
    // only if canResume is set and agrees.
    if (resume)
        resume();
    else if (canResume && canResume())
        Open();
}

void WartegUI::ShowBill() {
    RentalGameState* state = State();
    if (!state)
        return;
    Show(window.get(), false);
    Show(billWindow.get(), true);
    // Taken once and copied into the texts, so the amounts shown all belong to the same moment.
    const WartegCounter::Bill bill = counter_.BillView(*state);
    billItems->text = bill.items;
    billCurrent->text = bill.current;
    billDebt->text = bill.debt;
    billTotal->text = bill.total;
    billTotal->color = InkOf(bill.totalInk);
    billWallet->text = bill.wallet;
    paymentHint->text = bill.hint;
    billEffect->text = bill.effect;
    payLabel->text = bill.payLabel;
    Show(&defer->gameObject(), bill.showDefer);
    // Enabled whatever the wallet holds: with a tab, a partial payment is allowed, and for cash
    // the counter's Resolve refuses what cannot be paid in full.
    Enable(pay.get(), true);
    Enable(defer.get(), true);
    SpeechBubbleSfx::ShowUI(billWindow.get());
    if (billMotion_ && billPanel)
        billMotion_->Show(*billPanel);
}

void WartegUI::Resolve(bool payNow) {
    if (!State() || !IsBillOpen())
        return;
    // If the counter refuses the settlement, the bill stays open and the player can choose again.
    if (!session_
             ->Run(LifeAction::Plain(
                 [this, payNow](RentalGameState& s) { return counter_.Resolve(s, payNow); }))
             .applied)
        return;
    // Hidden before the callback runs, so the owner finds the window already closed. A close
    // action from ConfigureDerodeShop takes precedence over onClose, as it does in CloseWindow.
    Hide();
    if (closeDerodeShop_)
        closeDerodeShop_();
    else if (onClose)
        onClose();
}

}  // namespace kv

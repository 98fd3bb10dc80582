/*
 * Builds the kiosk window once and then keeps it in step with counter_, which holds the view, the
 * basket and the texts. Taps go to counter_, purchases pass through Sell so that the session can
 * save them, and Refresh then rewrites labels, colours and buttons. Refresh ends in Filter, which
 * stacks the matching rows, and Filter ends in CullRows, which switches on just those near the
 * viewport. The products, prices, minus and badges lists share the product index, while filtered_
 * maps a place in the visible list to that index.
 */
#include "game/shops/kelontong/KelontongUI.h"

#include <algorithm>

#include "engine/ui/RectMask.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/kelontong/KelontongProductIcon.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color PaperMuted{0.36f, 0.40f, 0.34f, 1.0f};
constexpr float ListWidth = 880.0f;
constexpr float ListHeight = 560.0f;
constexpr float MainY = -230.0f;
constexpr ShopWindowShell::Layout kFrame{"Kelontong Window", {1480, 820}, "Title",
                                         "WARUNG KELONTONG", {-330, 362}, {780, 56},
                                         {686, 356}};

// Brands take the first indexes, so a range test settles them before the paint and the groceries
// are looked up. An index that fits nothing gives an empty line.
std::string RowEffects(std::int32_t index) {
    if (index < KelontongCatalog::BrandCount())
        return "Isi 12 batang \u2022 +10 energi per batang";
    if (index == KelontongCatalog::SilverPaintIndex())
        return "Untuk kerja manusia silver";
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (!grocery)
        return {};
    if (grocery->Id() == KelontongGroceries::GasExchangeId)
        return "Isi ulang 100%";
    if (grocery->Category() == "Bahan makanan mentah")
        return "Inventori kontrakan";
    return grocery->Effects();
}

// Depends on the text child being named "Label". A null button or a missing child gives null, so
// callers that cannot be sure of the child must check.
engine::Text* LabelOf(engine::Button* button) {
    engine::GameObject* child = button ? button->gameObject().FindChild("Label") : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void Enable(engine::Button* button, bool on) {
    if (button)
        button->SetInteractable(on);
}

void Show(engine::Button* button, bool on) {
    if (button)
        button->gameObject().SetActive(on);
}

}  // namespace

// The canvas call fills corners, which Build then needs for its rounded images. The window is
// hidden only at the end of the theme preparation, in the callback.
KelontongUI& KelontongUI::Install(bool cashOnly) {
    engine::SpritePtr corners;
    engine::GameObject& root = ShopWindowShell::Canvas("Kelontong UI", corners);
    auto& ui = root.AddComponent<KelontongUI>();
    ui.counter_.SetCashOnly(cashOnly);
    ui.Build(corners);
    SharedPanelTheme::Mark(root);
    // The callback holds a Ref and checks it, so a window destroyed in the meantime is not
    // touched. PaintRows has to follow the theme pass, which would otherwise overwrite its
    // colours.
    engine::Ref<KelontongUI> built(&ui);
    SharedPanelTheme::PrepareInSteps(root, [built] {
        if (KelontongUI* window = built.get()) {
            window->PaintRows();
            window->frame_.Hide();
        }
    });
    return ui;
}

void KelontongUI::Build(const engine::SpritePtr& corners) {
    // The close button has two routes: once closeDerodeShop_ is set, it takes the place of
    // onClose. In both, the window hides first, so the callback finds it already closed and its
    // basket emptied.
    frame_.Build(gameObject(), kFrame, corners, [this] {
        if (closeDerodeShop_) {
            Hide();
            closeDerodeShop_();
            return;
        }
        Hide();
        if (onClose)
            onClose();
    });
    RectTransform& card = *frame_.Card();
    title = frame_.Title();
    shopTab = &Kit::TextButton(
        "Tab Belanja", card, "Belanja", {-610, 290}, {230, 64}, corners, Gold,
        [this] { ShowStock(false); }, 28);
    ownedTab = &Kit::TextButton(
        "Tab Persediaan", card, "Persediaan", {-370, 290}, {230, 64}, corners, Card,
        [this] { ShowStock(true); }, 28);
    search = &Kit::TextInput("Search", card, "Cari produk...", {-510, 214}, {440, 62}, corners);
    search->onValueChanged.AddListener([this](const std::string& text) { SetSearch(text); });

    RectTransform& drop = Kit::Rect("Category", card, {-60, 214}, {420, 62});
    auto& dropImage = drop.gameObject().AddComponent<engine::Image>();
    dropImage.sprite = corners;
    dropImage.type = engine::ImageType::Sliced;
    dropImage.color = Kit::InsetColor;
    auto& dropdown = drop.gameObject().AddComponent<engine::Dropdown>();
    dropdown.targetGraphic.Reset(&dropImage);
    dropdown.captionText =
        &Kit::Label("Label", drop, "", 26, Kit::Ink, {-10, 0}, {380, 54}, TextAnchor::MiddleLeft);
    Kit::Label("Arrow", drop, "\u25BE", 28, Kit::Gold, {186, 0}, {40, 54});
    // The position of an option in this list is the category number that Filter hands to
    // VisibleRows, so the two must keep the same order.
    dropdown.AddOptions(KelontongGroceries::Categories());
    dropdown.style.listColor = Kit::CardColor;
    dropdown.style.itemColor = Kit::InsetColor;
    dropdown.style.selectedItemColor = Kit::SecondaryColor;
    dropdown.style.itemTextColor = Kit::Ink;
    dropdown.style.fontSize = 24;
    dropdown.style.background = corners;
    dropdown.onValueChanged.AddListener([this](int value) { SetCategory(value); });
    categoryFilter = &dropdown;

    BuildRows(card, corners);
    BuildSide(card, corners);
}

void KelontongUI::BuildRows(RectTransform& card, const engine::SpritePtr& corners) {
    RectTransform& view = Kit::Rect("Catalog", card, {-290, -114}, {ListWidth, ListHeight});
    auto& viewImage = view.gameObject().AddComponent<engine::Image>();
    viewImage.color = Color::Clear();
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    catalog = &scroll;
    RectTransform& list = PhoneScreen::Box("Content", view, 0, 0, ListWidth, ListHeight);
    // The list hangs from the top edge and stretches with the viewport. Its width delta of -20
    // gives 880 - 20 = 860, the width the rows are built with.
    list.SetAnchors({0, 1}, {1, 1});
    list.SetSizeDelta({-20, ListHeight});
    scroll.content.Reset(&list);
    content = &list;
    empty = &Kit::Label("Empty", view, "Tidak ada produk yang cocok.", 28, Kit::Muted, {0, 0},
                        {700, 80})
                 .gameObject();

    // Rows are built once, in product order, because the four lists are later indexed by product
    // number. Skipping a row here would shift the ones after it. The places set now are
    // provisional, as Filter restacks the rows.
    for (std::int32_t i = 0; i < KelontongCounter::RowCount; ++i) {
        RectTransform& row =
            PhoneScreen::Box("Product - " + std::to_string(i), list, 0,
                             RowHeight * static_cast<float>(i), ListWidth - 20, RowHeight - 10);
        products.push_back(&PhoneScreen::MakeButton(row, corners, Card, [this, i] { Choose(i); }));
        KelontongProductIcon::Attach(row, i, {-ListWidth / 2 + 62, 0}, {64, 76});
        PhoneScreen::Label("Brand", row, KelontongCounter::Name(i), 28, Paper, 112, 10, 440, 50,
                           TextAnchor::MiddleLeft, true);
        PhoneScreen::Label("Effects", row, RowEffects(i), 21, Kit::Muted, 112, 60, 440, 40,
                           TextAnchor::MiddleLeft);
        prices.push_back(&PhoneScreen::Label("Price", row, "", 26, Gold, 540, 10, 170, 94,
                                             TextAnchor::MiddleRight, true));
        // The minus box has its own button inside the row's button, so a tap there removes a unit
        // instead of adding one.
        RectTransform& minusBox = PhoneScreen::Box("Minus", row, 722, 27, 56, 56);
        minus.push_back(&PhoneScreen::MakeButton(minusBox, corners, Kit::SecondaryColor,
                                                 [this, i] { Remove(i); }));
        PhoneScreen::Label("Label", minusBox, "-", 36, Paper, 0, 0, 56, 56,
                           TextAnchor::MiddleCenter, true);
        RectTransform& badgeBox = PhoneScreen::Box("Badge", row, 786, 23, 64, 64);
        auto& badgeImage = badgeBox.gameObject().AddComponent<engine::Image>();
        badgeImage.sprite = corners;
        badgeImage.type = engine::ImageType::Sliced;
        badgeImage.color = Gold;
        // The badge only looks like a button; without raycasts, a tap on it falls through to the
        // row and chooses the product.
        badgeImage.raycastTarget = false;
        badges.push_back(&PhoneScreen::Label("Quantity", badgeBox, "+", 26, Ink, 2, 0, 60, 64,
                                             TextAnchor::MiddleCenter, true));
    }
}

void KelontongUI::BuildSide(RectTransform& card, const engine::SpritePtr& corners) {
    engine::Image& side = Kit::Card("Side Card", card, {460, -44}, {520, 730}, corners, Paper);
    engine::GameObject& s = side.gameObject();
    wallet =
        &Kit::Label("Wallet", s, "", 28, Ink, {0, 322}, {480, 44}, TextAnchor::MiddleRight, true);
    heading =
        &Kit::Label("Heading", s, "", 30, Ink, {0, 272}, {480, 44}, TextAnchor::MiddleLeft, true);
    summary = &Kit::Label("Summary", s, "", 24, Ink, {0, 180}, {480, 120}, TextAnchor::UpperLeft);
    details =
        &Kit::Label("Details", s, "", 20, PaperMuted, {0, 56}, {480, 110}, TextAnchor::UpperLeft);
    totalLabel = &Kit::Label("Total Label", s, "", 26, PaperMuted, {-130, -40}, {220, 50},
                             TextAnchor::MiddleLeft, true);
    total =
        &Kit::Label("Total", s, "", 34, Ink, {100, -40}, {280, 50}, TextAnchor::MiddleRight, true);
    notice = &Kit::Label("Notice", s, "", 22, Ink, {0, -128}, {480, 100}, TextAnchor::MiddleLeft);
    buy = &Kit::TextButton(
        "Buy", s, "Beli", {-128, MainY}, {236, 76}, corners, Kit::PrimaryColor,
        [this] { Checkout(); }, 30);
    buyLabel = LabelOf(buy.get());
    // Shares a line with Buy: centres at -128 and 128 with a width of 236 leave a gap of 20
    // between them. PlaceMainButton widens Buy when this one is hidden.
    credit = &Kit::TextButton(
        "Credit", s, "Kasbon", {128, MainY}, {236, 76}, corners, Kit::SecondaryColor,
        [this] { PurchaseOnCredit(); }, 30);
    clear = &Kit::TextButton(
        "Clear", s, "Kosongkan", {-128, -312}, {236, 60}, corners, Kit::SecondaryColor,
        [this] { ClearOrBack(); }, 24);
    clearLabel = LabelOf(clear.get());
    // Starts without a caption because Refresh writes the debt text into it.
    reviewDebt = &Kit::TextButton(
        "Review Debt", s, "", {128, -312}, {236, 60}, corners, Kit::DangerColor,
        [this] { ReviewDebt(); }, 20);
    debtLabel = LabelOf(reviewDebt.get());
}

// The theme pass reads the rows as light buttons; they are the kiosk's dark green shelf cards.
void KelontongUI::PaintRows() {
    for (auto& row : products) {
        engine::GameObject& g = row->gameObject();
        const std::pair<const char*, Color> inks[] = {
            {"Brand", Paper}, {"Effects", Kit::Muted}, {"Price", Gold}};
        for (const auto& [name, ink] : inks) {
            if (engine::GameObject* child = g.FindChild(name))
                child->GetComponent<engine::Text>()->color = ink;
        }
    }
    for (auto& button : minus) {
        if (engine::Text* label = LabelOf(button.get()))
            label->color = Ink;
    }
}

// ---- state

RentalGameState* KelontongUI::State() const {
    // Null until a session has been found, so the methods that read the life check this first and
    // do nothing without it.
    return session_ ? &session_->State() : nullptr;
}

// A session that is already set is kept; the scene is searched only when there is none.
void KelontongUI::Start() {
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
}

// Runs a sale inside the session and hands back its notice. The lambda returns the sale's changed
// flag, so a refused purchase reports that there is nothing to save. Both captures are references
// to locals, which is sound only because Run finishes the action before returning. session_ is not
// checked here: callers must have got a non-null State() first.
std::string KelontongUI::Sell(const Sale& sale) {
    std::string message;
    // Plain: what was bought is in the bag whatever the disk says; the HUD's notice tells a
    // failed save.
    session_->Run(LifeAction::Plain([&](RentalGameState& s) {
        bool changed = false;
        message = sale(s, changed);
        return changed;
    }));
    return message;
}

bool KelontongUI::Serves(const std::string& locationId) const {
    return std::find(kiosks_.begin(), kiosks_.end(), locationId) != kiosks_.end() ||
           StoreFor(locationId) != nullptr;
}

// The result points into streetStores_, so it must not be kept across ServeStreetStores, which
// replaces that list. If an id occurs twice, the first store wins.
const KelontongUI::StreetStore* KelontongUI::StoreFor(const std::string& locationId) const {
    for (const StreetStore& store : streetStores_) {
        if (store.locationId == locationId)
            return &store;
    }
    return nullptr;
}

// Both flags sit on the one counter_ this window owns, so they apply to whatever it opens next,
// not just to the places in the list.
void KelontongUI::ServeStreetStores(std::vector<StreetStore> stores) {
    streetStores_ = std::move(stores);
    // The street's stores answer to the place dispatcher like the town's kiosks do.
    counter_.SetCashOnly(true);
    counter_.SetStreetStore(true);
}

// The close callback is stored before opening, so the close button has it from the first frame. A
// street store brings its own title and price percentage; other places are passed on as a
// ShopPlace.
void KelontongUI::Open(LocationPoint2D& place, std::function<void()> close) {
    onClose = std::move(close);
    if (const StreetStore* store = StoreFor(place.Id())) {
        ConfigureDerodeShop(store->title, store->pricePercent);
        Open();
        return;
    }
    Open(ShopPlace{place.Id(), place.DisplayName(), place.KeeperName(), counter_.CashOnly(),
                   place.IsOpen()});
}

void KelontongUI::Open(const ShopPlace& place) {
    if (title)
        title->text = place.displayName;
    // This can only switch cash-only on; a place without the flag leaves the current setting as it
    // was.
    if (place.cashOnly)
        counter_.SetCashOnly(true);
    Open();
}

// The session is looked up here as well, since a window may be opened before its Start has run.
// With no life to show, it stays closed.
void KelontongUI::Open() {
    if (!session_)
        Start();
    RentalGameState* state = State();
    if (!state)
        return;
    // The fields are reset without notifying, so their listeners do not filter the list on the
    // way. Refresh comes last because Filter reads the search text and category back from those
    // fields.
    frame_.Show([&] {
        notice->text = counter_.Open(*state);
        search->SetTextWithoutNotify("");
        categoryFilter->SetValueWithoutNotify(0);
        categoryFilter->RefreshShownValue();
        Refresh();
    });
}

// Emptying the basket here means that an unfinished order is dropped however the window is closed.
void KelontongUI::Hide() {
    counter_.Basket().Clear();
    frame_.Hide();
}

// Handles the window being disabled while still open. After a normal close IsOpen is false, so
// onForcedClose does not run a second time on top of onClose.
void KelontongUI::OnDisable() {
    if (!IsOpen())
        return;
    Hide();
    if (onForcedClose)
        onForcedClose();
}

// Needed once, before the shop is used; from then on the close button calls closeAction.
// ConfigureDerodeShop sets the name and prices separately, so one window can serve shop after
// shop.
void KelontongUI::InitializeDerodeShop(std::function<void()> closeAction) {
    counter_.SetCashOnly(true);
    counter_.SetStreetStore(true);
    closeDerodeShop_ = std::move(closeAction);
}

void KelontongUI::ConfigureDerodeShop(const std::string& shopName, int pricePercent) {
    if (title)
        title->text = shopName;
    counter_.Basket().PricePercent = pricePercent;
}

// Tabs start from a clean filter at the top of the list. StopMovement comes before the jump, or
// the speed left from a fling would carry the list away again.
void KelontongUI::ShowStock(bool owned) {
    RentalGameState* state = State();
    if (!state || !IsOpen())
        return;
    notice->text = counter_.SwitchView(*state, owned);
    search->SetTextWithoutNotify("");
    categoryFilter->SetValueWithoutNotify(0);
    categoryFilter->RefreshShownValue();
    catalog->StopMovement();
    content->SetAnchoredPosition({0, 0});
    Refresh();
}

// The order of the test matters: EnterDebt changes the view, so it must not be reached while the
// window is closed. It refuses in a cash-only window, and then nothing is redrawn.
void KelontongUI::ReviewDebt() {
    if (!IsOpen() || !counter_.EnterDebt())
        return;
    Refresh();
}

// One button does two jobs: in the debt view it goes back and leaves the notice alone, elsewhere
// it empties the basket and says so.
void KelontongUI::ClearOrBack() {
    if (!IsOpen())
        return;
    if (counter_.CurrentView() == KelontongCounter::View::Debt)
        counter_.LeaveDebt();
    else
        notice->text = counter_.Clear();
    Refresh();
}

// The argument is ignored because Filter reads the search field itself. The scroll position is
// kept, and Filter pulls it back if the shorter list no longer reaches that far.
void KelontongUI::SetSearch(const std::string&) {
    Filter();
}

void KelontongUI::SetCategory(int) {
    catalog->StopMovement();
    content->SetAnchoredPosition({0, 0});
    Filter();
}

void KelontongUI::Choose(int index) {
    RentalGameState* state = State();
    if (!state || !IsOpen())
        return;
    // Three outcomes: no value means the tap was ignored and nothing is redrawn, an empty text
    // redraws but keeps the old notice, and any other text replaces it.
    if (auto message = counter_.Choose(*state, index)) {
        if (!message->empty())
            notice->text = *message;
        Refresh();
    }
}

// Units can be taken out only in the shop view, matching Refresh, which hides the minus buttons
// elsewhere.
void KelontongUI::Remove(int index) {
    if (!IsOpen() || counter_.CurrentView() != KelontongCounter::View::Shop)
        return;
    counter_.Remove(index);
    Refresh();
}

// Views are not told apart here; counter_ decides what the main button means. The redraw follows
// even an empty message, as money, stock or view may have changed.
void KelontongUI::Checkout() {
    RentalGameState* state = State();
    if (!state || !IsOpen() || state->vitals.IsDead())
        return;
    const std::string message =
        Sell([this](RentalGameState& s, bool& changed) { return counter_.Checkout(s, changed); });
    if (!message.empty())
        notice->text = message;
    Refresh();
}

void KelontongUI::PurchaseOnCredit() {
    RentalGameState* state = State();
    if (!state || !IsOpen())
        return;
    // The true argument asks for the purchase on credit; otherwise it takes the same route through
    // Sell as a cash purchase.
    const std::string message = Sell(
        [this](RentalGameState& s, bool& changed) { return counter_.Purchase(s, true, changed); });
    if (!message.empty())
        notice->text = message;
    Refresh();
}

// ---- drawing

void KelontongUI::PaintTab(engine::Button* tab, bool active) {
    if (!tab)
        return;
    if (auto* image = tab->GetComponent<engine::Image>())
        image->color = active ? Gold : Card;
    if (engine::Text* label = LabelOf(tab))
        label->color = active ? Ink : Paper;
}

// Beside Kasbon the button is 236 wide and left of centre; alone it is centred and 480 wide. The
// label is resized with it, 8 narrower, giving 228 or 472.
void KelontongUI::PlaceMainButton(bool beside) {
    auto* rect = buy->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({beside ? -128.0f : 0.0f, MainY});
    rect->SetSizeDelta({beside ? 236.0f : 480.0f, 76});
    if (auto* label = buyLabel->GetComponent<RectTransform>())
        label->SetSizeDelta({rect->sizeDelta().x - 8, 74});
}

// Rewrites the whole window from counter_ and the life, so any change to either must be followed
// by a call. Rows that are switched off are updated too, because CullRows later shows them without
// refreshing their text.
void KelontongUI::Refresh() {
    const RentalGameState* state = State();
    if (!state)
        return;
    const KelontongCounter::View view = counter_.CurrentView();
    wallet->text = counter_.Wallet(*state);
    heading->text = counter_.Heading();
    summary->text = counter_.Summary(*state);
    details->text = counter_.Details(*state);
    totalLabel->text = counter_.TotalLabel();
    total->text = counter_.TotalText(*state);
    total->color = counter_.TotalRed(*state) ? Red : Ink;
    buyLabel->text = counter_.MainLabel();
    Enable(buy.get(), counter_.MainEnabled(*state));
    Show(clear.get(), counter_.ShowsClear());
    Enable(clear.get(), counter_.ClearEnabled());
    clearLabel->text = counter_.ClearLabel();
    // The debt view has no tab of its own, so the shop tab stays lit while it is open.
    PaintTab(shopTab.get(), view != KelontongCounter::View::Stock);
    PaintTab(ownedTab.get(), view == KelontongCounter::View::Stock);
    const bool shop = view == KelontongCounter::View::Shop;
    for (std::int32_t i = 0; i < KelontongCounter::RowCount; ++i) {
        badges[i]->text = counter_.Badge(*state, i);
        prices[i]->text = counter_.PriceText(*state, i);
        Show(minus[i].get(), shop);
        Enable(minus[i].get(), counter_.Basket().Quantity(i) > 0);
        if (auto* image = products[i]->GetComponent<engine::Image>()) {
            const bool focused = view == KelontongCounter::View::Stock && i == counter_.Focused();
            image->color = focused ? FocusedRow : Card;
        }
    }
    debtLabel->text = KelontongCounter::DebtText(*state);
    Show(reviewDebt.get(), counter_.ShowsDebtButton());
    Enable(reviewDebt.get(), KelontongCounter::DebtEnabled(*state));
    Show(credit.get(), counter_.ShowsKasbon());
    Enable(credit.get(), counter_.KasbonEnabled(*state));
    PlaceMainButton(counter_.ShowsKasbon());
    // Must follow a state change even when the search is the same, since which rows are visible
    // also depends on the life and the view.
    Filter();
}

// Closes the gaps left by hidden rows: if products 3 and 40 match, they take places 0 and 1, and
// product 40 moves up to one RowHeight below the first. The extra 5 is half of the 10 left free
// between rows.
void KelontongUI::Filter() {
    const RentalGameState* state = State();
    if (!state)
        return;
    filtered_ = counter_.VisibleRows(*state, categoryFilter->value(),
                                     search ? search->text() : std::string());
    const std::vector<std::int32_t>& rows = filtered_;
    std::vector<bool> shown(KelontongCounter::RowCount, false);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        shown[rows[k]] = true;
        auto* rect = products[rows[k]]->GetComponent<RectTransform>();
        rect->SetAnchoredPosition({0, -RowHeight * static_cast<float>(k) - 5});
    }
    // Rows that do not match are switched off here because CullRows walks only filtered_ and would
    // leave them showing.
    for (std::int32_t i = 0; i < KelontongCounter::RowCount; ++i) {
        if (!shown[i])
            products[i]->gameObject().SetActive(false);
    }
    visibleRows_ = static_cast<int>(rows.size());
    // The height never drops below the viewport's, which keeps the upper limit of the clamp below
    // at zero or more. With no match it is 560, and the scroll goes back to 0.
    const float height = std::max(ListHeight, RowHeight * static_cast<float>(rows.size()) + 8.0f);
    content->SetSizeDelta({-20, height});
    empty->SetActive(rows.empty());
    const Vec2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, std::clamp(at.y, 0.0f, height - ListHeight)});
    // Forced, because the rows have changed even if the scroll offset has not.
    CullRows(true);
}

void KelontongUI::LateUpdate() {
    if (IsOpen())
        CullRows(false);
}

// Switches rows by their distance from the viewport. At a scroll of 1000 the kept span runs from
// 440 to 2120, and a row touching it stays on. An unchanged offset returns at once, which keeps
// the call from LateUpdate cheap while the list is still.
void KelontongUI::CullRows(bool force) {
    const float top = content->anchoredPosition().y;
    if (!force && top == culledAt_)
        return;
    culledAt_ = top;
    // A viewport's height of rows above and below stays built, so a fling never shows a gap.
    const float from = top - ListHeight, to = top + 2.0f * ListHeight;
    for (std::size_t k = 0; k < filtered_.size(); ++k) {
        const float y = RowHeight * static_cast<float>(k);
        engine::GameObject& row = products[filtered_[k]]->gameObject();
        const bool near = y + RowHeight >= from && y <= to;
        // SetActive is called only on a real change, so rows that stay in or out of the span are
        // left alone during scrolling.
        if (row.activeSelf() != near)
            row.SetActive(near);
    }
}

}  // namespace kv

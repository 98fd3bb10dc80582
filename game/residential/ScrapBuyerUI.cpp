/*
 * Shows the dealer's goods in six reusable rows and sells them through the game session. Install
 * builds the widgets once and hides them; after that Open, a tab switch and a sale each end in
 * Refresh, which redraws from a newly built page. Selling goes from a button through SellRow or
 * straight to Sell, which checks CanTransact before it touches the life record. The window keeps
 * no copy of the stock, only the tab shown and the place it was opened for.
 */
#include "game/residential/ScrapBuyerUI.h"

#include "engine/ui/RectTransform.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr ShopWindowShell::Layout kFrame{
    "Scrap Buyer", {1000, 760}, "Title",   "Pengepul Barang Bekas",
    {-150, 318},   {640, 56},   {440, 318}};
constexpr Vec2 kRowSize{900, 60};

engine::Text* LabelOf(engine::Button* button) {
    engine::GameObject* child = button ? button->gameObject().FindChild("Label") : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Accepts null, and leaves an object alone when it is already in the wanted state.
void Show(engine::GameObject* object, bool on) {
    if (object && object->activeSelf() != on)
        object->SetActive(on);
}

}  // namespace

// Build must come before Hide, because it sets up the frame that Hide closes.
ScrapBuyerUI& ScrapBuyerUI::Install() {
    engine::SpritePtr corners;
    engine::GameObject& root = ShopWindowShell::Canvas("Scrap Buyer UI", corners);
    auto& ui = root.AddComponent<ScrapBuyerUI>();
    ui.Build(corners);
    ui.frame_.Hide();
    return ui;
}

void ScrapBuyerUI::Build(const engine::SpritePtr& corners) {
    // The window hides itself before it calls onClose, so the callback finds it already told to
    // close.
    frame_.Build(gameObject(), kFrame, corners, [this] {
        Hide();
        if (onClose)
            onClose();
    });
    RectTransform& card = *frame_.Card();
    title = frame_.Title();
    help = &Kit::Label("Help", card, "", 24, Kit::Muted, {-122, 240}, {560, 35},
                       TextAnchor::MiddleLeft);
    // The button flips the current tab; its caption is replaced by Refresh with the name of the
    // other one.
    category = &Kit::TextButton(
        "Kategori", card, "Barang Curian", {280, 240}, {240, 42}, corners, CategoryTint,
        [this] { ShowStolen(!showStolen_); }, 20);
    categoryLabel = LabelOf(category.get());
    if (engine::Text* label = categoryLabel.get()) {
        label->color = CategoryInk;
        label->resizeTextMinSize = 14;
        label->supportRichText = false;
        label->raycastTarget = false;
    }
    for (int slot = 0; slot < ScrapDealerPage::Slots; ++slot)
        BuildRow(slot, corners);
    emptyMessage = &Kit::Label("Empty Message", card, "", 26, Kit::Muted, {0, 60}, {800, 60});
    summary = &Kit::Label("Summary", card, "", 28, Kit::Gold, {-160, -230}, {600, 48},
                          TextAnchor::MiddleLeft, true);
    sellAll = &Kit::TextButton(
        "Sell All", card, "JUAL SEMUA", {310, -230}, {260, 60}, corners, Kit::PrimaryColor,
        [this] { Sell(std::nullopt); }, 26);
    status = &Kit::Label("Status", card, "", 24, Kit::Muted, {0, -305}, {900, 60});
}

void ScrapBuyerUI::BuildRow(int slot, const engine::SpritePtr& corners) {
    const auto at = static_cast<std::size_t>(slot);
    RectTransform& card = *frame_.Card();
    // A starting height only: slot 2 begins at 185 - 2 * 68 = 49, and Refresh moves the row once
    // it is shown.
    const float y = ScrapDealerPage::TopRowY - ScrapDealerPage::RowStep * static_cast<float>(slot);
    engine::Image& row = Kit::Card("Row " + std::to_string(slot + 1), card, {0, y}, kRowSize,
                                   corners, Kit::InsetColor);
    RectTransform& box = *row.gameObject().GetComponent<RectTransform>();
    rows[at] = &row.gameObject();
    productLabels[at] = &Kit::Label("Product", box, "", 22, Kit::Ink, {-270, 0}, {330, 56},
                                    TextAnchor::MiddleLeft, true);
    quantities[at] = &Kit::Label("Quantity", box, "", 22, Kit::Muted, {90, 0}, {360, 56},
                                 TextAnchor::MiddleLeft);
    // The button remembers its slot, not a product, because the same row serves both tabs. SellRow
    // works out the product at the moment of the click.
    sellButtons[at] = &Kit::TextButton(
        "Sell", box, "JUAL", {360, 0}, {150, 46}, corners, Kit::SecondaryColor,
        [this, slot] { SellRow(slot); }, 22);
}

// ---- state

RentalGameState* ScrapBuyerUI::State() const {
    return session_ ? &session_->State() : nullptr;
}

// Open also calls this directly when the session is not yet known, so a session already found is
// kept.
void ScrapBuyerUI::Start() {
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
}

// Needs a place, so a window opened through the plain Open with none set can be looked at but
// sells nothing. The place's hours are asked again at each sale, so closing time counts even while
// the window stays open.
bool ScrapBuyerUI::CanTransact() const {
    const RentalGameState* state = State();
    const LocationPoint2D* place = place_.get();
    return state && IsOpen() && place && place->Id() == ScrapBuyer::PlaceId && place->IsOpen() &&
           !state->vitals.IsDead();
}

bool ScrapBuyerUI::EmptyVisible() const {
    const engine::Text* empty = emptyMessage.get();
    return empty && empty->gameObject().activeSelf();
}

void ScrapBuyerUI::Open(LocationPoint2D& place, std::function<void()> closeAction) {
    // Place and callback are stored before the window opens, since CanTransact reads the place.
    place_ = &place;
    onClose = std::move(closeAction);
    title->text = place.DisplayName();
    Open();
}

void ScrapBuyerUI::Open() {
    if (!session_)
        Start();
    if (!State())
        return;
    // Each opening starts on the scrap tab with an empty status line, whatever the last visit
    // left.
    showStolen_ = false;
    frame_.Show([&] {
        status->text.clear();
        Refresh();
    });
}

void ScrapBuyerUI::Hide() {
    frame_.Hide();
}

void ScrapBuyerUI::ShowStolen(bool stolen) {
    if (!IsOpen())
        return;
    showStolen_ = stolen;
    Refresh();
}

// The stolen tab has three products for six slots, so slots 3 to 5 do nothing there. On the scrap
// tab each slot is an index into the catalog.
void ScrapBuyerUI::SellRow(int slot) {
    if (slot < 0 || slot >= ScrapDealerPage::Slots)
        return;
    const auto at = static_cast<std::size_t>(slot);
    if (showStolen_) {
        const auto& products = ScrapBuyer::StolenProducts();
        if (at < products.size())
            Sell(products[at].Id);
        return;
    }
    Sell(ScrapCatalog::Products()[at].Id);
}

void ScrapBuyerUI::Sell(std::optional<std::string_view> id) {
    if (!CanTransact())
        return;
    // Read before the sale, so the message can give the wallet's real change.
    const std::int64_t before = State()->money;
    // Set inside the change but kept outside it, to tell a refusal from a failed save: false means
    // nothing could be sold, true with a result that isn't done means the save failed.
    bool sold = false;
    const LifeActionResult result = session_->Run(LifeAction::RollBack(
        [&](RentalGameState& s) {
            std::int64_t proceeds = 0;
            sold = ScrapBuyer::Sell(s, id, proceeds);
            return sold;
        },
        std::string(ScrapBuyer::SaveFailed)));
    if (!sold)
        status->text = ScrapBuyer::Refused;
    else if (result.Done())
        status->text =
            "Terjual! Kamu menerima " + LifeGameSession::Rupiah(State()->money - before) + ".";
    else
        status->text = ScrapBuyer::SaveFailed;
    // Runs after every outcome, so the session and this window both show the record as it now
    // stands, also after a rollback.
    session_->Refresh();
    Refresh();
}

// ---- drawing

void ScrapBuyerUI::Refresh() {
    const RentalGameState* state = State();
    if (!state)
        return;
    const ScrapDealerPage page = ScrapDealerPage::Build(*state, showStolen_);
    categoryLabel->text = page.categoryLabel;
    help->text = page.help;
    // All rows are switched off first, so a product that has just sold out disappears with its
    // button.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Show(rows[i].get(), false);
        sellButtons[i]->SetInteractable(false);
    }
    for (const ScrapDealerRow& row : page.rows) {
        // The slot picks the widget and so the product sold, while y only sets where it appears.
        // With slots 1 and 4 in stock, those two widgets sit at 185 and 117.
        const auto at = static_cast<std::size_t>(row.slot);
        Show(rows[at].get(), true);
        if (auto* rect = rows[at]->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, row.y});
        productLabels[at]->text = row.label;
        quantities[at]->text = row.quantity;
        sellButtons[at]->SetInteractable(true);
    }
    summary->text = page.summary;
    // The total and the sell-all button share one flag, so neither appears without the other.
    Show(&summary->gameObject(), page.summaryShown);
    Show(&sellAll->gameObject(), page.summaryShown);
    sellAll->SetInteractable(page.summaryShown);
    emptyMessage->text = page.emptyMessage;
    Show(&emptyMessage->gameObject(), page.emptyShown);
}

}  // namespace kv

/*
 * Builds the phone counter's window and passes its presses to a PhoneShopCounter. Install builds
 * the widgets once and hides them; Open finds the session, resets the counter and shows the frame.
 * Selecting and changing tabs touch just the counter, while purchases and payments go through
 * CanTransact and then Transact, which runs them on the session. Each of these paths ends in
 * Refresh, which redraws from the counter's view, and LateUpdate calls it again when the data
 * quota changes by itself.
 */
#include "game/shops/phone/PhoneShopUI.h"

#include "engine/base/Format.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneMobileData.h"
#include "game/shops/ShopWindowShell.h"
#include "game/shops/phone/PhoneProductIcon.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

constexpr Color Ink{0.09f, 0.12f, 0.17f, 1.0f};
constexpr Color Muted{0.36f, 0.41f, 0.48f, 1.0f};
// Model buttons are placed 270 apart across and 206 down, which leaves gaps of 8 and 10 between
// them.
constexpr float ModelW = 262, ModelH = 196;
constexpr ShopWindowShell::Layout kFrame{"Phone Shop Window", {1200, 800}, "Title",   "Konter HP",
                                         {-200, 346},         {720, 56},   {540, 344}};

// Each model's colour and lens count, in button order: the cheap ones plain, the dear ones
// with more cameras.
struct ModelLook {
    Color colour;
    int cameras;
};
// Matched by index to the counter's model list, so reordering the models there means reordering
// these rows too.
constexpr std::array<ModelLook, PhoneShopCounter::ModelCount> kLooks = {{
    {{0.27f, 0.53f, 0.86f, 1}, 1},
    {{0.20f, 0.67f, 0.56f, 1}, 1},
    {{0.90f, 0.45f, 0.30f, 1}, 2},
    {{0.95f, 0.62f, 0.16f, 1}, 2},
    {{0.86f, 0.78f, 0.22f, 1}, 3},
    {{0.47f, 0.36f, 0.80f, 1}, 3},
    {{0.85f, 0.88f, 0.92f, 1}, 3},
    {{0.62f, 0.52f, 0.42f, 1}, 4},
}};

// Finds the text by the child name "Label" and gives null for a missing button, child or text
// component.
engine::Text* LabelOf(engine::Button* button) {
    engine::GameObject* child = button ? button->gameObject().FindChild("Label") : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Calls SetActive just when the state differs, because Refresh runs this for the buttons on every
// redraw.
void Show(engine::Button* button, bool on) {
    if (button && button->gameObject().activeSelf() != on)
        button->gameObject().SetActive(on);
}

}  // namespace

PhoneShopUI& PhoneShopUI::Install() {
    engine::SpritePtr corners;
    engine::GameObject& root = ShopWindowShell::Canvas("Phone Shop UI", corners);
    auto& ui = root.AddComponent<PhoneShopUI>();
    ui.Build(corners);
    // Hidden after Build, so the finished window stays closed until Open shows it.
    ui.frame_.Hide();
    return ui;
}

void PhoneShopUI::Build(const engine::SpritePtr& corners) {
    // The window is hidden before onClose runs. The handler reads onClose when pressed, so it runs
    // whichever action the latest Open stored.
    frame_.Build(gameObject(), kFrame, corners, [this] {
        Hide();
        if (onClose)
            onClose();
    });
    RectTransform& card = *frame_.Card();
    title = frame_.Title();
    wallet = &Kit::Label("Wallet", card, "", 26, Kit::Ink, {-120, 290}, {880, 40},
                         TextAnchor::MiddleLeft, true);
    BuildModels(card, corners);
    // Package buttons lie over the same area as the models, at y = 139, 63, -13 and so on, and
    // Refresh shows one set at a time. The list may not outgrow the four flags in the counter's
    // View, which Refresh indexes by button.
    for (int i = 0; i < static_cast<int>(PhoneMobileData::Packages().size()); ++i) {
        const std::string quota = PhoneMobileData::FormatQuota(
            PhoneMobileData::Packages()[static_cast<size_t>(i)].megabytes);
        engine::Button& button = Kit::TextButton(
            "Buy Data " + quota, card, PhoneShopCounter::PackageCaption(i),
            {0, 139 - 76.0f * static_cast<float>(i)}, {510, 64}, corners, Kit::PrimaryColor,
            [this, i] { BuyData(i); }, 26);
        packages.push_back(&button);
    }
    status = &Kit::Label("Status", card, "", 24, Kit::Muted, {0, -192}, {1100, 70});
    buy = &Kit::TextButton(
        "Buy Cash", card, "BELI TUNAI", {-370, -262}, {340, 62}, corners, Kit::PrimaryColor,
        [this] { Buy(false); }, 26);
    buyLabel = LabelOf(buy.get());
    credit = &Kit::TextButton(
        "Buy Credit", card, "BELI CICILAN", {0, -262}, {340, 62}, corners, Kit::SecondaryColor,
        [this] { Buy(true); }, 26);
    repay = &Kit::TextButton(
        "Repay", card, "BAYAR UTANG", {370, -262}, {340, 62}, corners, Kit::DangerColor,
        [this] { RepayDebt(); }, 26);
    repayLabel = LabelOf(repay.get());
    // Starts without a caption, since Refresh writes it for the current tab. The handler reads the
    // tab when pressed, which makes one button serve both directions.
    tab = &Kit::TextButton(
        "Phone Shop Tab", card, "", {0, -338}, {312, 46}, corners, Kit::SecondaryColor,
        [this] { ShowDataTab(!counter_.ShowingData()); }, 22);
    tabLabel = LabelOf(tab.get());
}

void PhoneShopUI::BuildModels(RectTransform& card, const engine::SpritePtr& corners) {
    const auto& rams = PhoneShopCounter::RamOptions();
    for (int i = 0; i < PhoneShopCounter::ModelCount; ++i) {
        const int ram = rams[static_cast<std::size_t>(i)];
        // Four columns and two rows: model 5 is in column 1 of row 1, at x = -405 + 270 = -135 and
        // y = 142 - 206 = -64.
        const float x = -405.0f + 270.0f * static_cast<float>(i % 4);
        const float y = 142.0f - 206.0f * static_cast<float>(i / 4);
        RectTransform& rect = PhoneScreen::Centered("Model " + std::to_string(ram) + " GB", card,
                                                    {x, y}, {ModelW, ModelH});
        // Starts white because Refresh uses this image's colour to mark the selection. The index
        // is captured by value, so each button keeps its own.
        models.push_back(
            &PhoneScreen::MakeButton(rect, corners, Color::White(), [this, i] { Select(i); }));
        RectTransform& iconBox = PhoneScreen::Box("Phone Icon", rect, 14, 14, 96, 120);
        iconBox.gameObject().AddComponent<PhoneProductIcon>().Configure(
            kLooks[static_cast<std::size_t>(i)].colour,
            kLooks[static_cast<std::size_t>(i)].cameras);
        PhoneScreen::Label("RAM", rect, std::to_string(ram) + " GB", 30, Ink, 112, 34, 136, 56,
                           TextAnchor::MiddleCenter, true);
        PhoneScreen::Label("Label", rect, PhoneShopCounter::ModelName(ram), 23, Ink, 10, 136,
                           ModelW - 20, 28, TextAnchor::MiddleCenter, true);
        PhoneScreen::Label("Price", rect, engine::FormatRupiah(PhoneShopCounter::PriceOf(ram)), 21,
                           Muted, 10, 162, ModelW - 20, 26, TextAnchor::MiddleCenter);
    }
}

// ---- state

RentalGameState* PhoneShopUI::State() const {
    // Null until a session has been found, so callers test it before use.
    return session_ ? &session_->State() : nullptr;
}

void PhoneShopUI::Start() {
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
}

// Tested again at each purchase or payment, since the place may close or the player die while the
// window is open. With no place given, or one with another id, the window can be looked at but
// nothing can be bought or paid.
bool PhoneShopUI::CanTransact() const {
    const RentalGameState* state = State();
    const LocationPoint2D* place = place_.get();
    return state && IsOpen() && place && place->Id() == PhoneShopCounter::LocationId &&
           place->IsOpen() && !state->vitals.IsDead();
}

void PhoneShopUI::Open(LocationPoint2D& place, std::function<void()> closeAction) {
    place_ = &place;
    // The place and the close action are stored before the window opens, so the first press
    // already has both.
    onClose = std::move(closeAction);
    title->text = place.DisplayName();
    Open();
}

void PhoneShopUI::Open() {
    // Open may be called before the component's own Start has run, so the session is looked up
    // here if needed. If there is still none, the window stays closed.
    if (!session_)
        Start();
    const RentalGameState* state = State();
    if (!state)
        return;
    frame_.Show([&] {
        // The counter is reset first, because Refresh draws from its selection and tab.
        status->text = counter_.Open(*state);
        Refresh();
    });
}

void PhoneShopUI::Hide() {
    // Leaves onClose alone; the close handler set in Build is what calls it, so hiding the window
    // from code does not report a close by itself.
    frame_.Hide();
}

void PhoneShopUI::Select(int index) {
    const RentalGameState* state = State();
    if (!state || !IsOpen() || counter_.ShowingData())
        return;
    status->text = counter_.Select(*state, index);
    Refresh();
}

void PhoneShopUI::ShowDataTab(bool show) {
    const RentalGameState* state = State();
    if (!state || !IsOpen())
        return;
    status->text = counter_.ShowDataTab(*state, show);
    Refresh();
}

// Runs one counter sale as a session action that is rolled back if it fails. The session must
// exist, which CanTransact has checked in each caller.
bool PhoneShopUI::Transact(const std::function<PhoneShopCounter::Sale(RentalGameState&)>& sale,
                           const char* failed) {
    PhoneShopCounter::Sale outcome;
    const LifeActionResult result = session_->Run(LifeAction::RollBack(
        [&](RentalGameState& s) {
            // Kept outside the lambda because the action takes just the changed flag, while the
            // counter's words are needed once Run has returned.
            outcome = sale(s);
            return outcome.changed;
        },
        failed));
    // A refusal says why; a change says what it bought, or that the save failed and it was undone.
    const std::string& said = outcome.changed && !result.Done() ? result.text : outcome.status;
    // An empty answer leaves the previous status line standing.
    if (!said.empty())
        status->text = said;
    return result.Done();
}

void PhoneShopUI::Buy(bool onCredit) {
    if (!CanTransact() || counter_.ShowingData() || counter_.Selected() < 0)
        return;
    // The selection is dropped only when the sale is done, so after a failed save the same model
    // is still chosen for another try. The counter's Buy is const and cannot drop it itself.
    if (Transact([&](RentalGameState& s) { return counter_.Buy(s, onCredit); },
                 PhoneShopCounter::FailedPurchase))
        counter_.Deselect();
    Refresh();
}

void PhoneShopUI::BuyData(int package) {
    if (!CanTransact() || !counter_.ShowingData())
        return;
    Transact([&](RentalGameState& s) { return counter_.BuyData(s, package); },
             PhoneShopCounter::FailedPackage);
    // Redrawn whatever the outcome, so the cash, quota and button states match the record after a
    // rollback too.
    Refresh();
}

void PhoneShopUI::RepayDebt() {
    // The repay button belongs to the phones tab, and the counter's Repay refuses on the data tab
    // as well.
    if (!CanTransact() || counter_.ShowingData())
        return;
    Transact([&](RentalGameState& s) { return counter_.Repay(s); },
             PhoneShopCounter::FailedPayment);
    Refresh();
}

// ---- drawing

void PhoneShopUI::Refresh() {
    const RentalGameState* state = State();
    if (!state)
        return;
    const PhoneShopCounter::View v = counter_.Draw(*state);
    const bool data = counter_.ShowingData();
    // Remembers the quota being drawn, which LateUpdate compares with the current one.
    shownQuota_ = state->phoneMobileData.RemainingMbAt(state->gameSeconds);
    wallet->text = v.wallet;
    tabLabel->text = v.tabCaption;
    for (int i = 0; i < static_cast<int>(models.size()); ++i) {
        Show(models[i].get(), !data);
        // Selected is -1 when nothing is chosen, which matches no index and turns all the models
        // white again.
        if (auto* image = models[i]->GetComponent<engine::Image>())
            image->color = i == counter_.Selected() ? Selected : Color::White();
    }
    for (int i = 0; i < static_cast<int>(packages.size()); ++i) {
        Show(packages[i].get(), data);
        packages[i]->SetInteractable(v.packageEnabled[static_cast<std::size_t>(i)]);
    }
    Show(buy.get(), !data);
    Show(credit.get(), !data);
    Show(repay.get(), !data);
    buyLabel->text = v.buyCaption;
    repayLabel->text = v.repayCaption;
    buy->SetInteractable(v.buyEnabled);
    credit->SetInteractable(v.creditEnabled);
    repay->SetInteractable(v.repayEnabled);
}

void PhoneShopUI::LateUpdate() {
    // A package that runs out while the data tab is open shows at once.
    const RentalGameState* state = State();
    if (!state || !IsOpen() || !counter_.ShowingData())
        return;
    // The quota depends on game time, so it can change without a press. Refresh stores the new
    // figure, and the next frame finds them equal and does nothing.
    if (state->phoneMobileData.RemainingMbAt(state->gameSeconds) != shownQuota_)
        Refresh();
}

}  // namespace kv

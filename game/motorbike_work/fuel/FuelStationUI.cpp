/*
 * Builds the kiosk card once and then redraws it from FuelCounter's answers. A press changes the
 * counter or runs a purchase through it, and Refresh copies the resulting view onto the widgets.
 * On the lending kiosk, Open goes through the dialogue when the scene has one, and its callbacks
 * end the talk before showing the card or closing the place; on the street, onClose and
 * sellerInReach take the place's role. Install has to set the lending mode before Build, because
 * that mode decides which widgets exist.
 */
#include "game/motorbike_work/fuel/FuelStationUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kBackdrop{24 / 255.0f, 19 / 255.0f, 16 / 255.0f, 0.698f};
constexpr Color kField{1, 248 / 255.0f, 231 / 255.0f, 1};
constexpr Color kHint{117 / 255.0f, 87 / 255.0f, 65 / 255.0f, 1};

// Siskae's card is taller: it carries the credit line, the borrow and the bill buttons.
struct Frame {
    // The two tables below fill these fields by position. Siskae's summary is taller because
    // ViewOf adds a second line with the credit left.
    float cardHeight, titleY, summaryHeight, summaryY;
};
constexpr Frame kSiskae{606, 254, 70, 168};
constexpr Frame kStreet{516, 211, 52, 151};

// Null when the button has no "Label" child, so callers test the result before styling it.
engine::Text* LabelOf(engine::Button& button) {
    engine::GameObject* child = button.gameObject().FindChild("Label");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Navigation is off, so directional input does not move focus between these buttons. The label is
// inset by 12 and 4: a 316 x 59 button holds 304 x 55 of text.
engine::Button& GreenButton(std::string name, RectTransform& parent, std::string caption, Vec2 at,
                            Vec2 size, const engine::SpritePtr& corners,
                            std::function<void()> action) {
    engine::Button& button = Kit::TextButton(std::move(name), parent, std::move(caption), at, size,
                                             corners, FuelStationUI::Green, std::move(action), 24);
    button.navigation = engine::NavigationMode::None;
    if (engine::Text* label = LabelOf(button)) {
        label->color = FuelStationUI::Light;
        label->fontStyle = engine::FontStyleKind::Bold;
        label->rectTransform()->SetSizeDelta({size.x - 12, size.y - 4});
    }
    return button;
}

// Passes null through, which lets callers chain it on a widget that was not built.
RectTransform* RectOf(engine::Component* part) {
    return part != nullptr ? part->GetComponent<RectTransform>() : nullptr;
}

void Tint(engine::Button* button, Color color) {
    if (button == nullptr)
        return;
    if (auto* image = button->GetComponent<engine::Image>())
        image->color = color;
}

// Writes only on a difference, so a Refresh with an unchanged view leaves the text component
// alone.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value)
        text->text = value;
}

// Compares first, for the same reason: SetActive is called only when visibility really changes.
void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown)
        part->gameObject().SetActive(shown);
}

}  // namespace

FuelStationUI& FuelStationUI::Install(bool lends) {
    engine::SpritePtr corners;
    engine::GameObject& root = ShopWindowShell::Canvas(CanvasName, corners);
    auto& ui = root.AddComponent<FuelStationUI>();
    // Build reads this flag, so setting it afterwards would leave a lending counter without its
    // borrow and debt buttons.
    ui.counter_.SetLends(lends);
    ui.Build(corners);
    // The card starts hidden and waits for Show.
    ui.frame_.Hide();
    return ui;
}

void FuelStationUI::Build(const engine::SpritePtr& corners) {
    const bool lends = counter_.Lends();
    const Frame& f = lends ? kSiskae : kStreet;
    const ShopWindowShell::Layout layout{
        WindowName,      {716, f.cardHeight},
        "Title",         lends ? "Bensin Eceran Siskae" : "Bensin Eceran",
        {-68, f.titleY}, {500, 54},
        {280, f.titleY}};
    // Closing goes through CloseCard and not straight to Hide, so that whoever opened the card
    // gets to release it.
    frame_.Build(gameObject(), layout, corners, [this] { CloseCard(); });
    RectTransform& card = *frame_.Card();
    if (auto* backdrop = frame_.Window()->GetComponent<engine::Image>())
        backdrop->color = kBackdrop;
    if (auto* paper = card.GetComponent<engine::Image>())
        paper->color = Paper;
    if (engine::Text* title = frame_.Title()) {
        title->color = Ink;
        title->fontSize = 34;
    }
    if (engine::Button* close = frame_.Close()) {
        RectOf(close)->SetSizeDelta({104, 50});
        Tint(close, Green);
        if (engine::Text* label = LabelOf(*close)) {
            label->text = "Tutup";
            label->fontSize = 24;
            label->color = Light;
            label->fontStyle = engine::FontStyleKind::Bold;
            label->rectTransform()->SetSizeDelta({92, 46});
        }
    }
    summary_ = &Kit::Label("Summary", card, "", 24, Ink, {0, f.summaryY}, {656, f.summaryHeight});
    for (std::size_t i = 0; i < FuelCounter::Fuels.size(); ++i) {
        // Copied for the callback, which needs this button's own index after the loop has moved
        // on. The centres fall at -166 and 166; with a width of 316 that leaves a gap of 16.
        const int fuel = static_cast<int>(i);
        fuels_[i] =
            &GreenButton("Fuel " + std::string(FuelCounter::Fuels[i].name), card,
                         std::string(FuelCounter::Fuels[i].name) + "\n" +
                             LifeGameSession::Rupiah(FuelCounter::Fuels[i].pricePerLiter) + " / L",
                         {-166.0f + 332.0f * static_cast<float>(i), 77}, {316, 73}, corners,
                         [this, fuel] { PickFuel(fuel); });
    }
    BuildAmount(card, corners);
    feedback_ = &Kit::Label("Feedback", card, "", 23, Ink, {0, -142}, {650, 62});
    // Side by side with the borrow button when lending: centres at -164 and 164 and a width of 316
    // span -322 to 322, the same 644 that the single street button takes.
    buy_ = &GreenButton("Isi Bensin", card, "Isi Bensin", lends ? Vec2{-164, -207} : Vec2{0, -207},
                        lends ? Vec2{316, 59} : Vec2{644, 59}, corners, [this] { Buy(); });
    buyLabel_ = LabelOf(*buy_);
    // On the street card the borrow, debt and details widgets stay null, which is why Refresh
    // tests each one before using it.
    if (!lends)
        return;
    borrow_ =
        &GreenButton("Utang", card, "Utang", {164, -207}, {316, 59}, corners, [this] { Borrow(); });
    borrowLabel_ = LabelOf(*borrow_);
    debt_ = &GreenButton("Lihat Tagihan", card, "Lihat Tagihan", {0, -268}, {644, 48}, corners,
                         [this] { FlipDebtView(); });
    debtLabel_ = LabelOf(*debt_);
    debtDetails_ = &Kit::Label("Debt Details", card, "", 28, Ink, {0, 17}, {644, 145});
}

void FuelStationUI::BuildAmount(RectTransform& card, const engine::SpritePtr& corners) {
    // The presets and the field share this parent, so Refresh hides or shows them with one switch.
    RectTransform& group = Kit::Rect("Nominal", card, {0, 0}, card.sizeDelta());
    nominal_ = &group.gameObject();
    for (std::size_t i = 0; i < FuelCounter::Presets.size(); ++i) {
        const std::int32_t value = FuelCounter::Presets[i];
        // Centres run -246, -82, 82, 246, each 148 wide with 16 between. A preset only fills the
        // field; the change listener below carries the value to the counter, exactly as typing
        // does.
        presets_[i] = &GreenButton(
            "Preset " + std::to_string(value), group, LifeGameSession::Rupiah(value),
            {-246.0f + 164.0f * static_cast<float>(i), -10}, {148, 52}, corners, [this, value] {
                if (engine::InputField* field = amount_.get())
                    field->SetText(std::to_string(value));
            });
    }
    engine::InputField& field = Kit::TextInput(
        "Nominal Bensin", group, "Ketik nominal (min. Rp1.000)", {0, -78}, {644, 55}, corners);
    field.contentType = engine::InputField::ContentType::IntegerNumber;
    // Matches the longest amount ParseAmount accepts, so the field cannot hold a number refused
    // for its length.
    field.characterLimit = static_cast<int>(FuelCounter::MaxAmountDigits);
    field.caretColor = Ink;
    if (auto* box = field.GetComponent<engine::Image>())
        box->color = kField;
    if (engine::Text* shown = field.textComponent.get()) {
        shown->color = Ink;
        shown->fontSize = 26;
    }
    if (auto* hint = dynamic_cast<engine::Text*>(field.placeholder.get())) {
        hint->color = kHint;
        hint->fontSize = 24;
    }
    // The number field would let a minus sign lead; the amount is digits alone.
    field.onValueChanged.AddListener([this](const std::string& text) {
        // "-5000" becomes "5000" in both the field and the counter. The corrected text is put back
        // without notice, or this listener would call itself.
        std::string digits;
        for (char c : text) {
            if (c >= '0' && c <= '9')
                digits.push_back(c);
        }
        if (digits != text) {
            if (engine::InputField* typed = amount_.get())
                typed->SetTextWithoutNotify(digits);
        }
        counter_.SetAmount(digits);
        Refresh();
    });
    amount_ = &field;
}

// ---- the place's window

bool FuelStationUI::Serves(const std::string& locationId) const {
    // A street counter answers no to every place; it is not opened through a location.
    return counter_.Lends() && locationId == FuelCounter::LocationId;
}

void FuelStationUI::Open(LocationPoint2D& place, std::function<void()> close) {
    // Kept for later: CanTransact measures the player's distance to this place, and closePlace_ is
    // what the close button calls.
    place_ = &place;
    closePlace_ = std::move(close);
    FindLife();
    RentalDialogueUI* talk = RentalDialogueUI::FindInScene(gameObject().scene());
    if (talk == nullptr) {
        // With no dialogue in the scene the card opens at once, on the bill only when there is a
        // debt and no bike to fill.
        Show(!HasMotorForFuel() && HasDebt());
        return;
    }
    talk_ = talk;
    // The dialogue keeps these callbacks, so they reach the window through a Ref and do nothing,
    // or answer false, once it is gone.
    const engine::Ref<FuelStationUI> self(this);
    talk->BeginFuelStation(
        place,
        [self] {
            const FuelStationUI* ui = self.get();
            return ui != nullptr && ui->HasMotorForFuel();
        },
        [self] {
            const FuelStationUI* ui = self.get();
            return ui != nullptr && ui->HasDebt();
        },
        [self] {
            FuelStationUI* ui = self.get();
            if (ui == nullptr)
                return;
            ui->EndTalk();
            // Runs a copy, so the function stays alive even if the call replaces closePlace_.
            if (std::function<void()> closePlace = ui->closePlace_)
                closePlace();
        },
        [self](bool reviewDebt) {
            FuelStationUI* ui = self.get();
            if (ui == nullptr)
                return;
            // The talk ends before the card appears, so the two are not open together.
            ui->EndTalk();
            ui->Show(reviewDebt);
        });
}

bool FuelStationUI::IsShown() const {
    const RentalDialogueUI* talk = talk_.get();
    // The talk counts as shown, since the player is already busy with the kiosk before the card is
    // up.
    return IsOpen() || (talk != nullptr && talk->FuelStationOpen());
}

void FuelStationUI::EndTalk() {
    // Asks the dialogue first, so callbacks, Hide and OnDestroy can all call this without tracking
    // whether a fuel talk is running.
    if (RentalDialogueUI* talk = talk_.get(); talk != nullptr && talk->FuelStationOpen())
        talk->EndFuelStation();
}

void FuelStationUI::Hide() {
    EndTalk();
    frame_.Hide();
}

void FuelStationUI::CloseCard() {
    // Whoever opened the card closes it: the dispatcher its place, the street its kiosk.
    if (std::function<void()> close = counter_.Lends() ? closePlace_ : onClose)
        close();
    else
        Hide();
}

void FuelStationUI::OnDestroy() {
    // Otherwise a talk could stay open with no window behind its answers.
    EndTalk();
}

// ---- the card

void FuelStationUI::FindLife() {
    const engine::Scene* scene = gameObject().scene();
    // Lookups happen only while a reference is empty, so calling this on each Open and Show costs
    // little and picks up a session or player that was missing before.
    if (session_.get() == nullptr)
        session_ = LifeGameSession::FindInScene(scene);
    if (player_.get() == nullptr && scene != nullptr)
        player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
}

bool FuelStationUI::HasMotorForFuel() const {
    const PlayerLocomotion2D* player = player_.get();
    // On the street an active bike is enough, wherever it stands; the stricter test below applies
    // to the lending kiosk.
    if (player == nullptr || !player->ActiveMotor().has_value())
        return false;
    // Siskae fills a bike brought to her kiosk, ridden or pushed, not one left down the road.
    return !counter_.Lends() || player->IsRidingMotor() || player->IsPushingMotor();
}

bool FuelStationUI::HasDebt() const {
    const LifeGameSession* session = session_.get();
    return session != nullptr && session->State().fuelCredit.debt > 0;
}

void FuelStationUI::Show(bool reviewDebt) {
    FindLife();
    // Reset empties the counter's amount and the field is then cleared to match, without notice
    // because the counter already knows.
    counter_.Reset(reviewDebt);
    if (engine::InputField* field = amount_.get())
        field->SetTextWithoutNotify("");
    // Last among its siblings, the window is drawn over the rest of its canvas.
    if (engine::GameObject* window = frame_.Window())
        window->transform().SetAsLastSibling();
    frame_.Show([this] { Refresh(); });
}

void FuelStationUI::Refresh() {
    const LifeGameSession* session = session_.get();
    // Without a session there is no state to describe, so the widgets keep what they last showed.
    if (session == nullptr)
        return;
    const bool motor = HasMotorForFuel();
    const FuelCounter::View v = counter_.ViewOf(session->State(), motor);
    SetText(summary_.get(), v.summary);
    SetText(feedback_.get(), v.feedback);
    for (std::size_t i = 0; i < fuels_.size(); ++i) {
        engine::Button* button = fuels_[i].get();
        SetShown(button, v.fuelButtonsShown);
        if (button != nullptr) {
            button->SetInteractable(v.fuelButtonsClickable);
            // The choice is marked by colour alone; before a fuel is picked Selected() is -1 and
            // both buttons get the unselected tint.
            Tint(button, counter_.Selected() == static_cast<int>(i) ? Green : Unselected);
        }
    }
    if (engine::GameObject* nominal = nominal_.get();
        nominal != nullptr && nominal->activeSelf() != v.nominalShown)
        nominal->SetActive(v.nominalShown);
    SetText(buyLabel_.get(), v.buyLabel);
    if (engine::Button* buy = buy_.get()) {
        buy->SetInteractable(v.buyClickable);
        // Only the lending card moves this button: to the middle in the debt view, where the
        // borrow button is hidden, and back to -164 beside it when refuelling. Its height on the
        // card is kept.
        if (RectTransform* rect = RectOf(buy); rect != nullptr && counter_.Lends())
            rect->SetAnchoredPosition({v.buyCentred ? 0.0f : -164.0f, rect->anchoredPosition().y});
    }
    if (engine::Button* borrow = borrow_.get()) {
        SetShown(borrow, v.borrowShown);
        borrow->SetInteractable(v.borrowClickable);
        SetText(borrowLabel_.get(), v.borrowLabel);
    }
    if (engine::Button* debt = debt_.get()) {
        SetShown(debt, v.debtButtonShown);
        debt->SetInteractable(v.debtButtonClickable);
        SetText(debtLabel_.get(), v.debtLabel);
    }
    if (engine::Text* details = debtDetails_.get()) {
        SetShown(details, v.debtDetailsShown);
        SetText(details, v.debtDetails);
    }
}

std::string FuelStationUI::SummaryText() const {
    // Empty when the label is missing, like the two getters after it.
    return summary_.get() != nullptr ? summary_->text : std::string();
}

std::string FuelStationUI::FeedbackText() const {
    return feedback_.get() != nullptr ? feedback_->text : std::string();
}

std::string FuelStationUI::DebtDetailsText() const {
    return debtDetails_.get() != nullptr ? debtDetails_->text : std::string();
}

// ---- the buttons

void FuelStationUI::PickFuel(int fuel) {
    counter_.Select(fuel);
    Refresh();
}

void FuelStationUI::FlipDebtView() {
    counter_.ToggleDebtView();
    Refresh();
}

FuelCounter::Runner FuelStationUI::Runner() {
    // The raw pointer is used without a null test, so CanTransact has to pass first, and the
    // runner is meant for immediate use, not for keeping.
    LifeGameSession* session = session_.get();
    return [session](const LifeAction& action) { return session->Run(action); };
}

bool FuelStationUI::CanTransact() {
    const PlayerLocomotion2D* player = player_.get();
    // Tested at the press because the player can be hit, caught or sent travelling while the card
    // is still open.
    if (!IsOpen() || session_.get() == nullptr || player == nullptr || player->IsDead() ||
        player->IsCaught() || player->IsTakingHit() || TravelLoadingPanel::IsBusy())
        return false;
    // An unset sellerInReach refuses the sale.
    if (!counter_.Lends())
        return sellerInReach && sellerInReach();
    const LocationPoint2D* place = place_.get();
    const engine::Rigidbody2D* body = player->Body();
    // The physics body's position is preferred for the range test; the transform serves when the
    // player has no body.
    const Vec2 at = body != nullptr
                        ? body->position()
                        : Vec2{player->transform().position().x, player->transform().position().y};
    return place != nullptr && place->InRange(at);
}

void FuelStationUI::Buy() {
    if (!CanTransact()) {
        // A refused press still redraws, so the card shows the current state and not the one it
        // was opened with.
        Refresh();
        return;
    }
    const RentalGameState& state = session_->State();
    // One button serves both views: it repays on the bill and buys for cash otherwise, the `false`
    // meaning not on credit.
    const bool done = counter_.ReviewingDebt()
                          ? counter_.PayDebt(state, Runner())
                          : counter_.Refuel(state, HasMotorForFuel(), false, Runner());
    if (done && amount_.get() != nullptr)
        amount_->SetTextWithoutNotify("");
    Refresh();
}

void FuelStationUI::Borrow() {
    // CanTransact comes first in the chain because session_ is dereferenced right after it. The
    // field is emptied without notice, since its listener would call SetAmount and erase the
    // message Refuel has just left.
    if (CanTransact() && counter_.Refuel(session_->State(), HasMotorForFuel(), true, Runner()) &&
        amount_.get() != nullptr)
        amount_->SetTextWithoutNotify("");
    Refresh();
}

}  // namespace kv

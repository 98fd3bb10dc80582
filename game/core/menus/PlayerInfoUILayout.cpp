// The authored profile overlay (its three windows, the two templates and the fallback profile
// button) and the finance rows the overlay adds when it starts.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/menus/PlayerConditionCardView.h"
#include "game/core/menus/PlayerInfoUI.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv {

namespace {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using Kit = MenuWindowKit;

// Entries follow the meter index that StatNames, amounts, bars and help also use, so a meter moved
// here has to move in those lists as well. Index 3 pairs the hydration icon with "Dehidrasi".
constexpr const char* kMeterIcons[PlayerInfoUI::MeterCount] = {
    "Icons/Health", "Icons/Energy", "Icons/Hunger", "Icons/Hydration", "Icons/Stamina"};
constexpr engine::Color kMeterColors[PlayerInfoUI::MeterCount] = {{0.91f, 0.28f, 0.31f, 1},
                                                                  {0.96f, 0.77f, 0.19f, 1},
                                                                  {0.93f, 0.55f, 0.22f, 1},
                                                                  {0.30f, 0.65f, 0.95f, 1},
                                                                  {0.37f, 0.82f, 0.41f, 1}};

// LayoutFinanceRows reads this height back from debtAmounts[0] and counts the other rows down from
// it, so changing it moves the whole debt list and the extra rows beneath.
constexpr float kDebtTop = 120.0f;  // y of the first creditor row

engine::Button& HelpButton(std::string name, engine::GameObject& parent, Vec2 position,
                           const engine::SpritePtr& corners) {
    return Kit::TextButton(std::move(name), parent, "?", position, {52, 52}, corners,
                           Kit::SecondaryColor, {}, 30);
}

// A scroll view of `size` whose content is pinned to its top edge.
engine::ScrollRect& ScrollView(std::string name, engine::GameObject& parent, Vec2 position,
                               Vec2 size, RectTransform*& content) {
    // The mask clips whatever leaves `size`, while the content inside may grow taller than the
    // view. The caller gets the content back through the reference parameter and adds its children
    // there, not to the view.
    RectTransform& view = Kit::Rect(std::move(name), parent, position, size);
    // The clear image draws nothing but gives the whole view area a graphic for drags to land on,
    // including the gaps between the content's children.
    auto& touch = view.gameObject().AddComponent<engine::Image>();
    touch.color = engine::Color::Clear();
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    content = &PhoneScreen::Box("Content", view, 0, 0, size.x, size.y);
    // The horizontal anchors span the view, so a width delta of 0 means "as wide as the view". The
    // vertical anchors coincide at the top, so size.y is a real height: the 820 by 380 help body
    // gets the delta {0, 380}, and growth goes downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, size.y});
    scroll.content.Reset(content);
    return scroll;
}

// Builds the left half (portrait, name, meters) and the right half (finance), handing the parts
// that change later to `ui` and leaving their texts empty. It reads ui.portraitSprite, so
// Configure has to run first.
void MainCard(PlayerInfoUI& ui, RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = PhoneScreen::Stretch("Window", safe);
    auto& dim = window.gameObject().AddComponent<engine::Image>();
    dim.color = Kit::BackdropColor;
    engine::Image& cardImage = Kit::Card("Profile Card", window, {0, 0}, {1180, 860}, corners);
    engine::GameObject& card = cardImage.gameObject();
    ui.window = &window.gameObject();
    ui.card = cardImage.rectTransform();

    Kit::Card("Portrait Frame", card, {-480, 310}, {150, 150}, corners, Kit::InsetColor);
    ui.profilePicture =
        &Kit::Picture("Profile Picture", card, ui.portraitSprite, {-480, 310}, {128, 128});
    ui.nickname = &Kit::Label("Nickname", card, "", 44, PlayerInfoUI::Gold, {-175, 330}, {400, 60},
                              TextAnchor::MiddleLeft, true);
    Kit::Label("Profile Caption", card, "Kondisi tubuh dan keuangan", 22, PlayerInfoUI::Muted,
               {-175, 285}, {400, 32}, TextAnchor::MiddleLeft);

    // Meter rows step down by 86 from y 160, so the fifth sits at 160 - 344 = -184. Within a row
    // the name and value stand 18 above that line and the bar 18 below it, while the icon and help
    // button are centred on it.
    for (int i = 0; i < PlayerInfoUI::MeterCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const float y = 160.0f - 86.0f * static_cast<float>(i);
        const std::string index = std::to_string(i);
        Kit::Picture("Stat Icon " + index, card, kMeterIcons[i], {-540, y}, {56, 56});
        Kit::Label("Stat Name " + index, card, PlayerInfoUI::StatNames[n], 28, PlayerInfoUI::Ink,
                   {-400, y + 18}, {200, 34}, TextAnchor::MiddleLeft, true);
        ui.amounts[n] = &Kit::Label("Stat Value " + index, card, "", 28, PlayerInfoUI::Gold,
                                    {-190, y + 18}, {200, 34}, TextAnchor::MiddleRight);
        RectTransform& track = Kit::Rect("Stat Track " + index, card, {-295, y - 18}, {410, 16});
        auto& trackImage = track.gameObject().AddComponent<engine::Image>();
        trackImage.color = Kit::InsetColor;
        trackImage.raycastTarget = false;
        // The fill is a child stretched over its track, so it follows the track's size. Only the
        // fill image is kept in ui.bars; the track is plain background.
        RectTransform& fill = PhoneScreen::Stretch("Fill", track);
        auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
        fillImage.color = kMeterColors[i];
        fillImage.raycastTarget = false;
        ui.bars[n] = &fillImage;
        ui.help[n] = &HelpButton("Help " + index, card, {-45, y}, corners);
    }
    ui.close_ = &Kit::TextButton("Close", card, "Tutup", {-295, -340}, {320, 72}, corners,
                                 Kit::PrimaryColor);

    Kit::Label("Finance Title", card, "Keuangan", 32, PlayerInfoUI::Gold, {295, 360}, {520, 46},
               TextAnchor::MiddleLeft, true);
    RectTransform& divider = Kit::Rect("Divider", card, {295, 232}, {520, 2});
    auto& line = divider.gameObject().AddComponent<engine::Image>();
    line.color = {0.66f, 0.53f, 0.28f, 0.35f};
    line.raycastTarget = false;
    Kit::Label("Debt Title", card, "Catatan utang", 28, PlayerInfoUI::Ink, {135, 200}, {200, 40},
               TextAnchor::MiddleLeft, true);
    // The loop above used help[0] to help[4] for the meters. The last slot belongs to the debt
    // heading, matching the last entry of DetailTitles and DetailDescriptions.
    ui.help[PlayerInfoUI::HelpCount - 1] = &HelpButton("Help 5", card, {268, 200}, corners);
    // The width is layout data as well as text room: LayoutFinanceRows takes the left edge of the
    // finance column from this label, 295 - 520 / 2 = 35. Narrowing it would shift the captions of
    // the added rows.
    ui.totalDebt = &Kit::Label("Total Debt", card, "", 30, PlayerInfoUI::Gold, {295, 200},
                               {520, 40}, TextAnchor::MiddleRight, true);
    ui.activeDebts = &Kit::Label("Active Debts", card, "", 20, PlayerInfoUI::Muted, {295, 168},
                                 {520, 28}, TextAnchor::MiddleRight);
    // LayoutFinanceRows looks these labels up again by the names "Creditor i" and "Place i", so a
    // rename here would leave them stacked at the first row's height.
    for (int i = 0; i < PlayerInfoUI::CreditorCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string index = std::to_string(i);
        // Authored at the first row's height; the overlay spaces them when it starts.
        Kit::Label("Creditor " + index, card, PlayerInfoUI::Creditors[n], 23, PlayerInfoUI::Ink,
                   {155, kDebtTop + 11}, {240, 26}, TextAnchor::MiddleLeft);
        Kit::Label("Place " + index, card, PlayerInfoUI::Places[n], 18, PlayerInfoUI::Muted,
                   {155, kDebtTop - 12}, {240, 22}, TextAnchor::MiddleLeft);
        ui.debtAmounts[n] = &Kit::Label("Debt " + index, card, "", 24, PlayerInfoUI::Ink,
                                        {455, kDebtTop}, {200, 30}, TextAnchor::MiddleRight);
    }
}

// One window serves every help page, so title, value and body start empty and are kept in `ui` to
// be filled per page.
void DetailWindow(PlayerInfoUI& ui, RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = Kit::ModalWindow("Detail Window", safe, {900, 660}, corners);
    // The result is dereferenced at once, so this relies on ModalWindow having made a child called
    // "Card".
    engine::GameObject& card = *window.gameObject().FindChild("Card");
    ui.detailWindow = &window.gameObject();
    ui.detailCard = &engine::RectTransform::Of(card);
    ui.detailTitle = &Kit::Label("Title", card, "", 38, PlayerInfoUI::Gold, {0, 275}, {820, 56},
                                 TextAnchor::MiddleCenter, true);
    ui.detailValue = &Kit::Label("Value", card, "", 32, PlayerInfoUI::Ink, {0, 220}, {820, 44});
    RectTransform* content = nullptr;
    ui.detailScroll = &ScrollView("Body", card, {0, -10}, {820, 380}, content);
    engine::Text& body = Kit::Label("Text", *content, "", 26, PlayerInfoUI::Ink, {0, 0}, {820, 380},
                                    TextAnchor::UpperLeft);
    // With best fit off and vertical overflow on, a long help page keeps its size of 26 and runs
    // on below the box, where scrolling can reach it. Otherwise it would shrink to fit 380 units.
    body.resizeTextForBestFit = false;
    body.verticalOverflow = engine::VerticalWrapMode::Overflow;
    auto& bodyRect = *body.rectTransform();
    // Stretching replaces the fixed 820 by 380 given above, so the text box follows the content
    // whenever that is resized.
    bodyRect.Stretch();
    ui.detailBody = &body;
    ui.detailClose =
        &Kit::TextButton("Close", card, "Tutup", {0, -270}, {300, 70}, corners, Kit::PrimaryColor);
}

// The row is built at {0, 0}, leaving its place to the parent: the layout group stacks the rows of
// the list, while the template stays where it is made.
PlayerConditionCardView& ConditionRow(engine::GameObject& parent,
                                      const engine::SpritePtr& corners) {
    engine::Image& box =
        Kit::Card("Condition Row", parent, {0, 0}, {900, 170}, corners, Kit::InsetColor);
    auto& element = box.gameObject().AddComponent<engine::LayoutElement>();
    // The layout group controls child heights, so the 170 in the card's own rect would not hold by
    // itself. Stating it as both preferred and minimum height keeps rows from being squeezed when
    // the list is longer than the view.
    element.preferredHeight = 170;
    element.minHeight = 170;
    engine::GameObject& row = box.gameObject();
    engine::Text& title = Kit::Label("Title", row, "", 26, Kit::ErrorColor, {0, 58}, {860, 36},
                                     TextAnchor::MiddleLeft, true);
    engine::Text& impact = Kit::Label("Impact", row, "", 21, PlayerInfoUI::Ink, {0, 0}, {860, 72},
                                      TextAnchor::UpperLeft);
    engine::Text& remedy = Kit::Label("Remedy", row, "", 21, PlayerInfoUI::Gold, {0, -58},
                                      {860, 44}, TextAnchor::UpperLeft);
    auto& view = row.AddComponent<PlayerConditionCardView>();
    view.Configure(&title, &impact, &remedy);
    return view;
}

// The window holds a scrolling list of condition rows, a message for the empty case and two
// buttons. The rows are made in advance here and kept in ui.conditionRows in the order they are
// stacked.
void ConditionWindow(PlayerInfoUI& ui, RectTransform& safe, const engine::SpritePtr& corners) {
    RectTransform& window = Kit::ModalWindow("Condition Window", safe, {1000, 820}, corners);
    engine::GameObject& card = *window.gameObject().FindChild("Card");
    ui.conditionWindow = &window.gameObject();
    ui.conditionCard = &engine::RectTransform::Of(card);
    Kit::Label("Title", card, "Kondisi tubuh", 38, Kit::ErrorColor, {0, 360}, {920, 54},
               TextAnchor::MiddleCenter, true);
    ui.conditionSummary =
        &Kit::Label("Summary", card, "", 24, PlayerInfoUI::Muted, {0, 312}, {920, 36});
    RectTransform* content = nullptr;
    ui.conditionScroll = &ScrollView("Conditions", card, {0, -20}, {920, 580}, content);
    // Five rows need 5 * 170 + 4 * 12 = 898 units against a view of 580, which is why the list
    // scrolls. Force-expand is off so that a short list does not stretch its rows over the spare
    // height.
    auto& layout = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 12;
    layout.padding = {10, 10, 0, 0};
    layout.childControlHeight = true;
    layout.childForceExpandHeight = false;
    // The fitter sets the content's height from the rows and spacing the group reports. Without it
    // the content would keep the view's 580 and the lower rows could not be scrolled to properly.
    auto& fitter = content->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    ui.conditionContent = content;
    // Up to five conditions can hold at once: one card each.
    for (int i = 0; i < 5; ++i) {
        // ConditionRow gives its objects one shared name, so they are renamed by index to tell
        // them apart in the hierarchy.
        PlayerConditionCardView& row = ConditionRow(content->gameObject(), corners);
        row.gameObject().SetName("Condition " + std::to_string(i));
        ui.conditionRows.emplace_back(&row);
    }
    ui.conditionEmpty = &Kit::Label("Empty", card, "Tidak ada kondisi yang mengurangi HP saat ini.",
                                    28, PlayerInfoUI::Ink, {0, 40}, {820, 80});
    ui.conditionClose = &Kit::TextButton("Close", card, "Tutup", {-170, -355}, {300, 70}, corners,
                                         Kit::SecondaryColor);
    ui.conditionProfile = &Kit::TextButton("Profile", card, "Lihat profil", {170, -355}, {300, 70},
                                           corners, Kit::PrimaryColor);
    // The template hangs under the card and not under the list content, so the layout group
    // neither stacks it nor counts its height.
    PlayerConditionCardView& templ = ConditionRow(card, corners);
    templ.gameObject().SetName("Condition Row Template");
    ui.conditionRowTemplate = &templ;
}

// Builds the two pieces that do not belong to a window. The profile button's picture comes from
// ui.portraitSprite, so this too needs Configure to have run.
void Templates(PlayerInfoUI& ui, RectTransform& safe, const engine::SpritePtr& corners) {
    // The badge sits on the top-right corner of whatever it is moved under.
    engine::Image& badge =
        Kit::Card("Alert Badge", safe, {0, 0}, {40, 40}, corners, {0.86f, 0.12f, 0.10f, 1});
    auto& rect = *badge.rectTransform();
    // Both anchors sit on one corner, so the badge stays 40 by 40 whatever the size of its parent,
    // and the offset of -4, -4 pulls it slightly inwards.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-4, -4});
    Kit::Label("Mark", badge.gameObject(), "!", 30, engine::Color::White(), {0, 0}, {40, 40},
               TextAnchor::MiddleCenter, true);
    ui.alertBadgeTemplate = &badge.gameObject();

    RectTransform& button = Kit::Rect("Profile Button", safe, {90, -90}, {120, 120});
    // Anchored to the top-left corner, the position {90, -90} reads as 90 units in from the left
    // and 90 down, on screens of any size.
    button.SetAnchors({0, 1}, {0, 1});
    engine::Button& profile = PhoneScreen::MakeButton(button, corners, Kit::CardColor, {});
    Kit::Picture("Portrait", button, ui.portraitSprite, {0, 0}, {100, 100});
    ui.fallback = &profile;
}

}  // namespace

// Configure comes before the builders because they read the portrait sprite from `ui`. The finance
// rows beyond the authored ones are not made here; LayoutFinanceRows adds them.
PlayerInfoUI& PlayerInfoUI::CreateOverlay() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& safeArea = Kit::Screen("Player Info HUD", 30);
    // The component sits on the parent of the safe area, above everything it builds, so switching
    // one of its windows off does not switch the component off.
    auto& ui = safeArea.gameObject().parent()->AddComponent<PlayerInfoUI>();
    ui.Configure(nullptr, corners, engine::Resources::Load<engine::Sprite>("ui/menu/Portrait"));
    ui.safe = &safeArea;
    Templates(ui, safeArea, corners);
    MainCard(ui, safeArea, corners);
    DetailWindow(ui, safeArea, corners);
    ConditionWindow(ui, safeArea, corners);
    return ui;
}

// ---- the rows the overlay lays out itself

engine::Text& PlayerInfoUI::RowLabel(std::string name, std::string text, int size, Vec2 position,
                                     Vec2 bounds, engine::Color color, TextAnchor align) {
    engine::Text& label =
        Kit::Label(std::move(name), *card, std::move(text), size, color, position, bounds, align);
    // The lower bound for shrinking must not exceed the label's own size: a size of 23 may shrink
    // to 16, while a size of 12 stays at 12.
    label.resizeTextMinSize = std::min(size, 16);
    // Added rows borrow the font of the authored total so that both kinds look alike; the
    // overlay's own font is the fallback when there is no total label.
    label.font = totalDebt ? totalDebt->font : font;
    return label;
}

// Spreads the authored creditor rows, then adds the extra debt rows and the two income lines,
// taking its measures from labels already on the card. Without the first amount, the total or the
// card it changes nothing. Each further call would create another set of rows, so it is meant to
// run once.
void PlayerInfoUI::LayoutFinanceRows() {
    engine::Text* first = debtAmounts[0].get();
    engine::Text* total = totalDebt.get();
    if (first == nullptr || total == nullptr || !card)
        return;
    const RectTransform& firstRect = *first->rectTransform();
    const RectTransform& totalRect = *total->rectTransform();
    const float y0 = firstRect.anchoredPosition().y;
    const float left = totalRect.anchoredPosition().x - totalRect.sizeDelta().x * 0.5f;
    const float amountX = firstRect.anchoredPosition().x;
    const float amountW = firstRect.sizeDelta().x;
    // Row i lies i spacings below the first amount, so row 0 stays exactly where it was authored.
    auto y = [y0](int i) { return y0 - RowSpacing * static_cast<float>(i); };

    for (int i = 0; i < CreditorCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (engine::Text* amount = debtAmounts[n].get()) {
            auto& r = *amount->rectTransform();
            r.SetAnchoredPosition({r.anchoredPosition().x, y(i)});
            debtRows_[n] = amount;
            // For a creditor the row object is just the amount label; its name and place labels
            // are separate children of the card. For the extra rows below it is a parent holding
            // caption and amount, so switching a row object off hides more there.
            debtRowObjects_[n] = &amount->gameObject();
        }
        const std::string index = std::to_string(i);
        // The offsets of 11 up and 12 down repeat those in MainCard and have to change together
        // with them. A label that is not found is skipped and the rest of the row still moves.
        if (engine::GameObject* c = card->gameObject().FindChild("Creditor " + index)) {
            auto& r = RectTransform::Of(*c);
            r.SetAnchoredPosition({r.anchoredPosition().x, y(i) + 11});
        }
        if (engine::GameObject* p = card->gameObject().FindChild("Place " + index)) {
            auto& r = RectTransform::Of(*p);
            r.SetAnchoredPosition({r.anchoredPosition().x, y(i) - 12});
        }
    }
    for (int i = CreditorCount; i < DebtRowCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string caption = ExtraCaptions[n - CreditorCount];
        // Rows below FixedDebtRows continue the creditor list at once. The others are created
        // inactive at height 0, without a place of their own yet.
        const bool fixed = i < FixedDebtRows;
        const float rowY = fixed ? y(i) : 0.0f;
        const int size = fixed ? 23 : 21;
        // The row has no size and sits at x 0 of the card, so its children can use the card's own
        // x values: with left = 35 the caption lands at 35 + 120 = 155, in line with the creditor
        // names.
        RectTransform& row = Kit::Rect(caption + " Row", *card, {0, rowY}, {0, 0});
        RowLabel(caption, caption, size, {left + 120, 0}, {240, 26}, Ink, TextAnchor::MiddleLeft)
            .rectTransform()
            ->SetParent(&row, false);
        engine::Text& amount = RowLabel(caption + " Amount", "", fixed ? 22 : 21, {amountX, 0},
                                        {amountW, 26}, Ink, TextAnchor::MiddleRight);
        // Passing false keeps the local position across the move, so the label's y of 0 becomes
        // the height of the row. Keeping the world position instead would leave it at the middle
        // of the card.
        amount.rectTransform()->SetParent(&row, false);
        debtRows_[n] = &amount;
        debtRowObjects_[n] = &row.gameObject();
        if (!fixed)
            row.gameObject().SetActive(false);
    }
    // Start height for the rows created inactive above: one ExtraRowSpacing below the last fixed
    // row.
    extraRowTop_ = y(FixedDebtRows - 1) - ExtraRowSpacing;

    // Each entry carries the address of the member that receives its amount label, so one loop
    // builds both lines. With left = 35 a caption spans 35 to 165 and its amount 169 to 369,
    // leaving a gap of 4.
    struct Income {
        const char* name;
        const char* caption;
        float y;
        engine::Ref<engine::Text>* value;
    } incomes[] = {{"Halal Income", "Total halal", 297, &halalIncome_},
                   {"Haram Income", "Total haram", 263, &haramIncome_}};
    for (const Income& in : incomes) {
        RowLabel(std::string(in.name) + " Label", in.caption, 23, {left + 65, in.y}, {130, 30},
                 Muted, TextAnchor::MiddleLeft);
        *in.value =
            &RowLabel(in.name, "", 23, {left + 234, in.y}, {200, 30}, Ink, TextAnchor::MiddleRight);
    }
}

}  // namespace kv

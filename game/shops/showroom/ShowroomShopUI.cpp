/*
 * Builds the dealer's window in code and keeps it in step with ShowroomShopPages. The constructor
 * makes one fixed set of rows and buttons, hidden at first, and Redraw refits them to whatever
 * View the current page gives. Clicks change the pages object and then call Redraw; purchases and
 * payments go through Transact, which checks CanTransact and runs them on the session. The owner
 * supplies the parking spot, the live open check and the follow-up to a save as optional
 * callbacks.
 */
#include "game/shops/showroom/ShowroomShopUI.h"

#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/core/ui/UIPanelSafeFit.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::RectTransform;
using engine::TextAnchor;

// The card's size is fixed, and the coordinates below are laid out against it.
constexpr float PanelW = 980, PanelH = 690;

// Makes a button with an empty, centred label inset by 10 on both sides. The child must keep the
// name "Label", because LabelOf finds it by that name.
engine::Button& BoxButton(const std::string& name, RectTransform& parent, float x, float y, float w,
                          float h, const engine::SpritePtr& corners, engine::Color fill,
                          engine::Color ink) {
    RectTransform& rect = PhoneScreen::Box(name, parent, x, y, w, h);
    engine::Button& button = PhoneScreen::MakeButton(rect, corners, fill, {});
    PhoneScreen::Label("Label", rect, "", 24, ink, 10, 0, w - 20, h, TextAnchor::MiddleCenter,
                       true);
    return button;
}

engine::Text* LabelOf(engine::Button* b) {
    engine::GameObject* child = b ? b->gameObject().FindChild("Label") : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// Creates every widget once and ends by switching the root off, so the window stays unseen until
// Open.
ShowroomShopUI::ShowroomShopUI(LifeGameSession* session) : session_(session) {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& safe = Kit::Screen("Showroom Shop", 240);
    engine::GameObject& root = *safe.gameObject().parent();
    window = &root;
    // The dimmed backdrop covers the whole screen, not only the safe area, and takes every touch.
    RectTransform& dim = PhoneScreen::Stretch("Backdrop", root);
    auto& dimImage = dim.gameObject().AddComponent<engine::Image>();
    dimImage.color = {0, 0, 0, 0.58f};
    dimImage.raycastTarget = true;
    dim.SetAsFirstSibling();

    RectTransform& card = PhoneScreen::Centered("Showroom Panel", safe, {0, 0}, {PanelW, PanelH});
    auto& cardImage = card.gameObject().AddComponent<engine::Image>();
    cardImage.sprite = corners;
    cardImage.type = engine::ImageType::Sliced;
    cardImage.color = Paper;
    card.gameObject().AddComponent<UIPanelSafeFit>();
    panel = &card;
    motion = &card.gameObject().AddComponent<ConversationPanelMotion>();

    RectTransform& header = PhoneScreen::Box("Header", card, 0, 0, PanelW, 124);
    auto& headerImage = header.gameObject().AddComponent<engine::Image>();
    headerImage.sprite = corners;
    headerImage.type = engine::ImageType::Sliced;
    headerImage.color = Ink;
    headerImage.raycastTarget = false;
    title = &PhoneScreen::Label("Title", card, "", 36, Paper, 34, 22, 716, 48,
                                TextAnchor::MiddleLeft, true);
    wallet =
        &PhoneScreen::Label("Wallet", card, "", 24, Gold, 34, 72, 716, 34, TextAnchor::MiddleLeft);
    closeButton = &BoxButton("Close", card, 838, 35, 108, 52, corners, Accent, Paper);
    LabelOf(closeButton.get())->text = "Tutup";
    // The window hides itself before it tells the owner, so onClose runs with the shop already
    // closed; it may also be unset.
    closeButton->onClick.AddListener([this] {
        Hide();
        if (onClose)
            onClose();
    });
    subtitle = &PhoneScreen::Label("Subtitle", card, "", 25, Ink, 34, 128, 912, 50,
                                   TextAnchor::MiddleLeft, true);
    // A page can show at most these four rows, since Redraw fills only what is built here. They
    // start at 184, 252, 320 and 388, and the last ends at 447.
    for (int i = 0; i < 4; ++i) {
        engine::Button& row = BoxButton("Option " + std::to_string(i + 1), card, 34,
                                        184 + 68.0f * i, 912, 59, corners, Row, Ink);
        rows.push_back(&row);
        rowLabels.push_back(LabelOf(&row));
        // The box suits the taller catalogue row: 4 + 68 = 72 fits in its height of 76, and its
        // right edge at 121 stays clear of the label, which PlaceRow moves to 134.
        RectTransform& iconBox = PhoneScreen::Box("Motor Icon", row.gameObject(), 17, 4, 104, 68);
        auto& icon = iconBox.gameObject().AddComponent<engine::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        rowIcons.push_back(&icon);
    }
    details = &PhoneScreen::Box("Details", card, 34, 458, 912, 148);
    auto& text = details->gameObject().AddComponent<engine::Text>();
    text.fontSize = 25;
    text.color = Ink;
    text.alignment = TextAnchor::UpperLeft;
    text.raycastTarget = false;
    // Long details shrink from size 25 down to 16 to fit the box, whose height changes with the
    // page.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = 25;
    detailsText = &text;
    back = &BoxButton("Back", card, 34, 614, 216, 52, corners, Row, Ink);
    action = &BoxButton("Action", card, 498, 614, 448, 52, corners, Accent, Paper);
    // Shares the bottom left corner with Back. They do not collide because only the catalogue
    // shows this button, and the catalogue has no way back.
    usedBillButton = &BoxButton("Used Bill", card, 34, 614, 448, 52, corners, Accent, Paper);
    root.SetActive(false);
}

RentalGameState* ShowroomShopUI::State() const {
    return session_ ? &session_->State() : nullptr;
}

// Both the open flag stored by Open and the live callback must agree; without a callback the
// stored flag decides alone. No session means no transaction.
bool ShowroomShopUI::CanTransact() const {
    const RentalGameState* state = State();
    return state && ShowroomShopPages::CanTransact({IsOpen(), IsAnimating(), place_.id,
                                                    place_.open && (!placeOpen || placeOpen())},
                                                   *state);
}

void ShowroomShopUI::Open(const ShopPlace& place, ShowroomMotorIcons* icons) {
    place_ = place;
    icons_ = icons;
    Open();
}

void ShowroomShopUI::Open() {
    // The catalogue is drawn while the window is still hidden, so the page left from the last
    // visit is not seen. The motion starts once the window is up.
    Show(Page::Catalog);
    // Opened through the window sounds alone: a window already active would open unheard.
    SpeechBubbleSfx::ShowUI(window.get());
    if (motion && panel)
        motion->Show(*panel);
}

void ShowroomShopUI::Hide() {
    // Makes a repeated call harmless: the close button and the owner may both ask for the window
    // to be hidden.
    if (!IsOpen())
        return;
    if (motion)
        motion->ResetMotion();
    SpeechBubbleSfx::HideUI(window.get());
    window->SetActive(false);
}

void ShowroomShopUI::Show(Page page, std::string feedback) {
    pages_.Show(page, std::move(feedback));
    Redraw();
}

// Fits one button to the page. A hidden button keeps its old text and listener, which are replaced
// before it is shown again.
void ShowroomShopUI::Bind(engine::Button* button, const ShowroomShopPages::Button& look,
                          std::function<void()> click) {
    button->gameObject().SetActive(look.shown);
    if (!look.shown)
        return;
    LabelOf(button)->text = look.text;
    // Redraw binds the same buttons again and again; without this, one click would run the action
    // of each earlier draw as well.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(click));
    button->SetInteractable(look.enabled);
}

// Sets position and size for both layouts, because the same row objects serve every page.
// Catalogue rows are 76 high and 84 apart, so the fourth starts at 184 + 3 * 84 = 436 and ends at
// 512. Other rows are 59 high and 68 apart.
void ShowroomShopUI::PlaceRow(int i, bool catalog) {
    auto* rect = rows[i]->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({34, -(184 + (catalog ? 84.0f : 68.0f) * i)});
    rect->SetSizeDelta({912, catalog ? 76.0f : 59.0f});
    auto* label = rowLabels[i]->GetComponent<RectTransform>();
    label->SetAnchoredPosition({catalog ? 134.0f : 10.0f, 0});
    label->SetSizeDelta({catalog ? 768.0f : 892.0f, catalog ? 76.0f : 59.0f});
    rowLabels[i]->alignment = catalog ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
}

void ShowroomShopUI::Redraw() {
    const RentalGameState* state = State();
    if (!state)
        return;
    const ShowroomShopPages::View v = pages_.Draw(*state);
    title->text = v.title;
    wallet->text = v.wallet;
    subtitle->text = v.subtitle;
    const bool catalog = v.page == Page::Catalog;
    // Each row is first put back to hidden, without icon and in the plain colour, then filled if
    // the page has an entry for it. Otherwise a gold mark or a picture from the previous page
    // would remain.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        PlaceRow(i, catalog);
        rows[i]->gameObject().SetActive(false);
        rowIcons[i]->gameObject().SetActive(false);
        rows[i]->GetComponent<engine::Image>()->color = Row;
        if (i >= static_cast<int>(v.rows.size()))
            continue;
        const ShowroomShopPages::Row& r = v.rows[i];
        rows[i]->gameObject().SetActive(true);
        rowLabels[i]->text = r.text;
        rows[i]->SetInteractable(r.enabled);
        if (r.gold)
            rows[i]->GetComponent<engine::Image>()->color = Gold;
        rows[i]->onClick.RemoveAllListeners();
        // Only the row number is captured. State and page are read at the click, and ChooseRow
        // decides what the number means there.
        rows[i]->onClick.AddListener([this, i] {
            if (const RentalGameState* s = State()) {
                pages_.ChooseRow(*s, i);
                Redraw();
            }
        });
        // Stays null for rows without a model, when the place gave no icons, or when the model has
        // no picture; the row is then shown without an image.
        engine::SpritePtr icon = r.icon && icons_ ? icons_->GetIcon(*r.icon) : nullptr;
        if (icon) {
            rowIcons[i]->sprite = icon;
            rowIcons[i]->gameObject().SetActive(true);
        }
    }
    // The details box starts below the rows and ends above the buttons at 614. Four catalogue rows
    // end at 512 and the box starts at 522; two payment rows end at 311 and it starts at 320;
    // three terms end at 379 and it starts at 390. Cash and Bill have no rows, so it moves up to
    // 185.
    float y = 458, h = 148;
    switch (v.page) {
        case Page::Catalog:
            y = 522, h = 76;
            break;
        case Page::Payment:
            y = 320, h = 190;
            break;
        case Page::Cash:
        case Page::Bill:
            y = 185, h = 340;
            break;
        case Page::Credit:
            y = 390, h = 208;
            break;
    }
    details->SetAnchoredPosition({34, -y});
    details->SetSizeDelta({912, h});
    detailsText->text = v.details;
    Bind(back.get(), v.back, [this] {
        pages_.Back();
        Redraw();
    });
    // The page is copied into the listener because `v` is gone by the time of the click. On the
    // catalogue the button only opens the monthly bill; elsewhere it starts a transaction.
    Bind(action.get(), v.action, [this, page = v.page] {
        if (page == Page::Catalog) {
            pages_.OpenBill(false);
            Redraw();
            return;
        }
        Transact(page == Page::Bill);
    });
    Bind(usedBillButton.get(), v.usedBill, [this] {
        pages_.OpenBill(true);
        Redraw();
    });
}

// Runs a payment when `bill` is true and a purchase otherwise. The guard is asked at the click,
// since the place may have closed or the player's state changed after the page was drawn.
void ShowroomShopUI::Transact(bool bill) {
    if (!State() || !CanTransact())
        return;
    const ShowroomShopPages::RunFn run = [this](const LifeAction& action) {
        return session_->Run(action);
    };
    bool done = false;
    if (bill) {
        done = pages_.PayBill(run);
    } else {
        // The spot is found before the purchase starts and handed in, so the action on the life
        // does not have to search the scene.
        const auto spot = parking ? parking() : std::nullopt;
        // Zero instalments means cash. The page decides, because a term picked earlier on the
        // credit page may still be stored.
        done = pages_.Purchase(pages_.CurrentPage() == Page::Cash ? 0 : pages_.Term(), run, spot);
    }
    // Follows a saved purchase or payment alike. onSaved comes first so that the refresh already
    // sees what it changed.
    if (done && onSaved) {
        onSaved();
        session_->Refresh();  // the player let go of a bike he was pushing
    }
    // Also needed after a refusal, as the pages then hold the message to show.
    Redraw();
}

}  // namespace kv

/*
 * Builds the player's bag window and runs it: a tabbed, searchable list of what the life holds, a
 * detail card with one action, the sacred book and the charm's card. Install creates the widgets,
 * Start finds the session, player and room, and Open locks the player's controls until Close.
 * Refresh reads the life's state into browser_, then fills a small pool of rows, the texts and the
 * detail card from it. UseSelected changes the life through the session's Run, while Update
 * handles the keys and moves a running preparation forward.
 */
#include "game/phone/bag/InventoryUI.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectMask.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/phone/CarriedWeight.h"
#include "game/phone/InventoryContents.h"
#include "game/phone/InventoryWeight.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/room/book/KeramatBook.h"
#include "game/room/book/KeramatBookPanel.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/room/kitchen/KitchenPanel.h"
#include "game/shops/kelontong/GroceryConsumption.h"
#include "game/shops/kelontong/KelontongProductIcon.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kMuted{0.36f, 0.40f, 0.34f, 1.0f};
constexpr Color kWarning{0.72f, 0.20f, 0.14f, 1.0f};
// The list column: tabs in rows of four above the search, the list under them.
constexpr float kListLeft = -710.0f;
constexpr float kListWidth = 820.0f;
constexpr float kTabHeight = 56.0f;
constexpr float kTabGap = 6.0f;
constexpr float kFirstTabY = 296.0f;
constexpr float kViewportTop = 136.0f;
// The viewport runs from 136 down to 136 - 458 = -322; the two carried-weight texts sit below that
// edge, so a taller list has to move them too.
constexpr float kViewportHeight = 458.0f;
constexpr float kRowWidth = 800.0f;
constexpr float kIconX = -350.0f;
constexpr Vec2 kIconSize{68, 86};
constexpr float kRenderEpsilon = 0.01f;

// Enough rows for the viewport and one to spare above and below.
constexpr int PoolSize() {
    // A viewport cuts across at most the whole rows that fit plus one, and RenderRows starts one
    // row early. With rows 100 high that is 4 + 3 = 7: at offset 250 the pool holds rows 1 to 7,
    // and the view ends at 708, inside row 7.
    return static_cast<int>(kViewportHeight / InventoryUI::RowHeight) + 3;
}

// A null button, or one without a child named "Label", gives null, which SetText accepts, so the
// captions can be filled without a check.
engine::Text* LabelOf(engine::Button* button) {
    engine::GameObject* child = button ? button->gameObject().FindChild("Label") : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Refresh runs on every change of the search text, so a label that already shows the right words
// is left untouched.
void SetText(engine::Text* label, std::string_view text) {
    if (label != nullptr && label->text != text)
        label->text = std::string(text);
}

// Just the book and the charm have a picture of their own; products and scrap are drawn by their
// icon components, so they get null here.
engine::SpritePtr PictureFor(InventoryBrowser::Icon::Kind kind) {
    using Kind = InventoryBrowser::Icon::Kind;
    if (kind == Kind::Book)
        return engine::Resources::Load<engine::Sprite>(InventoryUI::BookPicture);
    if (kind == Kind::Charm)
        return engine::Resources::Load<engine::Sprite>(InventoryUI::CharmPicture);
    return nullptr;
}

// The group is made transparent rather than deactivated, so its objects stay active. Both input
// flags must follow the alpha, or invisible controls would still take touches.
void SetGroup(engine::CanvasGroup* group, bool shown) {
    if (group == nullptr)
        return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// The kit's label, left-aligned from its left edge at `x` (centred coordinates).
engine::Text& LeftLabel(const char* name, UiParent parent, int size, Color color, float x, float y,
                        float w, float h, bool bold = false,
                        TextAnchor align = TextAnchor::MiddleLeft) {
    // The kit places a label by its centre, hence the added half width: the wallet at x = -150 and
    // 600 wide is centred on 150 and ends at 450, short of the close button, which begins at 686 -
    // 38 = 648.
    return Kit::Label(name, parent, "", size, color, {x + w / 2.0f, y}, {w, h}, align, bold);
}

// Fills the widget fields of `ui`, one area of the window per method. It lives only as long as
// Install runs, so click handlers capture the component's pointer and not the builder.
struct Builder {
    InventoryUI& ui;
    engine::SpritePtr corners;

    void Header(RectTransform& card) {
        Kit::Label("Title", card, "TAS", 40, InventoryUI::Gold, {-560, 362}, {300, 56},
                   TextAnchor::MiddleLeft, true);
        ui.wallet = &LeftLabel("Wallet", card, 30, InventoryUI::Gold, -150, 362, 600, 50, true,
                               TextAnchor::MiddleRight);
        ui.closeButton = &Kit::TextButton(
            "Close", card, "\u2715", {686, 356}, {76, 76}, corners, Kit::SecondaryColor,
            [u = &ui] { u->Close(); }, 34);
    }

    void Tabs(RectTransform& card) {
        // The 18 is three gaps of 6 between four tabs, giving (820 - 18) / 4 = 200.5. Tab 5 is the
        // second one of the second row: x = -710 + 206.5 + 100.25 = -403.25 and y = 296 - 62 =
        // 234.
        const float width = (kListWidth - 18.0f) / 4.0f;
        for (int i = 0; i < InventoryBrowser::TabCount; ++i) {
            const float x = kListLeft + static_cast<float>(i % 4) * (width + kTabGap) + width / 2;
            const float y = kFirstTabY - static_cast<float>(i / 4) * (kTabHeight + kTabGap);
            ui.tabs.push_back(&Kit::TextButton(
                "Tab " + std::to_string(i), card, std::string(InventoryBrowser::TabCaption(i)),
                {x, y}, {width, kTabHeight}, corners, InventoryUI::Card,
                [u = &ui, i] { u->SetFilter(i); }, 24));
        }
        // Room is kept for two rows of tabs, so up to eight. The field is centred on 296 - 124 =
        // 172 and ends at 144, 8 above the list; a third row of tabs would cover it.
        const float searchY = kFirstTabY - 2.0f * (kTabHeight + kTabGap);
        ui.search =
            &Kit::TextInput("Search", card, "Cari barang...", {kListLeft + kListWidth / 2, searchY},
                            {kListWidth, 56}, corners);
        // Each change of the text refilters the list. Code that clears the field itself uses
        // SetTextWithoutNotify, so that this listener does not run a second Refresh.
        ui.search->onValueChanged.AddListener([u = &ui](const std::string&) { u->Refresh(); });
    }

    void List(RectTransform& card) {
        RectTransform& view = Kit::Rect(
            "Item List", card, {kListLeft + kListWidth / 2, kViewportTop - kViewportHeight / 2},
            {kListWidth, kViewportHeight});
        auto& back = view.gameObject().AddComponent<engine::Image>();
        back.color = Color::Clear();
        view.gameObject().AddComponent<engine::RectMask>();
        auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
        scroll.horizontal = false;
        ui.list = &scroll;
        ui.viewport = &view;
        RectTransform& rowsBox =
            PhoneScreen::Box("Content", view, 0, 0, kListWidth, kViewportHeight);
        // Anchored along the view's top edge and stretched across it: a width delta of 0 means as
        // wide as the view, and Refresh then only has to set the height.
        rowsBox.SetAnchors({0, 1}, {1, 1});
        rowsBox.SetSizeDelta({0, kViewportHeight});
        scroll.content.Reset(&rowsBox);
        ui.content = &rowsBox;
        ui.empty = &Kit::Label("Empty", view, "Tidak ada barang yang cocok.", 28, Kit::Muted,
                               {0, 0}, {700, 80})
                        .gameObject();
        // The rows are made once and reused: RenderRows moves and refills them, so a long list
        // costs no more widgets than a short one.
        for (int i = 0; i < PoolSize(); ++i)
            PoolRow(rowsBox, i);
        ui.carryWeight =
            &LeftLabel("Carry Weight", card, 24, Kit::Ink, kListLeft, -352, kListWidth, 36, true);
        ui.carryPenalty =
            &LeftLabel("Carry Penalty", card, 20, Kit::ErrorColor, kListLeft, -388, kListWidth, 30);
    }

    void PoolRow(RectTransform& parent, int i) {
        // The box is 10 lower than the row step, which leaves the gap between rows, and starts 10
        // from the left, centring 800 in the 820 column. RenderRows sets the same left offset
        // again.
        RectTransform& rect =
            PhoneScreen::Box("Item Row " + std::to_string(i), parent, 10,
                             RowHeight() * static_cast<float>(i), kRowWidth, RowHeight() - 10);
        InventoryUI::Row row;
        row.Root = &rect.gameObject();
        row.Button = &PhoneScreen::MakeButton(rect, corners, InventoryUI::Card, {});
        row.Back = rect.gameObject().GetComponent<engine::Image>();
        row.ProductIcon = &KelontongProductIcon::Attach(rect, -1, {kIconX, 0}, kIconSize);
        row.ScrapIcon = &Kit::Rect("Scrap Icon", rect, {kIconX, 0}, kIconSize)
                             .gameObject()
                             .AddComponent<ScrapItemIcon>();
        row.Picture = &Kit::Picture("Picture", rect, engine::SpritePtr(), {kIconX, 0}, kIconSize);
        row.Picture->preserveAspect = true;
        row.Name = &PhoneScreen::Label("Name", rect, "", 28, InventoryUI::Paper, 20, 8, 760, 52,
                                       TextAnchor::MiddleLeft, true);
        row.Quantity = &PhoneScreen::Label("Quantity", rect, "", 22, Kit::Muted, 20, 60, 760, 40,
                                           TextAnchor::MiddleLeft);
        // The handler keeps the index and looks the Id up at the click: the vector may move its
        // rows while it grows, and a pooled row stands for different items as the list scrolls.
        const std::size_t index = ui.rows.size();
        engine::OnClick(row.Button.get(), [u = &ui, index] { u->Select(u->rows[index].Id); });
        ui.rows.push_back(std::move(row));
    }

    static float RowHeight() { return InventoryUI::RowHeight; }

    void Detail(RectTransform& card) {
        engine::Image& side =
            Kit::Card("Detail Card", card, {425, -30}, {570, 720}, corners, InventoryUI::Paper);
        engine::GameObject& s = side.gameObject();
        // The three icon widgets share one place on the card; ShowIcon switches on at most one of
        // them, according to the kind of the selected item.
        ui.detailProductIcon = &KelontongProductIcon::Attach(s, -1, {-215, 270}, {90, 110});
        ui.detailScrapIcon = &Kit::Rect("Scrap Icon", s, {-215, 270}, {90, 110})
                                  .gameObject()
                                  .AddComponent<ScrapItemIcon>();
        ui.detailPicture =
            &Kit::Picture("Picture", s, engine::SpritePtr(), {-215, 270}, {100, 110});
        ui.detailPicture->preserveAspect = true;
        ui.itemName = &LeftLabel("Name", s, 30, InventoryUI::Ink, -150, 306, 420, 50, true);
        ui.category = &LeftLabel("Category", s, 22, kMuted, -150, 262, 420, 34);
        ui.quantity = &LeftLabel("Quantity", s, 22, InventoryUI::Ink, -150, 226, 420, 34, true);
        ui.description = &Kit::Label("Description", s, "", 20, InventoryUI::Ink, {0, 34},
                                     {530, 330}, TextAnchor::UpperLeft);
        ui.status = &Kit::Label("Status", s, "", 22, kWarning, {0, -152}, {530, 36},
                                TextAnchor::MiddleLeft, true);
        ui.actionButton = &Kit::TextButton(
            "Action", s, "Pakai", {0, -210}, {530, 72}, corners, Kit::PrimaryColor,
            [u = &ui] { u->UseSelected(); }, 30);
        ui.actionCaption = LabelOf(ui.actionButton.get());
        ui.notice = &Kit::Label("Notice", s, "", 21, InventoryUI::Ink, {0, -298}, {530, 96},
                                TextAnchor::MiddleLeft);
    }

    void Reward(RectTransform& safe) {
        // Placed over the safe area beside the bag window and not inside it, so the card can be
        // shown while the bag is closed.
        RectTransform& back =
            Kit::ModalWindow(InventoryUI::CharmCardName, safe, {560, 380}, corners);
        ui.rewardCard = &back.gameObject();
        engine::GameObject& card = *back.gameObject().FindChild("Card");
        if (auto* image = card.GetComponent<engine::Image>())
            image->color = InventoryUI::Paper;
        card.AddComponent<UIPanelSafeFit>();
        PhoneScreen::Label("Title", card, InventoryUI::CharmTitle, 28, InventoryUI::Ink, 14, 22,
                           478, 58, TextAnchor::MiddleCenter, true);
        engine::Image& picture =
            Kit::Picture("Picture", card, InventoryUI::CharmPicture, {0, 10}, {176, 176});
        picture.preserveAspect = true;
        ui.rewardPicture = &picture.gameObject();
        ui.rewardClose = &Kit::TextButton(
            "Tutup", card, "Tutup", {0, -138}, {180, 56}, corners, Kit::PrimaryColor,
            [u = &ui] { u->HideBatuBacanReward(); }, 28);
        ui.rewardHelp = &Kit::TextButton(
            "Help", card, "?", {247, 143}, {44, 44}, corners, Kit::SecondaryColor,
            [u = &ui] { u->ToggleRewardDetails(); }, 26);
        ui.rewardHelpCaption = LabelOf(ui.rewardHelp.get());
        engine::Text& text =
            PhoneScreen::Label("Details", card, InventoryBrowser::CharmText(), 19, InventoryUI::Ink,
                               32, 85, 496, 210, TextAnchor::UpperLeft);
        ui.rewardText = &text.gameObject();
        // The picture and the text take turns in the same space, so the text starts hidden;
        // ToggleRewardDetails swaps them.
        ui.rewardText->SetActive(false);
        ui.rewardCard->SetActive(false);
        // Escape steps back one level at a time: with the details open it returns to the picture,
        // and the next press closes the card.
        EscapeCloses::Attach(*ui.rewardCard, [u = &ui] {
            if (u->rewardText && u->rewardText->activeSelf())
                u->ToggleRewardDetails();
            else
                u->HideBatuBacanReward();
        });
    }
};

}  // namespace

InventoryUI::InventoryUI() = default;
InventoryUI::~InventoryUI() = default;

InventoryUI& InventoryUI::Install() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& safe = Kit::Screen("Inventory UI", 32);
    engine::GameObject& root = *safe.gameObject().parent();
    // The component sits on the screen's root, above the window it switches off, so Update goes on
    // running and can hear the key that opens the bag.
    auto& ui = root.AddComponent<InventoryUI>();
    RectTransform& modal = Kit::ModalWindow(WindowName, safe, {1480, 820}, corners);
    ui.window = &modal.gameObject();
    RectTransform& card = *modal.gameObject().FindChild("Card")->GetComponent<RectTransform>();
    ui.panel = &card;
    ui.motion_ = &card.gameObject().AddComponent<ConversationPanelMotion>();
    Builder build{ui, corners};
    build.Header(card);
    build.Tabs(card);
    build.List(card);
    build.Detail(card);
    build.Reward(safe);
    EscapeCloses::Attach(*ui.window, [&ui] { ui.Close(); });
    // Hidden only after everything is built; from here on IsOpen must be false until Open shows
    // the window.
    ui.window->SetActive(false);
    return ui;
}

InventoryUI* InventoryUI::FindInScene(const engine::Scene* scene) {
    return scene ? scene->FindFirstObjectOfType<InventoryUI>(true) : nullptr;
}

// The carried-penalty label stands for a bag that was really built: List sets it, so a component
// added without Install is reported as missing. A null scene is logged with an empty name and also
// gives false.
bool InventoryUI::EnsurePresent(const engine::Scene* scene) {
    const InventoryUI* ui = FindInScene(scene);
    if (ui != nullptr && ui->carryPenalty)
        return true;
    engine::Log::Error(MissingLog, scene ? scene->name() : std::string_view());
    return false;
}

// ---- the scene around the bag

void InventoryUI::Start() {
    // Each lookup fills only what is still empty, so references set earlier are kept. Open and
    // OpenKeramatDiscovery call Start again while the session or the player is missing, which
    // makes repeated runs part of the design.
    engine::Scene* scene = gameObject().scene();
    if (!session_)
        session_ = LifeGameSession::FindInScene(scene);
    if (scene != nullptr) {
        if (!player_)
            player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
        if (!room_)
            room_ = scene->FindFirstObjectOfType<KontrakanInterior>(true);
    }
    if (player_ && !smoking_)
        smoking_ = player_->gameObject().GetComponent<PlayerSmoking>();
    if (!openButton && scene != nullptr) {
        if (engine::GameObject* bag = scene->Find(BagButtonPath)) {
            // The scene's bag button is switched on here, once there is a bag for it to open.
            bag->SetActive(true);
            BindControls(bag->GetComponent<engine::Button>(), nullptr, nullptr);
        }
    }
    if (!joystickGroup || !actionGroup) {
        auto groupOf = [scene](const char* path) -> engine::CanvasGroup* {
            engine::GameObject* go = scene ? scene->Find(path) : nullptr;
            if (go == nullptr)
                return nullptr;
            auto* group = go->GetComponent<engine::CanvasGroup>();
            // A group is added where the controls have none, because LockControls hides them
            // through a CanvasGroup.
            return group ? group : &go->AddComponent<engine::CanvasGroup>();
        };
        if (!joystickGroup)
            joystickGroup = groupOf("Gameplay HUD/Safe Area/Touch Controls");
        if (!actionGroup)
            actionGroup = groupOf("Gameplay HUD/Safe Area/Action Buttons");
    }
    // Without the built widgets there is nothing to show, so the component turns itself off, and
    // Open then refuses because of its enabled() check.
    if (!carryPenalty) {
        engine::Log::Error(MissingLog, this);
        SetEnabled(false);
    }
}

void InventoryUI::BindControls(engine::Button* bag, engine::CanvasGroup* joystick,
                               engine::CanvasGroup* actions) {
    // The same button is not wired twice. A null argument leaves that control as it was, which
    // lets Start bind the bag button alone.
    if (bag != nullptr && openButton.get() != bag) {
        openButton = bag;
        engine::OnClick(bag, [this] { Open(); });
    }
    if (joystick != nullptr)
        joystickGroup = joystick;
    if (actions != nullptr)
        actionGroup = actions;
}

// Null until a session is found. The private helpers that dereference it directly rely on their
// callers having checked it first.
RentalGameState* InventoryUI::State() const {
    return session_ ? &session_->State() : nullptr;
}

bool InventoryUI::PlayerLocked() const {
    return player_ && player_->InteractionLocked();
}

// Built afresh for each description. Without a life it reports the player as not alive, and
// canSmoke depends only on the player having the smoking component.
InventoryBrowser::Context InventoryUI::ActionContext() const {
    const RentalGameState* state = State();
    InventoryBrowser::Context context;
    context.alive = state != nullptr && !state->vitals.IsDead();
    context.preparing = preparation_.Running();
    context.canSmoke = smoking_ != nullptr;
    context.charmRunning = state != nullptr && state->BatuBacanActive();
    return context;
}

// This is a plain switch without a count, so whoever locks remembers it in a flag of its own:
// ownsControls_ for the bag, bookFromRoad_ for the find on the road, rewardOwnsControls_ for the
// charm's card.
void InventoryUI::LockControls(bool locked) {
    SetGroup(joystickGroup.get(), !locked);
    SetGroup(actionGroup.get(), !locked);
    if (player_)
        player_->SetInteractionLocked(locked);
}

// ---- opening and closing

void InventoryUI::Open() {
    if (!session_ || !player_)
        Start();
    const RentalGameState* state = State();
    InventoryBrowser::OpenState open;
    // The whole situation is gathered before LockControls below changes it; read afterwards, the
    // bag's own lock would count as a reason not to open.
    open.alreadyOpen = IsOpen();
    open.bookOpen = IsBookOpen() || IsRewardShown();
    open.hasLife = state != nullptr;
    open.hasPlayer = player_ != nullptr;
    open.dead = state != nullptr && state->vitals.IsDead();
    open.locked = PlayerLocked();
    open.timeScale = engine::Time::timeScale();
    open.eateryOrderPending = state != nullptr && InventoryBrowser::EateryOrderPending(*state);
    if (!enabled() || !window || !InventoryBrowser::MayOpen(open))
        return;
    LockControls(true);
    // Marks the lock as the bag's own, so that Close knows it has to give the controls back.
    ownsControls_ = true;
    SpeechBubbleSfx::ShowUI(window.get());
    // Every opening starts from the same view: the first tab, cash selected, no search and the
    // list at its top. The search is cleared silently, since Refresh follows anyway.
    browser_.SetFilter(0);
    browser_.Select(InventoryContents::CashId);
    search->SetTextWithoutNotify("");
    SetText(notice.get(), OpenNotice);
    Refresh();
    list->StopMovement();
    ScrollTo(0.0f);
    if (motion_ && panel)
        motion_->Show(*panel);
}

// May be called when the bag is not open: each step checks its own condition, and the controls are
// released only if this bag took them.
void InventoryUI::Close() {
    // The book goes first, so it cannot stay on the screen over a closed bag.
    if (IsBookOpen())
        CloseKeramatBook();
    preparation_.Stop();
    if (motion_)
        motion_->ResetMotion();
    // Asked before the window is deactivated, so the hiding effect is left out when there was
    // nothing to hide.
    if (IsOpen())
        SpeechBubbleSfx::HideUI(window.get());
    if (window)
        window->SetActive(false);
    // Without this check, closing a bag that never opened would release a lock held by something
    // else, such as the charm's card.
    if (!ownsControls_)
        return;
    ownsControls_ = false;
    LockControls(false);
    // Plain: what was eaten stays eaten whatever the disk says; the HUD tells a failed save.
    if (session_)
        session_->Run(LifeAction::Plain());
}

void InventoryUI::OnDisable() {
    // The card, the book and the bag can each hold the controls, so each is closed in turn; a
    // component disabled with one still open would leave the player locked.
    HideBatuBacanReward();
    if (IsBookOpen())
        CloseKeramatBook();
    if (IsOpen() || ownsControls_)
        Close();
}

void InventoryUI::OpenCooking() {
    Open();
    // Open may refuse, for instance for a dead player, and then there is no list to select from.
    if (!IsOpen())
        return;
    if (const InventoryEntry* raw = browser_.FirstToPrepare()) {
        Select(raw->Id);
        return;
    }
    SetText(notice.get(), NothingToPrepare);
}

// ---- the list

void InventoryUI::Refresh() {
    const RentalGameState* state = State();
    if (!state || !window)
        return;
    // The entries must be rebuilt before anything below, because the height, the rows and the
    // detail card are all taken from browser_.
    browser_.Refresh(*state, search ? std::string_view(search->text()) : std::string_view());
    const float height = ViewportHeight();
    // Never lower than the view, which keeps the scroll limit at zero or above. With rows 100 high
    // and a view of 458, three rows give 308, raised to 458 with no scrolling; ten give 1008 and a
    // limit of 550.
    const float total =
        std::max(height, static_cast<float>(browser_.VisibleCount()) * RowHeight + 8.0f);
    content->SetSizeDelta({0, total});
    const Vec2 at = content->anchoredPosition();
    // A search can shorten the list while it is scrolled far down; without the clamp the view
    // would be left past the last row.
    content->SetAnchoredPosition({at.x, std::clamp(at.y, 0.0f, total - height)});
    empty->SetActive(browser_.VisibleCount() == 0);
    // Forced, because the items may have changed although the offset did not.
    RenderRows(true);
    FillTexts();
    PaintTabs();
    FillDetail();
}

void InventoryUI::Select(const std::string& id) {
    if (!IsOpen())
        return;
    browser_.Select(id);
    Refresh();
    const int k = browser_.VisibleIndexOf(id);
    // The search or the current tab may hide the selected item; it stays selected, but there is no
    // row to scroll to.
    if (k < 0)
        return;
    // Brings the row near the middle of the view. With rows 100 high and a view of 458, row 5 asks
    // for 500 - 229 = 271 plus RowTop, and ScrollTo clamps what lies beyond either end.
    ScrollTo(RowHeight * static_cast<float>(k) + RowTop - ViewportHeight() / 2.0f);
}

void InventoryUI::SetFilter(int index) {
    if (!IsOpen())
        return;
    browser_.SetFilter(index);
    // A new tab starts with an empty search, so that it shows everything that belongs to it.
    search->SetTextWithoutNotify("");
    Refresh();
    // The momentum of an earlier swipe would otherwise carry the list away from the top again.
    list->StopMovement();
    ScrollTo(0.0f);
}

// Falls back to the height the view was built with when there is no view to measure.
float InventoryUI::ViewportHeight() const {
    return viewport ? viewport->rect().height : kViewportHeight;
}

// The limit comes from the content's height, so after the entries change Refresh has to set that
// height before this is called.
void InventoryUI::ScrollTo(float offset) {
    const float height = ViewportHeight();
    const float limit = std::max(0.0f, content->sizeDelta().y - height);
    const Vec2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, std::clamp(offset, 0.0f, limit)});
    RenderRows(true);
}

void InventoryUI::RenderRows(bool force) {
    const float offset = content->anchoredPosition().y;
    // renderedAt_ moves only when this test passes, so very slow scrolling adds up until it
    // reaches the threshold and is not lost.
    if (!force && std::fabs(offset - renderedAt_) < kRenderEpsilon)
        return;
    renderedAt_ = offset;
    // Starts one row above the first visible one, but not below zero: with rows 100 high, offset
    // 250 gives 2 - 1 = 1, and offset 50 gives 0 - 1, raised to 0.
    const int firstRow = std::max(0, static_cast<int>(std::floor(offset / RowHeight)) - 1);
    const auto first = static_cast<std::size_t>(firstRow);
    // While the same rows stay in range, the content carries them along as it moves, so there is
    // nothing to refill.
    if (!force && first == renderedFirst_)
        return;
    renderedFirst_ = first;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t k = first + i;
        Row& row = rows[i];
        // Pool rows past the end of the list are hidden, so a shorter list leaves no old items
        // behind.
        if (k >= browser_.VisibleCount()) {
            FillRow(row, nullptr);
            continue;
        }
        auto* rect = row.Root->GetComponent<RectTransform>();
        rect->SetAnchoredPosition({10, -RowHeight * static_cast<float>(k)});
        FillRow(row, &browser_.Visible(k));
    }
}

void InventoryUI::ShowIcon(const InventoryEntry* entry, KelontongProductIcon* product,
                           ScrapItemIcon* scrap, engine::Image* picture) {
    using Kind = InventoryBrowser::Icon::Kind;
    // The three widgets are alternatives for one place: each is switched on for its own kind and
    // off for the others. Any of them may be null, and a null entry is given a default Icon.
    const InventoryBrowser::Icon icon =
        entry ? InventoryBrowser::IconOf(*entry) : InventoryBrowser::Icon{};
    if (product != nullptr) {
        product->gameObject().SetActive(icon.kind == Kind::Product);
        product->SetProduct(icon.kind == Kind::Product ? icon.index : -1);
    }
    if (scrap != nullptr) {
        scrap->gameObject().SetActive(icon.kind == Kind::Scrap);
        if (icon.kind == Kind::Scrap)
            scrap->SetProduct(icon.index);
    }
    if (picture != nullptr) {
        const bool own = icon.kind == Kind::Book || icon.kind == Kind::Charm;
        picture->gameObject().SetActive(own);
        if (own) {
            picture->sprite = PictureFor(icon.kind);
            // If the picture could not be loaded, the image is made transparent, so no blank white
            // box appears in its place.
            picture->color = picture->sprite ? Color::White() : Color::Clear();
        }
    }
}

void InventoryUI::FillRow(Row& row, const InventoryEntry* entry) {
    row.Root->SetActive(entry != nullptr);
    if (entry == nullptr) {
        // An unused row forgets its item, so that a later search by Id cannot match what it showed
        // before.
        row.Id.clear();
        return;
    }
    if (row.Id != entry->Id)
        row.Id = entry->Id;
    ShowIcon(entry, row.ProductIcon.get(), row.ScrapIcon.get(), row.Picture.get());
    const bool withIcon =
        InventoryBrowser::IconOf(*entry).kind != InventoryBrowser::Icon::Kind::None;
    // The icon covers 16 to 84 from the row's left edge, so the text begins at 110 beside it, or
    // at 20 without one. Both widths end at 780: 110 + 670 and 20 + 760.
    const float x = withIcon ? 110.0f : 20.0f;
    const float width = withIcon ? 670.0f : 760.0f;
    for (engine::Text* label : {row.Name.get(), row.Quantity.get()}) {
        auto* rect = label->rectTransform();
        const Vec2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({x, at.y});
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
    SetText(row.Name.get(), InventoryBrowser::RowName(entry->Name));
    SetText(row.Quantity.get(), entry->QuantityText);
    row.Back->color = entry->Id == browser_.Selected() ? SelectedRow : Card;
}

// Needs a life: Refresh has returned already if there is none.
void InventoryUI::FillTexts() {
    const RentalGameState& state = *State();
    SetText(wallet.get(), "UANGMU " + LifeGameSession::Rupiah(state.money));
    SetText(
        carryWeight.get(),
        "Bawaan: " + InventoryWeight::Format(CarriedWeight::TotalMilligrams(state)) + " / 25 kg");
    // The 25 kg above is fixed text, while the drain comes from InventoryWeight, so the two have
    // to be kept in step. Without a drain the label is emptied, which removes an earlier warning.
    const double drain = InventoryWeight::PenaltyPerSecond(CarriedWeight::Kilograms(state));
    SetText(carryPenalty.get(),
            drain > 0.0 ? "Beban berlebih: \u2212" + engine::FormatNumber(drain, "0.###") +
                              "/detik nyata \u2022 Energi, Nutrisi, Dehidrasi, Stamina"
                        : std::string());
}

void InventoryUI::PaintTabs() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // A tab's place in the vector is its filter number, so the tabs must stay in the order in
        // which Builder added them.
        const bool current = static_cast<int>(i) == browser_.Filter();
        if (auto* image = tabs[i]->GetComponent<engine::Image>())
            image->color = current ? Gold : Card;
        if (engine::Text* label = LabelOf(tabs[i].get()))
            label->color = current ? Ink : Paper;
    }
}

void InventoryUI::FillDetail() {
    // The detail card, its button included, comes from this one description. The notice is not
    // touched here, so the result of the last action stays readable through a Refresh.
    const InventoryBrowser::Detail detail = browser_.Describe(*State(), ActionContext());
    SetText(itemName.get(), detail.name);
    SetText(category.get(), detail.category);
    SetText(quantity.get(), detail.quantity);
    SetText(description.get(), detail.description);
    SetText(status.get(), detail.status);
    SetText(actionCaption.get(), detail.caption);
    actionButton->SetInteractable(detail.enabled);
    ShowIcon(browser_.SelectedEntry(), detailProductIcon.get(), detailScrapIcon.get(),
             detailPicture.get());
}

// Finds only items that have a pooled row at the moment; one scrolled out of range gives null,
// although the bag holds it.
engine::Button* InventoryUI::ItemButton(const std::string& id) const {
    for (const Row& row : rows) {
        if (row.Id == id && row.Root->activeSelf())
            return row.Button.get();
    }
    return nullptr;
}

// ---- the actions

void InventoryUI::UseSelected() {
    RentalGameState* state = State();
    if (!IsOpen() || IsBookOpen() || !state || state->vitals.IsDead() || preparation_.Running())
        return;
    const InventoryEntry* selected = browser_.SelectedEntry();
    if (selected == nullptr)
        return;
    // A copy, because the actions below change the life and refresh the browser's entries, while
    // Consume still needs the name after that.
    const InventoryEntry row = *selected;
    // Described again rather than trusting the button: the life may have changed since the last
    // Refresh, for instance when an effect ran out.
    const InventoryBrowser::Detail detail = browser_.Describe(*state, ActionContext());
    if (!detail.enabled)
        return;
    using A = InventoryBrowser::Action;
    switch (detail.action) {
        case A::UseCharm:
            UseCharm();
            break;
        case A::ReadBook:
            Book().ShowPage(false);
            break;
        case A::Prepare:
            StartPreparation(row, detail);
            break;
        case A::Consume:
            Consume(row, detail);
            break;
        case A::ChooseBrand:
            ChooseBrand(row);
            break;
        case A::ContinueSmoking:
            // The bag closes first, which gives the controls back before the smoking is shown.
            Close();
            if (smoking_)
                smoking_->SetActive(true);
            break;
        case A::None:
            break;
    }
}

void InventoryUI::UseCharm() {
    // The rolled-back form of Run is used here, unlike for eating; the notice therefore follows
    // the session's result and not merely whether the charm could be used.
    const LifeActionResult result =
        session_->Run(LifeAction::RollBack([](RentalGameState& s) { return s.TryUseBatuBacan({}); },
                                           "Batu Bacan belum bisa digunakan."));
    Refresh();
    SetText(notice.get(), result.Done() ? "Batu Bacan aktif selama 24 jam waktu game."
                                        : "Batu Bacan belum bisa digunakan.");
}

void InventoryUI::Consume(const InventoryEntry& row, const InventoryBrowser::Detail& detail) {
    const GroceryProduct* product = GroceryConsumption::Find(row.Id);
    if (product == nullptr)
        return;
    // Set inside the change and read after it, so the sound and the notice depend on the item
    // really having been consumed and not on how the saving went.
    bool eaten = false;
    session_->Run(LifeAction::Plain([&](RentalGameState& s) {
        eaten = GroceryConsumption::Consume(s, row.Id);
        return eaten;
    }));
    if (!eaten)
        return;
    GameplaySfx::Play(detail.drink ? "Drink" : "Eat", 1.0f, 0.5f);
    Refresh();
    SetText(notice.get(), row.Name + " " + (detail.drink ? "diminum" : "dimakan") + ". " +
                              GroceryConsumption::Effects(row.Id, *product) + " (maks. 100).");
}

// An empty answer means that work may go on. Distance is checked before the stove itself, the
// caller supplies the words for being too far, and without a room no stove is asked for at all.
std::string InventoryUI::StoveRefusal(const char* tooFar) const {
    if (!room_)
        return {};
    if (!room_->CanCook())
        return tooFar;
    if (const auto refusal = State()->kitchen.CheckStove())
        return *refusal;
    return {};
}

void InventoryUI::StartPreparation(const InventoryEntry& row,
                                   const InventoryBrowser::Detail& detail) {
    if (const std::string refusal =
            StoveRefusal("Dekati kompor untuk menyiapkan makanan atau minuman.");
        !refusal.empty()) {
        SetText(notice.get(), refusal);
        return;
    }
    KitchenPanel* kitchen = room_ ? room_->Kitchen() : nullptr;
    // A room without a kitchen panel skips the lighting. If lighting fails, nothing has begun, so
    // the preparation stays stopped and the notice is left as it was.
    if (room_ && kitchen != nullptr && !kitchen->IgniteStove()) {
        Refresh();
        return;
    }
    GameplaySfx::Play("Prepare", 1.0f, 0.5f);
    // Begun before Refresh, so that ActionContext already reports a running preparation when the
    // button is described.
    preparation_.Begin(row.Id, row.Name, detail.preparation, detail.drink);
    Refresh();
    SetText(notice.get(), preparation_.Progress());
}

void InventoryUI::RunPreparation() {
    const RentalGameState* state = State();
    const bool alive = state != nullptr && !state->vitals.IsDead();
    if (!preparation_.Running())
        return;
    // Closing the bag or dying abandons the work; the food is changed only by Finish below, so
    // nothing has been used up yet.
    if (!IsOpen() || !alive) {
        preparation_.Stop();
        return;
    }
    if (!preparation_.Advance(engine::Time::deltaTime())) {
        SetText(notice.get(), preparation_.Progress());
        return;
    }
    // The stove is checked again once the time is up, since what held at the start need not hold
    // now.
    std::string message = StoveRefusal("Dekati kompor untuk melanjutkan.");
    std::string ready;
    if (message.empty()) {
        const bool drink = preparation_.Drink();
        const bool inRoom = static_cast<bool>(room_);
        session_->Run(LifeAction::Plain([&](RentalGameState& s) {
            if (!preparation_.Finish(s, ready))
                return false;
            // The stove's use is recorded only after Finish has succeeded and only in a room, so a
            // failed preparation costs no fuel or wear there.
            if (inRoom)
                s.kitchen.UseStove(drink);
            return true;
        }));
        if (ready.empty())
            message = "Persiapan gagal. Periksa ruang inventori.";
    }
    // Stopped on success and failure alike, and before the refresh, or the detail card would still
    // describe a running preparation.
    preparation_.Stop();
    if (ready.empty()) {
        Refresh();
        SetText(notice.get(), message);
        return;
    }
    // An old search could keep the finished item out of the list, and then Select would have no
    // row to scroll to.
    search->SetTextWithoutNotify("");
    Select(ready);
    SetText(notice.get(), preparation_.ReadyNotice());
}

void InventoryUI::ChooseBrand(const InventoryEntry& row) {
    session_->Run(
        LifeAction::Plain([&](RentalGameState& s) { return s.cigarettes.Select(row.Product); }));
    // With a cigarette already lit, only the choice of brand changes and the bag stays open.
    // Otherwise the bag closes and the smoking starts at once.
    if (State()->cigarettes.HasLit()) {
        Refresh();
        SetText(notice.get(), BrandChosenNotice);
        return;
    }
    Close();
    if (smoking_)
        smoking_->SetActive(true);
}

// ---- the sacred book

bool InventoryUI::IsBookOpen() const {
    return book_ && book_->IsOpen();
}

// Made on first use, so the window must exist by then. The panel gets the window's parent and not
// the window, because a find on the road shows the book while the bag is hidden.
KeramatBookPanel& InventoryUI::Book() {
    if (!book_) {
        auto* parent = window->GetComponent<engine::RectTransform>()->parentRect();
        book_ = std::make_unique<KeramatBookPanel>(
            *parent, [this] { SaveKeramatBook(); }, [this] { book_->ShowPage(true); },
            [this] { CloseKeramatBook(); });
    }
    return *book_;
}

void InventoryUI::OpenKeramatDiscovery() {
    if (!session_ || !player_)
        Start();
    const RentalGameState* state = State();
    // The find is passed over silently when something else is on the screen, the player is locked
    // or the book is owned already. The window is checked because Book reads its parent.
    if (IsOpen() || IsBookOpen() || IsRewardShown() || state == nullptr || !player_ ||
        state->vitals.IsDead() || PlayerLocked() || KeramatBook::IsOwned(*state) || !window)
        return;
    // Tells this showing from reading the book inside the bag: only here does the book hold the
    // controls itself, and only here can it be saved.
    bookFromRoad_ = true;
    LockControls(true);
    Book().ShowDiscovery();
}

void InventoryUI::SaveKeramatBook() {
    const RentalGameState* state = State();
    // The ownership check keeps a second press from adding another copy.
    if (!bookFromRoad_ || state == nullptr || KeramatBook::IsOwned(*state))
        return;
    // Kept only once it is on the disk: a failed save takes the book out of the bag again.
    const LifeActionResult kept = session_->Run(LifeAction::RollBack(
        [](RentalGameState& s) {
            return s.inventory.Add(KeramatBook::ItemId, KeramatBook::ItemName,
                                   KeramatBook::ItemCategory, 1,
                                   std::string_view(KeramatBook::ItemDescription));
        },
        KeramatBookPanel::SaveError));
    if (kept.Done()) {
        CloseKeramatBook();
        return;
    }
    // The panel stays open with the controls still locked, so the player can try again or close
    // it.
    Book().ShowSaveError();
}

void InventoryUI::CloseKeramatBook() {
    if (book_)
        book_->Hide();
    // For a book read from the bag the controls stay locked, because they belong to the bag and
    // are released by its Close. Clearing the flag also makes a second call harmless.
    if (!bookFromRoad_)
        return;
    bookFromRoad_ = false;
    LockControls(false);
}

// ---- the charm's card

void InventoryUI::ShowBatuBacanReward() {
    if (!rewardCard)
        return;
    // The bag window and this card share a parent, so the card is put last among its children each
    // time, and it always starts with the picture.
    rewardCard->transform().SetAsLastSibling();
    rewardText->SetActive(false);
    rewardPicture->SetActive(true);
    SetText(rewardHelpCaption.get(), "?");
    // Showing the card again while it is up must not take the lock a second time; the flag pairs
    // one lock with one release.
    if (!rewardOwnsControls_) {
        LockControls(true);
        rewardOwnsControls_ = true;
    }
    SpeechBubbleSfx::ShowUI(rewardCard.get());
}

void InventoryUI::HideBatuBacanReward() {
    // OnDisable calls this without asking whether the card is up, so a hidden card has to return
    // before the sound and the release.
    if (!rewardCard || !rewardCard->activeSelf())
        return;
    SpeechBubbleSfx::HideUI(rewardCard.get());
    rewardCard->SetActive(false);
    if (rewardOwnsControls_) {
        rewardOwnsControls_ = false;
        LockControls(false);
    }
}

void InventoryUI::ToggleRewardDetails() {
    if (!rewardText)
        return;
    // The help button's own caption follows the state: an arrow leads back from the text, a
    // question mark leads to it.
    const bool show = !rewardText->activeSelf();
    rewardText->SetActive(show);
    rewardPicture->SetActive(!show);
    SetText(rewardHelpCaption.get(), show ? "\u2190" : "?");
}

// ---- each frame

void InventoryUI::HandleKeys() {
    const engine::Input& input = engine::Input::Main();
    const RentalGameState* state = State();
    const bool dead = state != nullptr && state->vitals.IsDead();
    // The checks run from the topmost layer down, and each returns, so the key for the bag does
    // nothing under the card or the book. Death closes whichever is showing.
    if (IsRewardShown()) {
        if (dead)
            HideBatuBacanReward();
        return;
    }
    if (IsBookOpen()) {
        if (dead) {
            CloseKeramatBook();
            // The book may have been opened from the bag or on the road; Close does the rest in
            // the first case and leaves the controls alone in the second.
            Close();
        }
        return;
    }
    if (!IsOpen()) {
        if (input.GetKeyDown(engine::Key::I))
            Open();
        return;
    }
    const bool typing = search && search->isFocused();
    if (dead || (!typing && input.GetKeyDown(engine::Key::I)))
        Close();
}

void InventoryUI::Update() {
    // Keys come first: a bag closed in this frame has stopped its preparation before the next call
    // could finish it.
    HandleKeys();
    RunPreparation();
}

void InventoryUI::LateUpdate() {
    // Runs after the frame's updates, so the pool follows the offset the scrolling has reached;
    // unforced, it costs little while the list stands still.
    if (IsOpen())
        RenderRows(false);
}

}  // namespace kv

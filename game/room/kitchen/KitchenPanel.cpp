// The kitchen panel's frame, the pantry card and the way in and out; the cooking game and the
// cylinder with its stove live in KitchenPanelCooking.cpp and KitchenPanelStove.cpp.

#include "game/room/kitchen/KitchenPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/room/kitchen/KitchenKit.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/kelontong/KelontongProductIcon.h"

namespace kv {
namespace {

using engine::RectTransform;

// "N0" in id-ID: thousands grouped with dots.
std::string Grouped(std::int64_t n) {
    // The sign is taken off first so that it does not count as a digit when grouping.
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right so earlier positions stay valid: 1234567 gets a dot at 4, then at 1,
    // and becomes 1.234.567. Three digits or fewer start at 0 or below and get none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ".");
    return (n < 0 ? "-" : "") + digits;
}

}  // namespace

// The kiosk's shop index of each kitchen ingredient (for its icon).
static std::array<std::int32_t, KontrakanKitchen::IngredientCount> IngredientShopIndices() {
    // -1 stays for an ingredient that no shop entry matches.
    std::array<std::int32_t, KontrakanKitchen::IngredientCount> found{-1, -1, -1, -1, -1};
    for (std::int32_t i = KelontongCatalog::SilverPaintIndex() + 1;
         i < KelontongCatalog::ShopCount(); ++i) {
        const GroceryProduct* product = KelontongGroceries::AtShopIndex(i);
        const std::int32_t k = product ? KontrakanKitchen::IngredientIndex(product->Id()) : -1;
        // If two entries sold the same ingredient, the later index would win.
        if (k >= 0)
            found[static_cast<std::size_t>(k)] = i;
    }
    return found;
}

LifeGameSession* KitchenPanel::Session() const {
    const KontrakanInterior* room = room_.get();
    // Null when the room is gone or has no session, so callers test the result before using it.
    return room != nullptr ? room->session.get() : nullptr;
}

bool KitchenPanel::CanCook() const {
    const KontrakanInterior* room = room_.get();
    return room != nullptr && room->CanCook();
}

bool KitchenPanel::Alive() const {
    const LifeGameSession* life = Session();
    // No session counts as not alive, which blocks the actions that ask.
    return life != nullptr && life->State().vitals.hp > 0.0;
}

void KitchenPanel::LockPlayer(bool locked) {
    if (KontrakanInterior* room = room_.get(); room && room->player)
        room->player->SetInteractionLocked(locked);
}

void KitchenPanel::SaveQuietly() {
    if (LifeGameSession* life = Session()) {
        life->Run(LifeAction::Plain());
    }
}

// ---- building

void KitchenPanel::Build(KontrakanInterior& room, RectTransform& canvas,
                         RectTransform* actionButton) {
    room_ = &room;
    // Has to come before the first KitchenKit, which takes its own copy of the sprite pointer when
    // it is constructed.
    corners_ = PhoneScreen::CreateRoundedSprite(cornersTexture_);
    const KitchenKit kit(corners_);

    if (actionButton != nullptr) {
        // Floats over the action button while the stove is the station in reach.
        RectTransform& parent = *actionButton->parentRect();
        const engine::Vec2 size = actionButton->sizeDelta();
        RectTransform& rect =
            PhoneScreen::Centered(PantryButtonName, parent, {}, {std::max(size.x, 220.0f), size.y});
        rect.SetParent(actionButton, false);
        // Anchored at the action button's top centre and pivoted at its own bottom centre, it sits
        // 8 units above that button whatever the height of either.
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetAnchoredPosition({0, 8});
        PhoneScreen::MakeButton(rect, corners_, Gold, [this] { OpenKitchen(false); });
        PhoneScreen::Label("Label", rect, PantryButtonName, 26, Ink, 5, 0,
                           std::max(size.x, 220.0f) - 10, size.y, engine::TextAnchor::MiddleCenter,
                           true);
        pantryButton_ = &rect.gameObject();
        rect.gameObject().SetActive(false);
    }

    RectTransform& panel = PhoneScreen::Stretch(PanelName, canvas);
    auto& dim = panel.gameObject().AddComponent<engine::Image>();
    dim.color = {0, 0, 0, 0.65f};
    // The dimmed layer takes the clicks, so they do not reach what lies behind the open panel.
    dim.raycastTarget = true;
    panel_ = &panel.gameObject();
    RectTransform& card = PhoneScreen::Centered("Panel", panel, {}, {1080, 656});
    auto& back = card.gameObject().AddComponent<engine::Image>();
    back.color = Ink;
    back.sprite = corners_;
    back.type = engine::ImageType::Sliced;
    back.raycastTarget = true;

    RectTransform& pantry = PhoneScreen::Stretch("Isi inventori", card);
    pantry_ = &pantry.gameObject();
    BuildPantry(pantry);
    BuildCooking(card);
    BuildRegulator(card);

    // A child of the canvas and not of the panel, so the flash can still be seen after the panel
    // is hidden.
    RectTransform& flash = PhoneScreen::Stretch("Ledakan kompor", canvas);
    blast_ = &flash.gameObject().AddComponent<engine::Image>();
    blast_->color = {1.0f, 143 / 255.0f, 46 / 255.0f, 1.0f};
    blast_->raycastTarget = false;
    flash.gameObject().SetActive(false);

    FullScreenModalBlocker::Cover(&dim);
    panel.gameObject().SetActive(false);
}

void KitchenPanel::BuildPantry(RectTransform& card) {
    const KitchenKit kit(corners_);
    kit.Label(card, "Inventori Kontrakan", 33, 14, 910, 67, 45);
    kit.Button(card, "Tutup", "×", 983, 20, 64, 56, CardColor, [this] { CloseKitchen(); });
    kit.Card("Garis judul", card, 33, 88, 1014, 3, Gold, false);

    RectTransform& stock = *kit.Card("Bahan", card, 33, 108, 1014, 378, CardColor).rectTransform();
    kit.Label(stock, "Bahan makanan mentah", 16, 8, 700, 40, 30);
    kit.Card("Garis bagian", stock, 16, 52, 982, 2, Gold, false);
    const auto icons = IngredientShopIndices();
    // Rows are 51 high at a step of 60, which leaves gaps of 9: row 2 starts at 61 + 120 = 181 and
    // ends at 232.
    for (std::size_t i = 0; i < stock_.size(); ++i) {
        RectTransform& row = *kit.Card("Bahan " + std::to_string(i), stock, 14,
                                       61 + 60.0f * static_cast<float>(i), 986, 51, Row)
                                  .rectTransform();
        KelontongProductIcon::Attach(row, icons[i], {-462, 0}, {40, 42});
        kit.Label(row, KontrakanKitchen::Ingredients()[i], 64, 0, 500, 51, 26);
        // Left empty here; RefreshKitchen() writes the amounts, so it must run before the pantry
        // is seen.
        stock_[i] = &kit.Label(row, "", 560, 0, 410, 51, 27, engine::TextAnchor::MiddleRight);
        stock_[i]->gameObject().SetName("Stok");
    }

    RectTransform& gas = *kit.Card("Gas", card, 33, 503, 1014, 87, CardColor).rectTransform();
    BuildGasRow(gas);
    storeButton_ = &kit.Button(card, "Simpan Belanjaan", "Simpan Belanjaan", 769, 598, 278, 48,
                               Gold, [this] { StoreGroceries(); });
    // Set last, after the stock rows, the gas row and the store button. RefreshKitchen() relies on
    // this when it tests message_ alone.
    message_ = &PhoneScreen::Label("Pesan", card, "", 23, Gold, 33, 600, 720, 42,
                                   engine::TextAnchor::MiddleLeft, false);
}

void KitchenPanel::BuildGasRow(RectTransform& gas) {
    const KitchenKit kit(corners_);
    kit.Card("Pegangan tabung", gas, 35, 11, 30, 21, Mint);
    kit.Card("Lubang pegangan", gas, 42, 15, 16, 10, CardColor);
    kit.Card("Badan tabung", gas, 26, 26, 48, 47, Mint);
    kit.Card("Kaki tabung", gas, 33, 68, 34, 8, Mint);
    kit.Label(gas, "Gas 3 kg", 96, 7, 170, 72, 31);
    RectTransform& gauge = *kit.Card("Jalur gas", gas, 259, 30, 380, 28, Row).rectTransform();
    // The full width of 380 is used again in RefreshKitchen() to scale the fill, so the two
    // numbers must change together.
    gasFill_ = kit.Card("Isi gas", gauge, 0, 0, 380, 28, Mint).rectTransform();
    gasPercent_ = &kit.Label(gas, "", 645, 7, 120, 72, 31, engine::TextAnchor::MiddleRight);
    gasPercent_->gameObject().SetName("Persentase gas");
    engine::Button& cylinder = kit.Button(gas, "Tabung", "Ambil Tabung", 782, 15, 212, 56, Row,
                                          [this] { MoveCylinder(); });
    // Kept because the same button switches between taking the cylinder and fitting it, and its
    // text has to follow.
    cylinderCaption_ = &KitchenKit::Caption(cylinder);
}

// ---- the pantry

void KitchenPanel::OpenKitchen(bool cooking) {
    KontrakanInterior* room = room_.get();
    // All conditions are checked before anything changes, so a refused opening leaves the player
    // free to move.
    if (room == nullptr || !room->CanInteract() || !CanCook() ||
        room->Chosen() != KontrakanInterior::Station::Stove || !panel_)
        return;
    // Locked for as long as the panel is open; CloseKitchen() is the counterpart that unlocks, so
    // hiding the panel by other means would leave the player stuck.
    LockPlayer(true);
    panel_->transform().SetAsLastSibling();
    panel_->SetActive(true);
    openedAt_ = engine::Time::unscaledTime();
    if (cooking)
        OpenRecipe();
    else
        RefreshKitchen({});
}

void KitchenPanel::CloseKitchen() {
    // The recipe, the regulator game and its warning are shut down before the panel is hidden, so
    // none of them is still open at the next visit.
    CloseRecipe();
    CancelRegulatorGame();
    HideRegulatorWarning();
    if (panel_)
        panel_->SetActive(false);
    LockPlayer(false);
}

bool KitchenPanel::IsShown() const {
    return panel_ && panel_->activeSelf();
}

void KitchenPanel::ShowPantryButton(bool shown) {
    if (pantryButton_ && pantryButton_->activeSelf() != shown)
        pantryButton_->SetActive(shown);
}

void KitchenPanel::RefreshKitchen(const std::string& message) {
    const LifeGameSession* life = Session();
    if (life == nullptr || !message_)
        return;
    const KontrakanKitchen& k = life->State().kitchen;
    for (std::size_t i = 0; i < stock_.size(); ++i)
        stock_[i]->text = Grouped(k.ingredients[i]) + " " + KontrakanKitchen::Units()[i];
    const bool gauge = !k.cylinderCarried && k.gasPercent > 0;
    // The bar is hidden while the cylinder is carried or empty, even though its width is still
    // updated below.
    gasFill_->gameObject().SetActive(gauge);
    // The width is clamped to the track, while the text shows the number as stored: 45 percent
    // gives 380 * 45 / 100 = 171.
    gasFill_->SetSizeDelta(
        {380.0f * static_cast<float>(std::clamp(k.gasPercent, 0, 100)) / 100.0f, 28});
    gasPercent_->text = k.cylinderCarried ? "Dibawa" : std::to_string(k.gasPercent) + "%";
    cylinderCaption_->text = k.cylinderCarried ? "Pasang Tabung" : "Ambil Tabung";
    storeButton_->SetInteractable(KontrakanKitchen::HasGroceries(life->State().inventory));
    // The empty-gas hint fills in when the caller has nothing to say; a message passed in takes
    // its place.
    message_->text = message.empty() && k.gasPercent <= 0
                         ? "Gas habis. Tukar tabung di toko kelontong."
                         : message;
}

void KitchenPanel::StoreGroceries() {
    LifeGameSession* life = Session();
    if (life == nullptr || !CanCook() || !Alive() ||
        !KontrakanKitchen::HasGroceries(life->State().inventory))
        return;
    RentalGameState& s = life->State();
    // A false result is reported as a full kitchen and returns before the save. On success the
    // save comes before the refresh, which then reads the new stock.
    if (!s.kitchen.StoreGroceries(s.inventory)) {
        RefreshKitchen("Stok dapur sudah penuh.");
        return;
    }
    SaveQuietly();
    RefreshKitchen("Belanjaan disimpan di dapur.");
}

std::string KitchenPanel::Message() const {
    return message_ ? message_->text : std::string();
}

// ---- the frame

void KitchenPanel::ShowPantryContent() {
    // Each part may still be null before it is built, and a missing one does not cover the pantry.
    const bool covered = (game_ && game_->activeSelf()) ||
                         (regulatorGame_ && regulatorGame_->activeSelf()) ||
                         (warning_ && warning_->activeSelf());
    // Equal values mean the pantry is in the wrong state: active while covered, or inactive while
    // uncovered. Otherwise nothing is set, which spares a needless switch every frame.
    if (pantry_ && pantry_->activeSelf() == covered)
        pantry_->SetActive(!covered);
}

void KitchenPanel::Update() {
    const float now = engine::Time::unscaledTime();
    // The blast and the fire run before the IsShown() test, so they carry on while the panel is
    // closed; the pour, the turn and the flame need it open.
    AnimateBlast(now);
    AnimateFire(now);
    if (!IsShown())
        return;
    ShowPantryContent();
    AnimatePour(now);
    AnimateTurn(now);
    if (CookingShown())
        AnimateFlame(now);
}

void KitchenPanel::OnDestroy() {
    // The corner sprite is let go before the texture it was made from, and the flame pair follows
    // the same order.
    corners_.reset();
    cornersTexture_.reset();
    flameSprite_.reset();
    flameTexture_.reset();
}

}  // namespace kv

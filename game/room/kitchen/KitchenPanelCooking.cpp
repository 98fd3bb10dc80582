// The cooking game of the kitchen panel: three slots, the pot on the stove with its water gauge
// and bubbles, the boil clock and the result popup.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/room/kitchen/KitchenKit.h"
#include "game/room/kitchen/KitchenPanel.h"
#include "game/room/kitchen/StoveFlameTexture.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/kelontong/GroceryConsumption.h"
#include "game/shops/kelontong/KelontongProductIcon.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;

// Channels are given as 0 to 255 and stored as 0 to 1, so 51 becomes 0.2; alpha defaults to
// opaque.
constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

constexpr Color kControl = Rgb(48, 91, 68);
constexpr Color kWater = Rgb(44, 149, 204);
// Distance between neighbouring ingredient slots: a 169 wide button plus a gap of 7. The slot
// layout and the start of the falling squares both use it, so the two stay in line.
constexpr float kSlotStep = 176;
// Shared by the water container, the water surface and the bubble layer, which must keep the same
// width.
constexpr float kPotWidth = 208;

// Eases a share of time so that motion starts and stops gently. Input outside 0 to 1 is clamped,
// so a late frame cannot overshoot; 0.25 gives 0.0625 * 2.5, about 0.156, while 0.5 stays 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Finds the picture for an ingredient by scanning the shop entries after the silver paint and
// returning the first product that maps to it. Entries without a grocery product are skipped.
std::int32_t IngredientShopIndex(std::int32_t ingredient) {
    for (std::int32_t i = KelontongCatalog::SilverPaintIndex() + 1;
         i < KelontongCatalog::ShopCount(); ++i) {
        const GroceryProduct* product = KelontongGroceries::AtShopIndex(i);
        if (product && KontrakanKitchen::IngredientIndex(product->Id()) == ingredient)
            return i;
    }
    // The same value stands for an empty slot in RefreshRecipeSlots, so an ingredient with no
    // match gets the same icon setting as no ingredient.
    return -1;
}

// Pins a rect to its parent's bottom left corner. With both anchors on one point the size delta is
// the real size, so changing it alone makes water grow upwards and bars grow to the right.
RectTransform& BottomLeft(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// The cooking clock in game seconds, not frame time. Without a session it reads 0, so callers may
// pass null.
double Now(const LifeGameSession* life) {
    return life != nullptr ? life->State().gameSeconds : 0;
}

}  // namespace

// ---- building

void KitchenPanel::BuildCooking(RectTransform& card) {
    const KitchenKit kit(corners_);
    engine::Image& back = kit.Card("Mini-game masak", card, 0, 0, 1080, 656, Ink);
    // The game covers the pantry, so its background has to catch clicks that would otherwise reach
    // the controls underneath.
    back.raycastTarget = true;
    RectTransform& game = *back.rectTransform();
    game_ = &game.gameObject();
    kit.Label(game, "Masak", 34, 18, 760, 62, 43);
    kit.Button(game, "Kembali resep", "Kembali", 829, 20, 216, 58, Row, [this] { CloseKitchen(); });
    kit.Label(game, "Pilih bahan dari stok dapur.", 34, 92, 730, 46, 23);
    engine::Button& eat = kit.Button(game, "Santap resep", "Makan terakhir", 743, 92, 180, 42, Row,
                                     [this] { ConsumeRecipe(); });
    eatButton_ = &eat;
    eatCaption_ = &KitchenKit::Caption(eat);
    eatCaption_->fontSize = 22;
    // Hidden until MakeRecipe has produced something to eat or drink.
    eat.gameObject().SetActive(false);
    engine::Button& bag =
        kit.Button(game, "Masak dari tas", "Dari tas", 932, 92, 113, 42, Row, [this] {
            // The callback is copied before the kitchen closes, so the call afterwards does not
            // depend on what closing does to the panel's member. The kitchen closes first, so that
            // the bag does not open beneath it.
            std::function<void()> open = openBagCooking;
            CloseKitchen();
            if (open)
                open();
        });
    KitchenKit::Caption(bag).fontSize = 20;
    bagButton_ = &bag;
    bag.gameObject().SetActive(false);

    RectTransform& ingredients =
        *kit.Card("Bahan resep", game, 34, 144, 552, 466, CardColor).rectTransform();
    kit.Label(ingredients, "Bahan", 14, 6, 300, 40, 28);
    for (std::size_t i = 0; i < slotLabels_.size(); ++i) {
        const float x = 14 + kSlotStep * static_cast<float>(i);
        // Each button captures its own copy of the index; capturing the loop variable by reference
        // would leave it dangling once the loop ends.
        const int slot = static_cast<int>(i);
        engine::Button& button =
            kit.Button(ingredients, "Bahan resep " + std::to_string(i), "", x, 49, 169, 79, Row,
                       [this, slot] { AdvanceRecipeSlot(slot); });
        RectTransform& rect = *button.gameObject().GetComponent<RectTransform>();
        slotIcons_[i] = &KelontongProductIcon::Attach(rect, -1, {0, 12}, {43, 41});
        slotLabels_[i] = &KitchenKit::Caption(button);
        slotLabels_[i]->fontSize = 20;
        kit.Label(ingredients, "↓", x, 143, 169, 36, 28, engine::TextAnchor::MiddleCenter);
    }
    BuildStove(ingredients);
    BuildCookingControls(game);
    BuildHeating(game);
    // Added after the other parts of the game so that its shade is drawn over them.
    BuildStockPopup(game);
    game.gameObject().SetActive(false);
}

// Builds the stove from back to front, since later siblings are drawn over earlier ones. The flame
// comes before the pot, which therefore hides the tips of the tongues, and the falling squares
// come last so that they pass in front of the pot. Moving a block changes what covers what.
void KitchenPanel::BuildStove(RectTransform& card) {
    const KitchenKit kit(corners_);
    kit.Card("Meja kompor", card, 15, 393, 522, 57, Rgb(55, 81, 58));
    kit.Card("Kaki kiri", card, 131, 422, 42, 23, Ink);
    kit.Card("Kaki kanan", card, 379, 422, 42, 23, Ink);
    kit.Card("Kompor", card, 110, 375, 332, 59, Rgb(36, 46, 58));
    kit.Card("Pelat kompor", card, 112, 371, 328, 15, Rgb(103, 125, 145));
    kit.Card("Kenop", card, 254, 387, 45, 41, Ink);
    kit.Card("Penanda kenop", card, 275, 392, 4, 12, Rgb(167, 188, 203));
    kit.Card("Tatakan kiri", card, 142, 345, 32, 27, Ink);
    kit.Card("Tatakan kanan", card, 378, 345, 32, 27, Ink);
    kit.Card("Tungku", card, 169, 360, 215, 16, Ink);
    RectTransform& flame = PhoneScreen::Box("Api kompor", card, 177, 317, 205, 55);
    flameBox_ = &flame.gameObject();
    BuildFlame(flame);
    flame.gameObject().SetActive(false);
    kit.Card("Pegangan kiri panci", card, 114, 214, 76, 28, Rgb(36, 46, 58));
    kit.Card("Pegangan kanan panci", card, 362, 214, 76, 28, Rgb(36, 46, 58));
    kit.Card("Panci", card, 163, 177, 226, 175, Rgb(103, 125, 145));
    kit.Card("Bibir panci", card, 155, 174, 242, 21, Rgb(167, 188, 203));
    RectTransform& pot =
        *kit.Card("Wadah air", card, 172, 200, kPotWidth, WaterGaugeHeight, Rgb(36, 46, 58), false)
             .rectTransform();
    // The surface is a child of the water container and starts with no height; ShowWaterLevel
    // changes only its size.
    waterSurface_ = &BottomLeft(
        *kit.Card("Permukaan air", pot, 0, 0, kPotWidth, 0, kWater, false).rectTransform());
    RectTransform& bubbles =
        BottomLeft(PhoneScreen::Box("Gelembung air mendidih", pot, 0, 0, kPotWidth, 0));
    bubbleLayer_ = &bubbles.gameObject();
    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        RectTransform& b = *kit.Card("Gelembung " + std::to_string(i), bubbles, 0, 0, 11, 11,
                                     Rgb(213, 250, 255, 200))
                                .rectTransform();
        // Positions count from the bottom left of the water, while the centred pivot lets a bubble
        // swell and shrink around its own middle.
        b.SetAnchors({0, 0}, {0, 0});
        b.SetPivot({0.5f, 0.5f});
        bubbles_[i] = &b;
    }
    bubbles.gameObject().SetActive(false);
    // The container is 140 high for 500 ml, so 100 ml takes 28 units. Its bottom lies at 340,
    // which puts the 100 ml mark at 312 and the 500 ml mark at 200, the container's top edge.
    // These numbers must change together with WaterGaugeHeight and the scale in ShowWaterLevel.
    for (int k = 1; k <= 5; ++k) {
        const float y = 340.0f - 28.0f * static_cast<float>(k);
        kit.Card("Garis takaran " + std::to_string(k), card, 197, y, 33, 3, Paper, false);
        kit.Label(card, std::to_string(k * 100) + " ml", 239, y - 10, 95, 21, 19);
    }
    RectTransform& gauge = *kit.Card("Takaran air", card, 23, 403, 90, 37, Ink).rectTransform();
    volume_ = &kit.Label(gauge, "0 ml", 0, 0, 90, 37, 20, engine::TextAnchor::MiddleCenter);
    for (std::size_t i = 0; i < falling_.size(); ++i) {
        RectTransform& square =
            *kit.Card("Bahan jatuh " + std::to_string(i), card, 0, 0, 18, 18, Gold).rectTransform();
        // AnimatePour places these squares by their centre. They stay hidden except during an
        // ingredient pour.
        square.SetPivot({0.5f, 0.5f});
        falling_[i] = &square;
        square.gameObject().SetActive(false);
    }
}

// Uploads the generated flame pixels once and shares the one sprite among all the tongues. Texture
// and sprite are kept in members, and AnimateFlame varies only scale and rotation, so no pixels
// are rebuilt per frame.
void KitchenPanel::BuildFlame(RectTransform& box) {
    const std::vector<StoveFlameTexture::Pixel> pixels = StoveFlameTexture::Pixels();
    std::vector<engine::Color32> colours(pixels.size());
    std::transform(pixels.begin(), pixels.end(), colours.begin(),
                   [](const StoveFlameTexture::Pixel& p) {
                       return engine::Color32{p.r, p.g, p.b, p.a};
                   });
    flameTexture_ = PhoneScreen::Upload("Api kompor", StoveFlameTexture::Width,
                                        StoveFlameTexture::Height, colours);
    flameSprite_ = engine::Sprite::Create(
        flameTexture_, {0, 0, StoveFlameTexture::Width, StoveFlameTexture::Height}, {0.5f, 0.0f},
        100.0f);
    for (std::size_t i = 0; i < tongues_.size(); ++i) {
        RectTransform& tongue =
            PhoneScreen::Box("Lidah api " + std::to_string(i), box, 0, 0, 48, 65);
        // With the pivot at the bottom centre a tongue stretches upwards and sways around its base
        // instead of its middle.
        tongue.SetPivot({0.5f, 0.0f});
        // The bases stand 27 apart, from 18 for the first to 180 for the seventh, within the 205
        // wide flame box.
        tongue.SetAnchoredPosition({18 + 27.0f * static_cast<float>(i), -47});
        auto& image = tongue.gameObject().AddComponent<engine::Image>();
        image.sprite = flameSprite_;
        image.raycastTarget = false;
        tongues_[i] = &tongue;
    }
}

// The water, stove and ingredient buttons are kept in members because RefreshRecipeSlots switches
// them on and off. The button that makes the dish is not: it stays pressable, and a press that
// comes too early is answered by a popup from MakeRecipe.
void KitchenPanel::BuildCookingControls(RectTransform& game) {
    const KitchenKit kit(corners_);
    RectTransform& controls =
        *kit.Card("Kontrol memasak", game, 602, 144, 443, 252, CardColor).rectTransform();
    waterButton_ = &kit.Button(controls, "Isi air", "Isi Air +100 ml", 12, 16, 419, 64, kControl,
                               [this] { FillRecipeWater(); });
    lightButton_ = &kit.Button(controls, "Nyalakan kompor", "Nyalakan Kompor", 12, 94, 419, 64,
                               kControl, [this] { LightRecipeStove(); });
    addButton_ = &kit.Button(controls, "Masukkan bahan", "Masukkan Bahan", 12, 172, 419, 64,
                             kControl, [this] { AddRecipeIngredients(); });
    kit.Button(game, "Buat resep", "Buat", 602, 412, 443, 72, Gold, [this] { MakeRecipe(); });
    status_ = &kit.Label(game, "", 602, 494, 443, 72, 19, engine::TextAnchor::UpperLeft);
    status_->gameObject().SetName("Status resep");
}

// Builds two bars in exactly the same place: the heating of the water and the countdown to the
// fire. UpdateWaterHeating shows the first only while the second is hidden, so they must not be
// visible together.
void KitchenPanel::BuildHeating(RectTransform& game) {
    const KitchenKit kit(corners_);
    RectTransform& heating =
        *kit.Card("Pemanasan air", game, 34, 612, 552, 40, CardColor).rectTransform();
    heating_ = &heating.gameObject();
    kit.Label(heating, "Air biasa", 10, 0, 140, 26, 18);
    clock_ =
        &kit.Label(heating, "Belum diisi", 150, 0, 252, 26, 18, engine::TextAnchor::MiddleCenter);
    clock_->gameObject().SetName("Jam didih");
    kit.Label(heating, "Mendidih", 402, 0, 140, 26, 18, engine::TextAnchor::MiddleRight);
    RectTransform& slider = *kit.Card("Slider air", heating, 10, 28, 532, 8, Ink).rectTransform();
    // Starts empty and grows to the full 532 of its track, whereas the countdown bar below starts
    // full.
    heatFill_ = &BottomLeft(
        *kit.Card("Progres pemanasan", slider, 0, 0, 0, 8, Rgb(102, 218, 246)).rectTransform());

    RectTransform& countdown =
        *kit.Card("Hitung mundur kebakaran", game, 34, 612, 552, 40, Rgb(99, 41, 23))
             .rectTransform();
    countdown_ = &countdown.gameObject();
    countdownLabel_ =
        &kit.Label(countdown, "", 10, 0, 532, 26, 18, engine::TextAnchor::MiddleCenter);
    countdownLabel_->gameObject().SetName("Sisa menit");
    RectTransform& bar = *kit.Card("Jalur waktu", countdown, 10, 28, 532, 8, Ink).rectTransform();
    countdownFill_ = &BottomLeft(*kit.Card("Sisa waktu", bar, 0, 0, 532, 8, Gold).rectTransform());
    countdown.gameObject().SetActive(false);
}

void KitchenPanel::BuildStockPopup(RectTransform& game) {
    const KitchenKit kit(corners_);
    engine::Image& shade = kit.Card("Info stok resep", game, 0, 0, 1080, 656, Rgb(7, 20, 13, 220));
    // The shade is as large as the game and takes the clicks, so the controls behind it cannot be
    // used until the popup is dismissed.
    shade.raycastTarget = true;
    RectTransform& popup = *shade.rectTransform();
    RectTransform& card =
        *kit.Card("Panel info stok", popup, 215, 158, 650, 340, CardColor).rectTransform();
    popupTitle_ = &kit.Label(card, "", 32, 24, 586, 60, 34);
    popupTitle_->gameObject().SetName("Judul info");
    popupText_ = &kit.Label(card, "", 32, 98, 586, 126, 25, engine::TextAnchor::UpperLeft);
    popupText_->fontStyle = engine::FontStyleKind::Normal;
    popupText_->gameObject().SetName("Isi info");
    kit.Button(card, "Tutup info stok", "Mengerti", 326, 251, 292, 62, Gold,
               [this] { HideStockPopup(); });
    popup_ = &popup.gameObject();
    popup.gameObject().SetActive(false);
}

// ---- the game

bool KitchenPanel::CookingShown() const {
    // The game's own flag can stay set while the whole panel is hidden, so the panel is asked as
    // well.
    return IsShown() && game_ && game_->activeSelf();
}
bool KitchenPanel::StockPopupShown() const {
    // Looks at the whole parent chain, so a popup left active inside a hidden game does not count
    // as shown.
    return popup_ && popup_->activeInHierarchy();
}
std::string KitchenPanel::RecipeStatus() const {
    return status_ ? status_->text : std::string();
}
std::string KitchenPanel::PopupTitle() const {
    return popupTitle_ ? popupTitle_->text : std::string();
}
std::string KitchenPanel::PopupText() const {
    return popupText_ ? popupText_->text : std::string();
}
std::string KitchenPanel::BoilClock() const {
    return clock_ ? clock_->text : std::string();
}

// Starts a fresh session of the game. The dish remembered from the previous one is forgotten, so
// the eat button offers only what is cooked from now on. The game object is activated before the
// reset because UpdateWaterHeating, called at the end of the reset, does nothing while the game is
// hidden.
void KitchenPanel::OpenRecipe() {
    cookedItemId_.reset();
    eatButton_->gameObject().SetActive(false);
    bagButton_->gameObject().SetActive(static_cast<bool>(openBagCooking));
    game_->SetActive(true);
    ResetRecipeBatch();
}

// Can run before the panel is built, hence the checks on each reference. The batch is left as it
// is, since OpenRecipe resets it.
void KitchenPanel::CloseRecipe() {
    HideStockPopup();
    dryStoveRefillStartedAt_ = -1;
    if (countdown_)
        countdown_->SetActive(false);
    // A pour cut short is dropped, not completed: the batch changes only in FinishPour, so its
    // water or ingredients never arrive.
    pour_.reset();
    for (auto& square : falling_)
        if (square)
            square->gameObject().SetActive(false);
    if (game_)
        game_->SetActive(false);
}

void KitchenPanel::HideStockPopup() {
    if (popup_)
        popup_->SetActive(false);
}

void KitchenPanel::ResetRecipeBatch() {
    const LifeGameSession* life = Session();
    // A fire deadline above 0 means the stove is still burning under an empty pot, perhaps since
    // before the game was last closed. The new batch then starts with the stove lit instead of
    // off.
    batch_.Reset(Now(life), life != nullptr && life->State().kitchen.dryStoveFireAt > 0);
    ShowWaterLevel(0);
    flameBox_->SetActive(batch_.StoveLit());
    // No clock value equals this, so the next heating update is forced to write the text again.
    displayedBoilSeconds_ = INT32_MIN;
    RefreshRecipeSlots();
    RefreshDryStoveDisplay();
    // Runs after the countdown has been refreshed because it reads whether the countdown is
    // visible to decide on the heating bar.
    UpdateWaterHeating();
}

void KitchenPanel::ShowWaterLevel(float ml) {
    waterSurface_->SetSizeDelta({kPotWidth, ml * WaterGaugeHeight / 500.0f});
    volume_->text = std::to_string(static_cast<int>(std::nearbyint(ml))) + " ml";
}

// Brings slots, buttons and status line in step with the batch, and has to be called after every
// change to the batch or to the pour. It overwrites the status text, so a message written there
// directly lasts only until the next call. Without a session everything stays as it was.
void KitchenPanel::RefreshRecipeSlots() {
    const LifeGameSession* life = Session();
    if (life == nullptr)
        return;
    const KontrakanKitchen& kitchen = life->State().kitchen;
    for (std::size_t i = 0; i < slotLabels_.size(); ++i) {
        const std::int32_t ingredient = batch_.Slots()[i];
        RectTransform* label = slotLabels_[i]->rectTransform();
        if (ingredient < 0) {
            slotLabels_[i]->text = "+ Bahan";
            // An empty slot centres its caption over the full button height; a filled one moves it
            // to the lower part to leave room for the icon.
            label->SetAnchoredPosition({5, 0});
            label->SetSizeDelta({159, 79});
        } else {
            slotLabels_[i]->text = CookingBatch::IngredientPortion(ingredient);
            label->SetAnchoredPosition({5, -34});
            label->SetSizeDelta({159, 42});
        }
        // The icon expects a shop index, which differs from the ingredient index held in the slot.
        slotIcons_[i]->SetProduct(ingredient < 0 ? -1 : IngredientShopIndex(ingredient));
    }
    const bool pouring = pour_.has_value();
    // All three actions are blocked during a pour, because there is only one pour at a time and a
    // second would replace the first before it reached the batch.
    waterButton_->SetInteractable(!pouring && batch_.CanAddWater());
    lightButton_->SetInteractable(!pouring && !batch_.StoveLit());
    addButton_->SetInteractable(!pouring && batch_.AnySlotFilled() && !batch_.IngredientsAdded());
    status_->text = batch_.Status(kitchen);
}

void KitchenPanel::AdvanceRecipeSlot(int slot) {
    const LifeGameSession* life = Session();
    // Slots are frozen while something is pouring and once the ingredients are in the pot, so that
    // the choice cannot differ from what was put in.
    if (life == nullptr || pour_ || batch_.IngredientsAdded())
        return;
    const KontrakanKitchen& kitchen = life->State().kitchen;
    // True means the stock offers nothing to choose; the popup then explains why, after the slots
    // have been redrawn.
    const bool nothing = batch_.AdvanceSlot(slot, kitchen);
    RefreshRecipeSlots();
    if (nothing)
        ShowPopup("Stok bahan tidak tersedia", CookingBatch::NothingToChoose(kitchen));
}

// Starts a water pour; the batch itself gains the water only in FinishPour. If a dry stove is
// counting down to a fire, the water stops that countdown first, provided its time has not run
// out.
void KitchenPanel::FillRecipeWater() {
    LifeGameSession* life = Session();
    if (life == nullptr || pour_ || !batch_.CanAddWater())
        return;
    KontrakanKitchen& kitchen = life->State().kitchen;
    if (kitchen.dryStoveFireAt > 0) {
        const double remaining = kitchen.dryStoveFireAt - Now(life);
        // The deadline has already passed, so water comes too late: the dry stove update takes
        // over and no pour starts.
        if (remaining <= 0) {
            UpdateDryStove();
            return;
        }
        kitchen.dryStoveFireAt = 0;
        SaveQuietly();
        // The share of time that was left is where the bar's refill begins: 450 of 900 seconds
        // gives 0.5. The remaining time was read before the deadline was cleared.
        dryStoveRefillFrom_ = static_cast<float>(remaining / DryStoveDuration);
        dryStoveRefillStartedAt_ = engine::Time::unscaledTime();
        countdownLabel_->text = "Air masuk. Risiko kebakaran berhenti.";
        // The label was just written by hand, so the remembered countdown value no longer matches
        // it and is invalidated.
        displayedCountdown_ = INT32_MIN;
    }
    pour_ = Pour{true, engine::Time::unscaledTime(), batch_.WaterMl()};
    RefreshRecipeSlots();
}

// Checks come in order of consequence: first the plain conditions, then whether the kitchen
// refuses the stove, and only then the ignition, which can blow the cylinder up. The batch and the
// flame change after all of them have passed.
void KitchenPanel::LightRecipeStove() {
    LifeGameSession* life = Session();
    if (life == nullptr || pour_ || batch_.StoveLit() || !CanCook() || !Alive())
        return;
    KontrakanKitchen& kitchen = life->State().kitchen;
    if (std::optional<std::string> refused = kitchen.CheckStove()) {
        status_->text = *refused;
        return;
    }
    // The ignition failed with its own consequences, so the batch must not be marked as lit.
    if (!IgniteStove())
        return;
    batch_.Light(Now(life));
    flameBox_->SetActive(true);
    // Lighting under an empty pot sets the fire deadline: lit at game second 10000, it falls at
    // 10900. It is saved at once because it lives in the kitchen's state and outlasts this batch.
    if (batch_.WaterMl() <= 0) {
        kitchen.dryStoveFireAt = Now(life) + DryStoveDuration;
        SaveQuietly();
    }
    RefreshRecipeSlots();
    RefreshDryStoveDisplay();
}

void KitchenPanel::AddRecipeIngredients() {
    if (pour_ || !batch_.AnySlotFilled() || batch_.IngredientsAdded())
        return;
    // Only the fall is started here; the batch takes the ingredients when the squares land. Water
    // is not required first.
    pour_ = Pour{false, engine::Time::unscaledTime(), batch_.WaterMl()};
    RefreshRecipeSlots();
}

// Moves the running pour to the given moment, which must come from the unscaled clock that stamped
// its start. Halfway through the 0.4 seconds the eased share is 0.5, so the gauge shows the
// starting level plus half of PourMl.
void KitchenPanel::AnimatePour(float now) {
    if (!pour_)
        return;
    const float t = std::clamp((now - pour_->startedAt) / PourSeconds, 0.0f, 1.0f);
    const float eased = Smooth(t);
    if (pour_->water) {
        ShowWaterLevel(static_cast<float>(pour_->from) + eased * CookingBatch::PourMl);
    } else {
        for (std::size_t i = 0; i < falling_.size(); ++i) {
            RectTransform& square = *falling_[i];
            // Only filled slots drop a square; the others stay hidden.
            const bool filled = batch_.Slots()[i] >= 0;
            square.gameObject().SetActive(filled);
            const float x0 = 89 + kSlotStep * static_cast<float>(i);
            // The squares start below their own slots, at x 89, 265 and 441, and meet over the pot
            // at (268, -283). Halfway, the first one is at (178.5, -210).
            square.SetAnchoredPosition({x0 + eased * (268 - x0), -137 + eased * (-283 + 137)});
        }
    }
    // FinishPour clears the pour, so nothing after this call may read it.
    if (t >= 1.0f)
        FinishPour();
}

// Hands the finished pour to the batch. Water is stamped with the current game time, from which
// the heating is worked out.
void KitchenPanel::FinishPour() {
    const LifeGameSession* life = Session();
    if (pour_->water) {
        batch_.AddWater(Now(life));
        // Replaces the animated level with the batch's own amount, so the gauge ends on the real
        // value.
        ShowWaterLevel(static_cast<float>(batch_.WaterMl()));
        displayedBoilSeconds_ = INT32_MIN;
    } else {
        batch_.AddIngredients();
    }
    for (auto& square : falling_)
        square->gameObject().SetActive(false);
    // Cleared before the refresh, which would otherwise still see a pour and keep the buttons
    // disabled.
    pour_.reset();
    RefreshRecipeSlots();
}

// Shows the heating as a function of the batch and the game clock and keeps no progress of its
// own, so skipped frames lose nothing. It does nothing while the game is hidden.
void KitchenPanel::UpdateWaterHeating() {
    const LifeGameSession* life = Session();
    if (!CookingShown() || life == nullptr)
        return;
    const double now = Now(life);
    heating_->SetActive(!countdown_->activeSelf());
    // The batch's share of heating scales the 532 wide track, so half heated gives 266.
    heatFill_->SetSizeDelta({532.0f * batch_.HeatShare(now), 8});
    const std::optional<std::int32_t> left = batch_.SecondsToBoil(now);
    // Non-negative values are the seconds; the two idle texts take values of their own.
    const std::int32_t shown = left ? *left : (batch_.WaterMl() <= 0 ? -1 : -2);
    // The text is rewritten only when the shown value changes, not on every frame.
    if (shown != displayedBoilSeconds_) {
        displayedBoilSeconds_ = shown;
        if (shown >= 0) {
            char text[16];
            // Minutes and seconds, so 125 seconds reads 02:05.
            std::snprintf(text, sizeof text, "%02d:%02d", shown / 60, shown % 60);
            clock_->text = text;
        } else {
            clock_->text = shown == -1 ? "Belum diisi" : "Kompor mati";
        }
    }
    AnimateBubbles(batch_.Boiling(now));
}

void KitchenPanel::AnimateBubbles(bool boiling) {
    if (bubbleLayer_->activeSelf() != boiling)
        bubbleLayer_->SetActive(boiling);
    if (!boiling)
        return;
    // Same scale as ShowWaterLevel, so the bubbles stay under the drawn surface.
    const float surface = static_cast<float>(batch_.WaterMl()) * WaterGaugeHeight / 500.0f;
    bubbleLayer_->GetComponent<RectTransform>()->SetSizeDelta({kPotWidth, surface});
    const float t = engine::Time::time();
    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        const float fi = static_cast<float>(i);
        // Each bubble starts 0.37 of a cycle after its neighbour and rises at one of three speeds:
        // 0.95, 1.19 or 1.43 cycles per second. The fraction g is its height in the current cycle;
        // bubble 1 after one second is at 1.56, so g is 0.56.
        const float rise = 0.37f * fi + t * (0.95f + 0.24f * static_cast<float>(i % 3));
        const float g = rise - std::floor(rise);
        bubbles_[i]->SetAnchoredPosition(
            {12 + 20 * fi + 4 * std::sin(6.28f * g + fi), 5 + (surface - 11) * g});
        // The bubble is smallest at the bottom and the top and largest halfway, which hides the
        // jump when g wraps from 1 to 0.
        const float s = 0.1f + 0.86f * std::sin(3.14159265f * g);
        bubbles_[i]->SetLocalScale({s, s, 1});
    }
}

void KitchenPanel::AnimateFlame(float now) {
    if (!flameBox_->activeSelf())
        return;
    for (std::size_t i = 0; i < tongues_.size(); ++i) {
        const StoveFlameTexture::Tongue f = StoveFlameTexture::Flicker(static_cast<int>(i), now);
        tongues_[i]->SetLocalScale({f.scaleX, f.scaleY, 1});
        tongues_[i]->SetLocalRotationZ(f.degrees);
    }
}

void KitchenPanel::ShowPopup(const std::string& title, const std::string& text) {
    popupTitle_->text = title;
    popupText_->text = text;
    // Moved to the front each time, so that no sibling covers the popup.
    popup_->transform().SetAsLastSibling();
    popup_->SetActive(true);
}

// Empties the pot and slots before the result is shown, so the next attempt is ready behind the
// popup. The popup appears only if the game is still on screen.
void KitchenPanel::FinishRecipeAttempt(const std::string& title, const std::string& text) {
    ResetRecipeBatch();
    if (CookingShown())
        ShowPopup(title, text);
}

// Lets the batch judge the attempt, telling it whether a pour is still under way. An unfinished
// outcome only explains itself and leaves the batch untouched here, so the player can go on; a
// finished one resets it, with or without a dish.
void KitchenPanel::MakeRecipe() {
    LifeGameSession* life = Session();
    if (life == nullptr || !CanCook() || !Alive() || StockPopupShown())
        return;
    const CookingBatch::Outcome outcome = batch_.Make(life->State(), Now(life), pour_.has_value());
    if (!outcome.finished) {
        ShowPopup(outcome.title, outcome.text);
        return;
    }
    if (outcome.itemId) {
        // Holds one dish only, so a newer one replaces the last as the target of the eat button.
        cookedItemId_ = outcome.itemId;
        GameplaySfx::Play("Prepare", 1.0f, 0.5f, true);
        SaveQuietly();
        eatCaption_->text = outcome.drink ? "Minum terakhir" : "Makan terakhir";
        eatButton_->gameObject().SetActive(true);
    }
    FinishRecipeAttempt(outcome.title, outcome.text);
}

// Eats or drinks the last dish made. The remembered dish and the button go only after the
// consumption succeeds; if it fails, both remain for another try.
void KitchenPanel::ConsumeRecipe() {
    LifeGameSession* life = Session();
    if (!cookedItemId_ || life == nullptr || !CanCook() || !Alive())
        return;
    std::int32_t grams = 0, composition = 0;
    const GroceryProduct* product =
        KontrakanKitchen::FindCookingProduct(*cookedItemId_, grams, composition);
    if (product == nullptr || !GroceryConsumption::Consume(life->State(), *cookedItemId_))
        return;
    // The effects text needs the dish's id, so it is built before the id is cleared.
    const std::string effects = GroceryConsumption::Effects(*cookedItemId_, *product);
    const bool drink = product->IsDrink();
    cookedItemId_.reset();
    GameplaySfx::Play(drink ? "Drink" : "Eat", 1.0f, 0.5f);
    SaveQuietly();
    eatButton_->gameObject().SetActive(false);
    status_->text = product->Name() + (drink ? " sudah diminum. " : " sudah dimakan. ") + effects;
}

}  // namespace kv

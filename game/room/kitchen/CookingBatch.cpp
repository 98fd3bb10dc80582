/*
 * Tracks one pot of water and ingredients over a stove and turns it into an inventory item. Heat
 * is not stored: it is worked out from heatingStartedAt_, the water volume and the time passed in,
 * so whatever changes the volume must also move the start time. The slots hold ingredient indices,
 * with -1 for empty, and count towards the dish once AddIngredients() has been called. Make() is
 * const and changes the game state but not the batch, so emptying the pot is left to a call of
 * Reset().
 */
#include "game/room/kitchen/CookingBatch.h"

#include <algorithm>
#include <cmath>

#include "game/core/life/RentalGameState.h"
#include "game/shops/kelontong/GroceryConsumption.h"

namespace kv {
namespace {

using Temperature = KontrakanKitchen::WaterTemperature;

const char* Sentence(Temperature t) {
    switch (t) {
        case Temperature::Cold:
            return "Air digunakan tanpa direbus.";
        case Temperature::Boiling:
            return "Air sudah mendidih.";
        case Temperature::Warm:
            break;
    }
    return "Air dipanaskan, tetapi belum mendidih.";
}

}  // namespace

double CookingBatch::BoilSeconds(std::int32_t waterMl) {
    switch (waterMl) {
        case 100:
            return 300;
        case 200:
            return 420;
        case 300:
            return 600;
        case 400:
            return 660;
        case 500:
            return 720;
        default:
            return 0;
    }
}

std::string CookingBatch::IngredientPortion(std::int32_t index) {
    if (index < 0 || index >= KontrakanKitchen::IngredientCount)
        return {};
    const auto i = static_cast<std::size_t>(index);
    return KontrakanKitchen::Ingredients()[i] + " " +
           std::to_string(KontrakanKitchen::IngredientPortions[i]) + " " +
           KontrakanKitchen::Units()[i];
}

void CookingBatch::Reset(double now, bool stoveStillBurning) {
    waterMl_ = 0;
    ingredientsAdded_ = false;
    heatingStartedAt_ = now;
    stoveLit_ = stoveStillBurning;
    slots_.fill(-1);
}

void CookingBatch::Light(double now) {
    stoveLit_ = true;
    heatingStartedAt_ = now;
}

void CookingBatch::AddWater(double now) {
    // Must be worked out before waterMl_ grows. Time past the boil is dropped: 100 ml lit for 400
    // s counts as 300, so after the pour 200 ml has 420 - 300 = 120 s to go. Over an empty pot
    // BoilSeconds() is 0, so time burnt without water earns nothing.
    const double done = stoveLit_ ? std::min(now - heatingStartedAt_, BoilSeconds(waterMl_)) : 0.0;
    waterMl_ = std::min(waterMl_ + PourMl, MaxWaterMl);
    // Moves the start back by the heat kept; the lower bound of 0 stops a clock behind the start
    // from putting it in the future.
    heatingStartedAt_ = now - std::max(0.0, done);
}

bool CookingBatch::AdvanceSlot(std::int32_t slot, const KontrakanKitchen& kitchen) {
    if (slot < 0 || slot >= SlotCount)
        return false;
    auto& current = slots_[static_cast<std::size_t>(slot)];
    const bool wasEmpty = current < 0;
    std::int32_t next = -1;
    // An empty slot holds -1, so the search begins at ingredient 0; a filled one goes on after its
    // current choice.
    for (std::int32_t i = current + 1; i < KontrakanKitchen::IngredientCount; ++i) {
        std::int32_t others = 0;
        for (std::int32_t s = 0; s < SlotCount; ++s)
            others += s != slot && slots_[static_cast<std::size_t>(s)] == i ? 1 : 0;
        const auto k = static_cast<std::size_t>(i);
        // Whole portions only: a stock of 500 with a portion of 200 gives 2. If both other slots
        // already hold that ingredient, 2 < 2 fails and it is skipped.
        const std::int32_t portions =
            kitchen.ingredients[k] / KontrakanKitchen::IngredientPortions[k];
        if (others < portions) {
            next = i;
            break;
        }
    }
    // With no candidate left next is still -1, which empties the slot; the tap after that starts
    // the round again.
    current = next;
    return wasEmpty && current < 0;
}

bool CookingBatch::AnySlotFilled() const {
    return std::any_of(slots_.begin(), slots_.end(), [](std::int32_t s) { return s >= 0; });
}

Temperature CookingBatch::TemperatureAt(double now) const {
    if (!stoveLit_)
        return Temperature::Cold;
    // A lit stove without water has a boil time of 0 and so reads as boiling here. Make() returns
    // before asking in that case, and Boiling() checks for b > 0 itself.
    return now - heatingStartedAt_ >= BoilSeconds(waterMl_) ? Temperature::Boiling
                                                            : Temperature::Warm;
}

float CookingBatch::HeatShare(double now) const {
    const double b = BoilSeconds(waterMl_);
    if (!stoveLit_ || b <= 0)
        return 0;
    return static_cast<float>(std::clamp((now - heatingStartedAt_) / b, 0.0, 1.0));
}

std::optional<std::int32_t> CookingBatch::SecondsToBoil(double now) const {
    const double b = BoilSeconds(waterMl_);
    if (!stoveLit_ || b <= 0)
        return std::nullopt;
    // Rounded up, so 0.2 s left still shows as 1 and the countdown reaches 0 exactly at the boil.
    return static_cast<std::int32_t>(std::max(0.0, std::ceil(b - (now - heatingStartedAt_))));
}

bool CookingBatch::Boiling(double now) const {
    const double b = BoilSeconds(waterMl_);
    return stoveLit_ && b > 0 && now - heatingStartedAt_ >= b;
}

std::vector<std::int32_t> CookingBatch::Used() const {
    if (!ingredientsAdded_)
        return {};
    // Passes on all three slots, so empty ones reach the kitchen's checks as -1.
    return {slots_.begin(), slots_.end()};
}

std::optional<std::string> CookingBatch::StockNote(
    const KontrakanKitchen& kitchen, const std::array<std::int32_t, SlotCount>& slots) {
    if (std::all_of(kitchen.ingredients.begin(), kitchen.ingredients.end(),
                    [](std::int32_t n) { return n <= 0; }))
        return "Tidak ada bahan makanan satupun.";
    return kitchen.CheckCookingSelection({slots.begin(), slots.end()});
}

std::string CookingBatch::Status(const KontrakanKitchen& kitchen) const {
    if (!stoveLit_) {
        // While the stove is unlit its own trouble comes before any note about the stock.
        if (std::optional<std::string> stove = kitchen.CheckStove())
            return *stove;
    }
    if (std::optional<std::string> note = StockNote(kitchen, slots_))
        return *note;
    return "Atur isi panci, lalu tekan Buat untuk melihat hasilnya.";
}

std::string CookingBatch::NothingToChoose(const KontrakanKitchen& kitchen) {
    const bool any = std::any_of(kitchen.ingredients.begin(), kitchen.ingredients.end(),
                                 [](std::int32_t n) { return n > 0; });
    return std::string(any ? "Bahan yang tersisa sudah dipilih atau takarannya belum cukup."
                           : "Tidak ada bahan makanan satupun.") +
           "\nBeli bahan di toko kelontong, lalu simpan belanjaan di dapur kontrakan.";
}

CookingBatch::Outcome CookingBatch::Make(RentalGameState& life, double now, bool pouring) const {
    if (pouring)
        return {"Panci sedang diisi",
                "Tunggu sampai air atau bahan selesai dituang, lalu tekan Buat lagi.", std::nullopt,
                false, false};
    if (waterMl_ <= 0) {
        if (ingredientsAdded_)
            return {"Campuran kering",
                    "Racikan belum memakai air. Pada racikan berikutnya, tambahkan air sebelum "
                    "menekan Buat."};
        return {"Panci kosong",
                "Isi air atau pilih bahan lalu tekan Masukkan Bahan untuk mengisi panci."};
    }
    // Ingredients chosen in the slots but not yet put in the pot are missing here, so the result
    // is judged on the water alone.
    const std::vector<std::int32_t> used = Used();
    const Temperature temperature = TemperatureAt(now);
    const GroceryProduct* product = KontrakanKitchen::GetCookingResult(used, temperature);
    if (product == nullptr)
        return {"Masakan belum matang",
                "Pada racikan berikutnya, panaskan air sampai mendidih untuk memasak beras atau "
                "mi."};
    KontrakanKitchen& kitchen = life.kitchen;
    if (std::optional<std::string> short_ = kitchen.CheckCookingSelection(used))
        return {"Belum bisa disajikan", *short_};
    const std::int32_t grams = KontrakanKitchen::CookedGrams(waterMl_, used);
    const std::string id = KontrakanKitchen::CookedItemId(*product, grams, waterMl_, used);
    const std::string description = product->Description();
    // The dish goes into the bag before any stock or gas is taken, so a refused item costs
    // nothing. Swapping this with UseCookingSelection() would use up ingredients for a dish that
    // is not handed over.
    if (!life.inventory.Add(id, product->Name(), product->Category(), 1,
                            std::string_view(description)))
        return {"Tas penuh", "Kosongkan ruang di tas untuk menyimpan hasil masakan berikutnya."};
    kitchen.UseCookingSelection(used, stoveLit_, product->IsDrink());
    Outcome made;
    made.title = product->Name();
    made.text = std::string(Sentence(temperature)) + " Hasil masuk tas.\nBerat per porsi " +
                std::to_string(grams) + " g.\n" + GroceryConsumption::Effects(id, *product) +
                " saat dikonsumsi.";
    made.itemId = id;
    made.drink = product->IsDrink();
    return made;
}

}  // namespace kv

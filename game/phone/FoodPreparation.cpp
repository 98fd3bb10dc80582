/*
 * Times one preparation and swaps the raw unit for a ready one at its end. Begin restarts the
 * clock, Advance feeds it frame by frame until it returns true, and Finish then has
 * GroceryConsumption change the game state. Finish does not look at the clock, so the caller must
 * wait for Advance.
 */
#include "game/phone/FoodPreparation.h"

#include <algorithm>
#include <cmath>

#include "game/core/life/RentalGameState.h"
#include "game/phone/InventoryContents.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/kelontong/GroceryConsumption.h"

namespace kv {

void FoodPreparation::Begin(std::string_view entryId, std::string_view name,
                            std::string_view action, bool drink) {
    entryId_ = std::string(entryId);
    name_ = std::string(name);
    cooking_ = action == CookAction;
    // An action other than "Masak" counts as brewing and gets 3 s.
    duration_ = cooking_ ? CookSeconds : BrewSeconds;
    drink_ = drink;
    elapsed_ = 0.0;
    running_ = true;
}

bool FoodPreparation::Advance(double seconds) {
    if (!running_)
        return false;
    // Zero, negative and non-finite frame times add nothing; the cap keeps Percent at 100 or
    // below.
    if (seconds > 0.0 && std::isfinite(seconds))
        elapsed_ = std::min(duration_, elapsed_ + seconds);
    return Done();
}

int FoodPreparation::Percent() const {
    if (!(duration_ > 0.0))
        return 0;
    // The small tolerance keeps 1 s of 5 at 20 % when the frames' sum lands just under it.
    return static_cast<int>(std::floor(elapsed_ / duration_ * 100.0 + 1e-9));
}

std::string FoodPreparation::Progress() const {
    return std::string(cooking_ ? "Memasak " : "Menyeduh ") + name_ + "... " +
           std::to_string(Percent()) + "%";
}

bool FoodPreparation::Finish(RentalGameState& state, std::string& readyId) {
    // Cleared before the lookup, so a failed Finish also ends the run.
    running_ = false;
    const GroceryProduct* product = GroceryConsumption::Find(entryId_);
    if (!product || !GroceryConsumption::Prepare(state, entryId_))
        return false;
    readyId = InventoryContents::OwnedPrefix + product->PreparedId();
    return true;
}

std::string FoodPreparation::ReadyNotice() const {
    return name_ + " siap. Pilih " + (drink_ ? "Minum" : "Makan") + " untuk mengonsumsi.";
}

}  // namespace kv

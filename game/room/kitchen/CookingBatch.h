#pragma once
// CookingBatch: one go at the room's stove, from an empty pot to a dish in the bag. Up to three
// ingredient portions and 100-500 ml of water go in; how far the water has heated when "Buat"
// is pressed decides what comes out. The cooking game draws this and adds the timing of its
// pours; the batch lives only while the game is open.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/room/KontrakanKitchen.h"

namespace kv {

struct PlayerInventoryData;
class RentalGameState;

class CookingBatch {
public:
    static constexpr std::int32_t SlotCount = 3;
    static constexpr std::int32_t MaxWaterMl = 500;
    static constexpr std::int32_t PourMl = 100;

    // What pressing "Buat" gave: a popup, and the bag id of a dish when one was made.
    struct Outcome {
        std::string title;
        std::string text;
        std::optional<std::string> itemId;
        bool drink = false;
        // The pot is emptied (every outcome but a press during a pour).
        bool finished = true;
    };

    // Game seconds for that much water to boil; 0 for any other amount.
    static double BoilSeconds(std::int32_t waterMl);
    // "Beras 200 g", "Kopi 1 saset".
    static std::string IngredientPortion(std::int32_t index);

    // An empty pot; a stove lit over an empty pot before keeps burning.
    void Reset(double now, bool stoveStillBurning);
    // Lights the stove (the caller has checked the gas and the regulator).
    void Light(double now);
    // A pour of water has ended: the heat done so far carries over to the larger volume.
    void AddWater(double now);
    void AddIngredients() { ingredientsAdded_ = true; }
    // The slot's next ingredient that the other slots leave enough stock for, then empty again.
    // True when the slot was empty and stays so (nothing left to choose).
    bool AdvanceSlot(std::int32_t slot, const KontrakanKitchen& kitchen);

    std::int32_t WaterMl() const { return waterMl_; }
    bool StoveLit() const { return stoveLit_; }
    bool IngredientsAdded() const { return ingredientsAdded_; }
    double HeatingStartedAt() const { return heatingStartedAt_; }
    const std::array<std::int32_t, SlotCount>& Slots() const { return slots_; }
    bool AnySlotFilled() const;
    bool CanAddWater() const { return waterMl_ < MaxWaterMl; }

    KontrakanKitchen::WaterTemperature TemperatureAt(double now) const;
    // Share of the boil done (0..1), and the whole game seconds left; none while not heating.
    float HeatShare(double now) const;
    std::optional<std::int32_t> SecondsToBoil(double now) const;
    bool Boiling(double now) const;

    // The stock note under the slots: none when every chosen portion is in stock.
    static std::optional<std::string> StockNote(const KontrakanKitchen& kitchen,
                                                const std::array<std::int32_t, SlotCount>& slots);
    // The status line of the game while nothing else is said.
    std::string Status(const KontrakanKitchen& kitchen) const;
    // The popup text when a slot has nothing left to choose.
    static std::string NothingToChoose(const KontrakanKitchen& kitchen);

    // "Buat": takes the stock and the gas and puts the dish in the bag, or says why not.
    Outcome Make(RentalGameState& life, double now, bool pouring) const;

private:
    std::vector<std::int32_t> Used() const;

    std::int32_t waterMl_ = 0;
    bool stoveLit_ = false;
    bool ingredientsAdded_ = false;
    double heatingStartedAt_ = 0;
    std::array<std::int32_t, SlotCount> slots_{-1, -1, -1};
};

}  // namespace kv

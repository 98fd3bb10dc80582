#pragma once
// One cooking or brewing from the bag, timed on scaled frame time: "Masak" takes 5 s, "Seduh"
// 3 s. The raw unit stays in the bag until the time is up and Finish turns it into the ready
// one; stopping early (the bag closed, the player gone) changes nothing.

#include <string>
#include <string_view>

namespace kv {

class RentalGameState;

class FoodPreparation {
public:
    static constexpr double CookSeconds = 5.0;
    static constexpr double BrewSeconds = 3.0;
    static constexpr const char* CookAction = "Masak";

    // `entryId` is the bag panel's id of the raw row; `action` "Masak" or "Seduh".
    void Begin(std::string_view entryId, std::string_view name, std::string_view action,
               bool drink);
    void Stop() { running_ = false; }
    // Adds a frame's scaled seconds; true once the whole duration has passed.
    bool Advance(double seconds);

    bool Running() const { return running_; }
    // A frame-by-frame sum of the duration may land a hair under it.
    bool Done() const { return running_ && elapsed_ >= duration_ - 1e-9; }
    double Duration() const { return duration_; }
    int Percent() const;
    // "Memasak Indomie Goreng... 20%"
    std::string Progress() const;
    // The raw unit becomes a ready one; false (nothing changed) when the bag no longer allows
    // it. Returns the panel id of the ready row through `readyId`.
    bool Finish(RentalGameState& state, std::string& readyId);
    // "Indomie Goreng siap. Pilih Makan untuk mengonsumsi."
    std::string ReadyNotice() const;
    const std::string& EntryId() const { return entryId_; }
    bool Cooking() const { return cooking_; }
    bool Drink() const { return drink_; }

private:
    std::string entryId_;
    std::string name_;
    double duration_ = 0.0;
    double elapsed_ = 0.0;
    bool cooking_ = false;
    bool drink_ = false;
    bool running_ = false;
};

}  // namespace kv

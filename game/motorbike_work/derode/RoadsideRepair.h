#pragma once
// What Pak Bowo says and does at his bay on the taxi street, without his pictures: who may
// talk to him from where, the exchange step by step, and the pay at the end of a repair, taken
// only when the repair is stored. The scene's DerodeWorkshop draws him and runs the wrench
// work.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

struct LifeAction;

class RentalGameState;

class RoadsideRepair {
public:
    static constexpr std::int32_t RepairPrice = 200'000;
    static constexpr float ApproachX = 2.65f;
    static constexpr float ApproachY = 1.15f;
    static constexpr float RepairSeconds = 3.5f;
    static constexpr float RollSeconds = 1.25f;
    static constexpr const char* SaveFailedLine =
        "Perbaikannya belum bisa disimpan. Uangmu belum saya ambil. Coba lagi, ya.";

    // One line of the exchange: who speaks, the next button's caption and the options.
    struct Line {
        bool fromPlayer = false;
        std::string text;
        std::string caption = "Lanjut";
        std::vector<std::string> options;
        bool closing = false;  // the last line: "Selesai" closes
    };
    enum class Choice { Ignore, Close, Repair, Line };

    // How near a bay's storefront the player stands, from 0 at its door to 1 at the edge of
    // the talking area; above 1 (or not finite) is out of reach.
    static float Reach(engine::Vec2 player, float storefrontX, float streetY);

    int Step() const { return step_; }
    // The greeting for what he brings: nothing, an intact bike or a damaged one.
    Line Open(const RentalGameState& life);
    // The next button; false at the closing line (the exchange ends) and while the options
    // decide.
    bool Advance(const RentalGameState& life, Line& out);
    // An option at the offer (ignored at any other step); Line fills `out` with a closing
    // line.
    Choice Choose(int index, const RentalGameState& life, bool picturesReady, Line& out);
    // Pays and saves the repair of `model`: false with the record as it was when the repair or
    // the save fails, or the cash falls short.
    static bool Finish(RentalGameState& life, ShowroomMotor model,
                       const std::function<bool()>& save);
    // The same repair as the change the session runs: nothing changes when the cash falls short
    // or the bike cannot be repaired, and a failed save takes the payment back.
    static LifeAction Repair(ShowroomMotor model);
    // The line after the wrench work.
    Line Ending(bool paid, bool tankEmpty, const RentalGameState& life);

private:
    Line Closing(std::string text);
    Line NotEnoughCash(const RentalGameState& life);

    int step_ = 0;
};

}  // namespace kv

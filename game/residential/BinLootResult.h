#pragma once
// The words the street says once a bin's game is over, and the scrap it hands over. The
// multiplication sign of "×1" is written out here; the texts as first drafted had lost it.

#include <string>
#include <string_view>

#include "game/residential/ScavengeNodeKind.h"

namespace kv {

class BinCarromRound;
class BinSnakesRound;
struct PlayerInventoryData;
class PlayerVitals;

struct BinLootResult {
    static constexpr std::string_view BagFull = "Inventori penuh. Barang tidak dapat dibawa.";
    static constexpr std::string_view PickupBagFull = "Inventori penuh. Barang belum diambil.";

    std::string text;
    bool gained = false;  // the gain sound plays only then

    // "Dapat Kardus ×1. Masuk Barang Bekas."
    static std::string GainNotice(std::string_view productName);
    // "Ambil: energi -2 • nutrisi -1,5" at the player's present multipliers.
    static std::string CostHint(ScavengeNodeKind kind, const PlayerVitals& vitals);

    static BinLootResult Carrom(BinCarromRound& round, PlayerInventoryData& bag);
    static BinLootResult Snakes(BinSnakesRound& round, PlayerInventoryData& bag);
};

}  // namespace kv

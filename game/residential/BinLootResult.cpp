/*
 * Turns a finished bin game into the text shown to the player and a flag for whether scrap was
 * gained. Both games follow one path: a round not won gets a losing text, a won round must still
 * claim its reward into the bag, and only a successful claim counts as a gain. The cost hint for
 * searching and picking up is built here too.
 */
#include "game/residential/BinLootResult.h"

#include "engine/base/Format.h"
#include "game/core/life/PlayerVitals.h"
#include "game/residential/ScavengeRules.h"
#include "game/residential/ScrapCatalog.h"
#include "game/residential/bins/BinCarromRound.h"
#include "game/residential/bins/BinSnakesRound.h"

namespace kv {
namespace {

// An index outside the catalog gives an empty name instead of reading past the table.
std::string ProductName(std::int32_t product) {
    const auto& products = ScrapCatalog::Products();
    if (product < 0 || product >= static_cast<std::int32_t>(products.size()))
        return {};
    return std::string(products[static_cast<std::size_t>(product)].Name);
}

constexpr std::string_view Cancelled = "Pencarian dibatalkan. Tidak mendapat barang.";

}  // namespace

std::string BinLootResult::GainNotice(std::string_view productName) {
    return "Dapat " + std::string(productName) + " \u00d71. Masuk Barang Bekas.";
}

// Energy and nutrition scale by separate multipliers: a base energy cost of 2 at a multiplier of
// 1.5 shows as 3.
std::string BinLootResult::CostHint(ScavengeNodeKind kind, const PlayerVitals& vitals) {
    const bool bin = kind == ScavengeNodeKind::Bin;
    const double energy = ScavengeRules::EnergyCost(kind) * vitals.LossMultiplier();
    const double nutrition = ScavengeRules::NutritionCost(kind) * vitals.HungerLossMultiplier();
    return std::string(bin ? "Cari barang" : "Ambil") + ": energi -" +
           engine::FormatNumber(energy, "0.#") + " \u2022 nutrisi -" +
           engine::FormatNumber(nutrition, "0.#");
}

BinLootResult BinLootResult::Carrom(BinCarromRound& round, PlayerInventoryData& bag) {
    if (!round.Won()) {
        if (round.Scratched())
            return {"Master masuk lubang. Gagal! Bak sampah kosong.", false};
        if (round.Cancelled())
            return {std::string(Cancelled), false};
        return {"Bola target tidak masuk. Bak sampah kosong.", false};
    }
    // Claim is tried only after a win. When it fails, the player is told the bag is full and
    // gained stays false.
    if (!round.Claim(bag))
        return {std::string(BagFull), false};
    return {GainNotice(ProductName(round.RewardProduct())), true};
}

BinLootResult BinLootResult::Snakes(BinSnakesRound& round, PlayerInventoryData& bag) {
    const std::string square = "Kotak " + std::to_string(round.FinalSquare());
    if (!round.Won()) {
        if (round.Cancelled())
            return {std::string(Cancelled), false};
        return {square + ": ZONK! Bak sampah kosong.", false};
    }
    if (!round.Claim(bag))
        return {std::string(BagFull), false};
    return {
        square + ": dapat " + ProductName(round.RewardProduct()) + " \u00d71. Masuk Barang Bekas.",
        true};
}

}  // namespace kv

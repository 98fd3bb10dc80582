/*
 * Builds the bag's rows from the game state by overwriting the caller's list in place. Read runs
 * the Add functions in display order; each takes its slot from Next, which advances the shared
 * counter `used`, and rows left over from a longer earlier read are cut off at the end.
 * SourceTexts runs parallel to the rows and remembers the raw description each was rewritten from,
 * so AddOwned can skip the rewrite while the text is unchanged. This works only if the caller
 * keeps the rows and their sources together between reads.
 */
#include "game/phone/InventoryContents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/phone/PhoneInventory.h"
#include "game/residential/ScrapCatalog.h"
#include "game/room/KontrakanKitchen.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/kelontong/GroceryConsumption.h"
#include "game/shops/phone/PhoneShopCounter.h"

namespace kv {
namespace {

// The bag counts kitchen ingredients in the units the kiosk sells them by, not in the kitchen's
// own grams and pieces; by ingredient index.
constexpr std::string_view kScrapPrefix = "scrap/";
// Each unit starts with a space because it is appended straight to the number: 2 becomes "2 kg".
constexpr std::array<std::string_view, KontrakanKitchen::IngredientCount> kIngredientUnits{
    " kg", " kg", " saset", " bungkus", " kotak (100 pcs)"};

// The next row of the list, reusing a row (and its strings' storage) left from the last read.
InventoryEntry& Next(std::vector<InventoryEntry>& rows, std::size_t& used) {
    // The list grows only when no old row is left. Growing may move the rows, so a returned
    // reference must not be used after the next call.
    if (used == rows.size())
        rows.emplace_back();
    InventoryEntry& row = rows[used++];
    // The strings are not cleared here, so each Add function must set them all or a previous row's
    // text would show. AddOwned relies on the old Description still being there when it skips the
    // rewrite.
    row.Kind = InventoryItemKind::Item;
    row.Quantity = 0;
    row.Product = -1;
    row.Equipped = false;
    return row;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix simply compares unequal, as substr stops at its end.
    return text.substr(0, prefix.size()) == prefix;
}

// The row at `at` was filled from no stored description.
void Forget(InventoryContents::SourceTexts* sources, std::size_t at) {
    if (sources != nullptr)
        sources->valid[at] = false;
}

std::string BrandName(std::int32_t brand) {
    const auto& brands = KelontongCatalog::Products();
    // A brand index outside the catalogue, negative ones included, gets the general name instead
    // of reading past the list.
    if (brand < 0 || static_cast<std::size_t>(brand) >= brands.size())
        return "Rokok";
    return brands[static_cast<std::size_t>(brand)].Name;
}

void AddCash(const RentalGameState& state, std::vector<InventoryEntry>& rows, std::size_t& used) {
    InventoryEntry& row = Next(rows, used);
    row.Id = InventoryContents::CashId;
    row.Name = "Uang tunai";
    row.Category = "Uang";
    row.Kind = InventoryItemKind::Cash;
    row.Quantity = state.money;
    row.QuantityText = engine::FormatRupiah(state.money);
    row.Description = "Uang yang tersedia untuk belanja dan membayar tagihan.";
}

void AddCigarettes(const RentalGameState& state, std::vector<InventoryEntry>& rows,
                   std::size_t& used) {
    const auto& sticks = state.cigarettes.sticks;
    for (std::size_t brand = 0; brand < sticks.size(); ++brand) {
        // Brands without sticks get no row, so a row's place does not tell its brand; the id and
        // Product carry the index.
        if (sticks[brand] <= 0)
            continue;
        InventoryEntry& row = Next(rows, used);
        row.Id = InventoryContents::CigarettePrefix + std::to_string(brand);
        row.Name = BrandName(static_cast<std::int32_t>(brand));
        row.Category = InventoryContents::CigaretteCategory;
        row.Kind = InventoryItemKind::Cigarette;
        row.Product = static_cast<std::int32_t>(brand);
        row.Quantity = sticks[brand];
        row.QuantityText = std::to_string(sticks[brand]) + " batang";
        row.Description = "Stok rokok milikmu. Pilih Merokok untuk memakai satu batang.";
    }
}

void AddLitCigarette(const RentalGameState& state, std::vector<InventoryEntry>& rows,
                     std::size_t& used) {
    const CigaretteInventory& cigarettes = state.cigarettes;
    if (!cigarettes.HasLit())
        return;
    InventoryEntry& row = Next(rows, used);
    row.Id = InventoryContents::LitId;
    row.Name = BrandName(cigarettes.litProduct) + " (dipakai)";
    row.Category = InventoryContents::CigaretteCategory;
    row.Kind = InventoryItemKind::LitCigarette;
    row.Product = cigarettes.litProduct;
    row.Quantity = 1;
    row.QuantityText = "Sedang dipakai";
    // Rounded up, so 0.2 s left reads as 1 second rather than 0.
    const auto seconds = static_cast<std::int64_t>(std::ceil(cigarettes.remainingSeconds));
    row.Description = "Sisa pemakaian " + std::to_string(seconds) +
                      " detik. Bisa dilanjutkan tanpa memakai batang baru.";
}

void AddCylinder(const RentalGameState& state, std::vector<InventoryEntry>& rows,
                 std::size_t& used) {
    if (!state.kitchen.cylinderCarried)
        return;
    InventoryEntry& row = Next(rows, used);
    row.Id = InventoryContents::CylinderId;
    row.Name = "Tabung gas 3 kg";
    row.Category = std::string(KontrakanKitchen::GasCategory);
    row.Kind = InventoryItemKind::Item;
    row.Quantity = 1;
    // The text shows how full the cylinder is, while Quantity stays at one piece.
    row.QuantityText = std::to_string(state.kitchen.gasPercent) + "%";
    row.Description = "Tukar di kelontong atau pasang kembali di dapur.";
}

std::string ScrapDescription(const ScrapProduct& scrap, std::int32_t quantity) {
    // Widened to 64 bits before multiplying: 3,000,000 pieces at Rp1,000 make 3,000,000,000, more
    // than 32 bits can hold.
    const std::int64_t total = std::int64_t{quantity} * scrap.Value();
    return "Berat per buah: " + std::to_string(scrap.Grams) +
           " gram\nHarga per kg: " + engine::FormatRupiah(scrap.PricePerKg) +
           "\nNilai per buah: " + engine::FormatRupiah(scrap.Value()) +
           "\nEstimasi nilai total: Rp" + engine::FormatN0(total) +
           "\n\nJual di Pengepul Barang Bekas di Pinggiran Kota (07.00\u201321.30).";
}

void AddOwned(const OwnedItem& item, std::vector<InventoryEntry>& rows, std::size_t& used,
              InventoryContents::SourceTexts* sources) {
    InventoryEntry& row = Next(rows, used);
    // Assigning and then appending reuses the string's storage instead of building a temporary on
    // each refresh.
    row.Id.assign(InventoryContents::OwnedPrefix);
    row.Id += item.id;
    // An id that PhoneInventory reads a RAM size from is named by the phone shop's counter, not by
    // the stored name.
    if (int ram = 0; PhoneInventory::TryGetRam(item.id, ram))
        row.Name = PhoneShopCounter::ItemName(ram);
    else
        row.Name = item.name;
    row.Category = item.category;
    row.Kind = InventoryItemKind::Item;
    row.Quantity = item.quantity;
    row.Equipped = item.equipped;
    row.QuantityText = std::to_string(item.quantity);
    row.QuantityText += item.equipped ? " buah \u2022 dipakai" : " buah";
    // Only the kiosk's and the kitchen's ids can be groceries or ingredients, only "scrap/"
    // scrap: most of a full bag skips the catalogues.
    const bool kiosk = StartsWith(item.id, GroceryProduct::IdPrefix) ||
                       StartsWith(item.id, GroceryConsumption::PreparedPrefix);
    const GroceryProduct* grocery = kiosk ? GroceryConsumption::Find(item.id) : nullptr;
    const ScrapProduct* scrap =
        StartsWith(item.id, kScrapPrefix) ? ScrapCatalog::Find(item.id) : nullptr;
    // These rows compose their own description, so the mark goes. If it stayed, a later item in
    // this slot with the remembered stored text would keep the scrap's or grocery's description.
    if (scrap != nullptr || grocery != nullptr)
        Forget(sources, used - 1);
    if (scrap != nullptr) {
        const std::int64_t grams = std::int64_t{item.quantity} * scrap->Grams;
        row.QuantityText =
            std::to_string(item.quantity) + " buah \u2022 " + ScrapCatalog::Weight(grams);
        row.Description =
            SceneDisplayNames::ReplaceLegacyNames(ScrapDescription(*scrap, item.quantity));
        return;
    }
    // An ingredient only gets another quantity text; its description is still chosen by the steps
    // below.
    if (const std::int32_t ingredient = kiosk ? KontrakanKitchen::IngredientIndex(item.id) : -1;
        ingredient >= 0) {
        row.QuantityText = std::to_string(item.quantity);
        row.QuantityText += kIngredientUnits[static_cast<std::size_t>(ingredient)];
    }
    if (grocery != nullptr) {
        row.Description =
            SceneDisplayNames::ReplaceLegacyNames(GroceryConsumption::Describe(item.id, *grocery));
        return;
    }
    // Next has already moved the counter past this row, so its own index is one less.
    const std::size_t at = used - 1;
    // The comparison goes by slot, not by item. If a removed item shifts the list up, each row is
    // checked against the text last used in its new slot and rewritten when they differ; equal
    // texts give equal results, whichever item they belong to.
    if (sources != nullptr && sources->valid[at] && sources->text[at] == item.description)
        return;  // the row's text is already this description, rewritten
    row.Description = SceneDisplayNames::ReplaceLegacyNames(item.description);
    if (sources == nullptr)
        return;
    // The raw text is stored, not the rewritten one, because the next read compares against the
    // item's raw description.
    sources->text[at] = item.description;
    sources->valid[at] = true;
}

}  // namespace

std::vector<InventoryEntry> InventoryContents::Read(const RentalGameState& state) {
    std::vector<InventoryEntry> rows;
    // Without sources every stored description is rewritten.
    Read(state, rows);
    return rows;
}

void InventoryContents::Read(const RentalGameState& state, std::vector<InventoryEntry>& rows,
                             SourceTexts* sources) {
    std::size_t used = 0;
    if (sources != nullptr) {
        // Room for every row; a row of the last read that was not an owned item's has no
        // source, and one past the last read's end has none either.
        const std::size_t most = 3 + state.cigarettes.sticks.size() + state.inventory.items.size();
        sources->valid.resize(std::min(sources->valid.size(), rows.size()));
        // Trimming to the old rows and then growing makes each added mark false; marks of rows
        // that still exist are kept.
        sources->valid.resize(most, false);
        sources->text.resize(most);
    }
    AddCash(state, rows, used);
    AddCigarettes(state, rows, used);
    AddLitCigarette(state, rows, used);
    AddCylinder(state, rows, used);
    // Here `used` counts just the rows that come before the owned items, and their descriptions
    // were overwritten above. Clearing the marks stops an owned item that moves into such a slot
    // on a later read from matching an older source and keeping, say, a cigarette's text.
    for (std::size_t i = 0; i < used; ++i)
        Forget(sources, i);
    for (const OwnedItem& item : state.inventory.items)
        AddOwned(item, rows, used, sources);
    // Drops what remains of a longer earlier read, such as the rows of items since sold.
    rows.resize(used);
}

}  // namespace kv

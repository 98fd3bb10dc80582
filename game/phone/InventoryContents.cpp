#include "game/phone/InventoryContents.h"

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
constexpr std::array<std::string_view, KontrakanKitchen::IngredientCount> kIngredientUnits{
    " kg", " kg", " saset", " bungkus", " kotak (100 pcs)"};

std::string BrandName(std::int32_t brand) {
    const auto& brands = KelontongCatalog::Products();
    if (brand < 0 || static_cast<std::size_t>(brand) >= brands.size())
        return "Rokok";
    return brands[static_cast<std::size_t>(brand)].Name;
}

void AddCash(const RentalGameState& state, std::vector<InventoryEntry>& rows) {
    InventoryEntry& row = rows.emplace_back();
    row.Id = InventoryContents::CashId;
    row.Name = "Uang tunai";
    row.Category = "Uang";
    row.Kind = InventoryItemKind::Cash;
    row.Quantity = state.money;
    row.QuantityText = engine::FormatRupiah(state.money);
    row.Description = "Uang yang tersedia untuk belanja dan membayar tagihan.";
}

void AddCigarettes(const RentalGameState& state, std::vector<InventoryEntry>& rows) {
    const auto& sticks = state.cigarettes.sticks;
    for (std::size_t brand = 0; brand < sticks.size(); ++brand) {
        if (sticks[brand] <= 0)
            continue;
        InventoryEntry& row = rows.emplace_back();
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

void AddLitCigarette(const RentalGameState& state, std::vector<InventoryEntry>& rows) {
    const CigaretteInventory& cigarettes = state.cigarettes;
    if (!cigarettes.HasLit())
        return;
    InventoryEntry& row = rows.emplace_back();
    row.Id = InventoryContents::LitId;
    row.Name = BrandName(cigarettes.litProduct) + " (dipakai)";
    row.Category = InventoryContents::CigaretteCategory;
    row.Kind = InventoryItemKind::LitCigarette;
    row.Product = cigarettes.litProduct;
    row.Quantity = 1;
    row.QuantityText = "Sedang dipakai";
    const auto seconds = static_cast<std::int64_t>(std::ceil(cigarettes.remainingSeconds));
    row.Description = "Sisa pemakaian " + std::to_string(seconds) +
                      " detik. Bisa dilanjutkan tanpa memakai batang baru.";
}

void AddCylinder(const RentalGameState& state, std::vector<InventoryEntry>& rows) {
    if (!state.kitchen.cylinderCarried)
        return;
    InventoryEntry& row = rows.emplace_back();
    row.Id = InventoryContents::CylinderId;
    row.Name = "Tabung gas 3 kg";
    row.Category = std::string(KontrakanKitchen::GasCategory);
    row.Kind = InventoryItemKind::Item;
    row.Quantity = 1;
    row.QuantityText = std::to_string(state.kitchen.gasPercent) + "%";
    row.Description = "Tukar di kelontong atau pasang kembali di dapur.";
}

std::string ScrapDescription(const ScrapProduct& scrap, std::int32_t quantity) {
    const std::int64_t total = std::int64_t{quantity} * scrap.Value();
    return "Berat per buah: " + std::to_string(scrap.Grams) +
           " gram\nHarga per kg: " + engine::FormatRupiah(scrap.PricePerKg) +
           "\nNilai per buah: " + engine::FormatRupiah(scrap.Value()) +
           "\nEstimasi nilai total: Rp" + engine::FormatN0(total) +
           "\n\nJual di Pengepul Barang Bekas di Pinggiran Kota (07.00\u201321.30).";
}

std::string ItemName(const OwnedItem& item) {
    int ram = 0;
    if (PhoneInventory::TryGetRam(item.id, ram))
        return PhoneShopCounter::ItemName(ram);
    return item.name;
}

void AddOwned(const OwnedItem& item, std::vector<InventoryEntry>& rows) {
    InventoryEntry& row = rows.emplace_back();
    row.Id = InventoryContents::OwnedPrefix + item.id;
    row.Name = ItemName(item);
    row.Category = item.category;
    row.Kind = InventoryItemKind::Item;
    row.Quantity = item.quantity;
    row.Equipped = item.equipped;
    const std::string count = std::to_string(item.quantity);
    row.QuantityText = count + " buah" + (item.equipped ? " \u2022 dipakai" : "");
    const GroceryProduct* grocery = GroceryConsumption::Find(item.id);
    std::string description =
        grocery ? GroceryConsumption::Describe(item.id, *grocery) : item.description;
    if (const ScrapProduct* scrap = ScrapCatalog::Find(item.id)) {
        const std::int64_t grams = std::int64_t{item.quantity} * scrap->Grams;
        row.QuantityText = count + " buah \u2022 " + ScrapCatalog::Weight(grams);
        description = ScrapDescription(*scrap, item.quantity);
    }
    if (const std::int32_t ingredient = KontrakanKitchen::IngredientIndex(item.id);
        ingredient >= 0) {
        row.QuantityText = count + std::string(kIngredientUnits[ingredient]);
    }
    row.Description = SceneDisplayNames::ReplaceLegacyNames(description);
}

}  // namespace

std::vector<InventoryEntry> InventoryContents::Read(const RentalGameState& state) {
    std::vector<InventoryEntry> rows;
    Read(state, rows);
    return rows;
}

void InventoryContents::Read(const RentalGameState& state, std::vector<InventoryEntry>& rows) {
    rows.clear();
    rows.reserve(state.inventory.items.size() + state.cigarettes.sticks.size() + 3);
    AddCash(state, rows);
    AddCigarettes(state, rows);
    AddLitCigarette(state, rows);
    AddCylinder(state, rows);
    for (const OwnedItem& item : state.inventory.items)
        AddOwned(item, rows);
}

}  // namespace kv

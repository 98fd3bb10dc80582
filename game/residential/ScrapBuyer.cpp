/*
 * Values the unequipped goods in a bag and turns them into money. Quote and Sell use the same
 * filter and unit prices, so the amount tested against the cash limit is the worth of the goods
 * removed. Sell makes its checks before it changes the record, and SellAndSave adds a copy to
 * return to when saving fails.
 */
#include "game/residential/ScrapBuyer.h"

#include <algorithm>
#include <limits>

#include "engine/base/Format.h"
#include "game/phone/OwnedItem.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

constexpr std::int64_t MaxCash = std::numeric_limits<std::int32_t>::max();

bool Matches(const OwnedItem& item, std::optional<std::string_view> id) {
    return !item.equipped && (!id || item.id == *id);
}

}  // namespace

const std::array<StolenProduct, 3>& ScrapBuyer::StolenProducts() {
    static const std::array<StolenProduct, 3> products{{
        {"stolen/laptop", "Laptop", 3'000'000},
        {"stolen/phone", "HP", 500'000},
        {"stolen/jewelry", "Perhiasan", 2'000'000},
    }};
    return products;
}

// The category must match as well as the id; otherwise the item is worth nothing here.
std::int32_t ScrapBuyer::StolenValue(const OwnedItem& item) {
    if (item.category != PlayerInventoryData::StolenCategory)
        return 0;
    for (const StolenProduct& product : StolenProducts()) {
        if (product.Id == item.id)
            return product.Price;
    }
    return 0;
}

std::int32_t ScrapBuyer::UnitValue(const OwnedItem& item) {
    const ScrapProduct* scrap = ScrapCatalog::Find(item.id);
    return scrap ? scrap->Value() : StolenValue(item);
}

std::int32_t ScrapBuyer::Stock(const RentalGameState& record, std::string_view id) {
    // Summed in 64 bits and capped at the end, so several large stacks can't overflow the narrower
    // result.
    std::int64_t stock = 0;
    for (const OwnedItem& item : record.inventory.items) {
        if (Matches(item, id))
            stock += item.quantity;
    }
    return static_cast<std::int32_t>(std::min(stock, MaxCash));
}

std::int64_t ScrapBuyer::Quote(const RentalGameState& record, std::optional<std::string_view> id) {
    std::int64_t total = 0;
    for (const OwnedItem& item : record.inventory.items) {
        if (Matches(item, id))
            total += static_cast<std::int64_t>(item.quantity) * UnitValue(item);
    }
    return total;
}

bool ScrapBuyer::Sell(RentalGameState& record, std::optional<std::string_view> id,
                      std::int64_t& proceeds) {
    proceeds = 0;
    const std::int64_t amount = Quote(record, id);
    // Below 1 there is nothing to pay for; above MaxCash the cast to 32 bits would lose value.
    if (amount < 1 || amount > MaxCash)
        return false;
    const auto credit = static_cast<std::int32_t>(amount);
    if (static_cast<std::int64_t>(record.money) + record.IncomeCredit(credit) > MaxCash)
        return false;
    // Stolen income is credited apart from scrap income. One laptop and ten plastic bottles make
    // 3,000,560, of which 3,000,000 is stolen and 560 is scrap.
    std::int64_t stolen = 0;
    std::erase_if(record.inventory.items, [&](const OwnedItem& item) {
        // Goods without a price stay in the bag, since the quote paid nothing for them.
        if (!Matches(item, id) || UnitValue(item) == 0)
            return false;
        stolen += static_cast<std::int64_t>(item.quantity) * StolenValue(item);
        return true;
    });
    proceeds = amount;
    record.CreditIncome(static_cast<std::int32_t>(amount - stolen), false, true);
    record.CreditIncome(static_cast<std::int32_t>(stolen), true, true);
    return true;
}

std::string ScrapBuyer::SellAndSave(RentalGameState& record, std::optional<std::string_view> id,
                                    const RentalGameState::SaveCallback& save) {
    // Both copies are taken before Sell, which changes the wallet and the bag together.
    const RentalGameState::WalletValue wallet = record.Wallet();
    PlayerInventoryData bag = record.inventory;
    std::int64_t proceeds = 0;
    if (!Sell(record, id, proceeds))
        return std::string(Refused);
    // Without a callback the sale stands as it is.
    if (save && !save()) {
        record.SetWallet(wallet);
        record.inventory = std::move(bag);
        return std::string(SaveFailed);
    }
    return "Terjual! Kamu menerima " +
           engine::FormatRupiah(static_cast<std::int64_t>(record.money) - wallet.money) + ".";
}

}  // namespace kv

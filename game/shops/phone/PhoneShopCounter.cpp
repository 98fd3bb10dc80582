/*
 * Applies the rules of a phone counter to a life record and words its answers. Open resets the
 * selection and the tab, Select and ShowDataTab change them and return a status line, and Draw
 * turns both, with the record, into captions and enabled flags. Buy, BuyData and Repay test the
 * rules again instead of relying on those flags. They are const, so a selection outlives a sale
 * until the caller drops it.
 */
#include "game/shops/phone/PhoneShopCounter.h"

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"

namespace kv {
namespace {

using engine::FormatRupiah;

struct Model {
    int ram;
    const char* name;
};

// Button order, which RamOptions passes on and the selection indexes. The RAM size is also the key
// for the name, the price and the inventory id, so each size may appear once.
constexpr std::array<Model, PhoneShopCounter::ModelCount> kModels = {{
    {1, "Nokiyah C1"},
    {2, "Vivoo Y2"},
    {3, "Oppoh A3"},
    {4, "Xiaomay Mi 4"},
    {6, "Realmeh C6"},
    {8, "Samsoong Galaksi 8"},
    {12, "Googol Piksel 12"},
    {16, "iPisang Pro Max"},
}};

// Does no range check; an index from outside has to pass ValidPackage first.
const PhoneMobileData::Package& PackageAt(int i) {
    return PhoneMobileData::Packages()[static_cast<std::size_t>(i)];
}

bool ValidPackage(int i) {
    return i >= 0 && i < static_cast<int>(PhoneMobileData::Packages().size());
}

}  // namespace

const std::array<int, PhoneShopCounter::ModelCount>& PhoneShopCounter::RamOptions() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::array<int, ModelCount> options = [] {
        std::array<int, ModelCount> rams{};
        for (std::size_t i = 0; i < kModels.size(); ++i)
            rams[i] = kModels[i].ram;
        return rams;
    }();
    return options;
}

std::string PhoneShopCounter::ModelName(int ram) {
    for (const Model& model : kModels) {
        if (model.ram == ram)
            return model.name;
    }
    return "HP";
}

std::string PhoneShopCounter::ItemName(int ram) {
    return ModelName(ram) + " RAM " + std::to_string(ram) + " GB";
}

// The limit is inclusive: the 6 GB model at 3,000,000 qualifies, the 8 GB one at 4,000,000 does
// not. A price of 0, which SelectedPrice gives when nothing is selected, is refused, and so is a
// second credit while one is running.
bool PhoneShopCounter::CanBuyOnCredit(const RentalGameState& state, std::int64_t price) {
    return price > 0 && price <= MaxCreditPrice && !state.phoneCredit.IsActive();
}

std::string PhoneShopCounter::BillDetails(const RentalGameState& state) {
    const PhoneCredit& credit = state.phoneCredit;
    // The next instalment and its due date are asked for only once a credit is known to be
    // running.
    if (!credit.IsActive())
        return "HP sampai Rp3.000.000 bisa dibeli secara utang.";
    const int next = credit.NextInstallment();
    return "Sisa cicilan: " + FormatRupiah(credit.Remaining()) +
           " \u2022 Denda: " + FormatRupiah(credit.CurrentBill(state.gameSeconds).penalty) +
           "\nJatuh tempo cicilan ke-" + std::to_string(next) + ": " +
           engine::FormatDate(credit.DueDate(next), "d MMM, HH:mm") + ".";
}

std::string PhoneShopCounter::PackageCaption(int i) {
    if (!ValidPackage(i))
        return {};
    const PhoneMobileData::Package& p = PackageAt(i);
    return PhoneMobileData::FormatQuota(p.megabytes) + "  /  " + std::to_string(p.days) +
           " hari  /  " + FormatRupiah(p.price);
}

bool PhoneShopCounter::OwnsPhone(const RentalGameState& state) {
    return PhoneInventory::BestOwnedRam(state.inventory) > 0;
}

// Shared by Draw and BuyData, so a button's state and the sale itself follow one rule. The index
// is tested before PackageAt reads the list, and having exactly the price is enough.
bool PhoneShopCounter::PackageAllowed(const RentalGameState& state, int package) {
    if (!ValidPackage(package))
        return false;
    const PhoneMobileData::Package& p = PackageAt(package);
    return OwnsPhone(state) && state.money >= p.price &&
           state.phoneMobileData.CanAddPackage(p.megabytes, state.gameSeconds);
}

std::int32_t PhoneShopCounter::SelectedPrice() const {
    return selected_ < 0 ? 0 : PriceOf(RamOptions()[static_cast<std::size_t>(selected_)]);
}

PhoneShopCounter::View PhoneShopCounter::Draw(const RentalGameState& state) const {
    View v;
    const std::string cash = "Tunai: " + FormatRupiah(state.money);
    v.tabCaption = showingData_ ? "KEMBALI KE DAFTAR HP" : "PAKET DATA INTERNET";
    if (showingData_) {
        // Package flags are filled in on this tab alone; on the phones tab they keep their default
        // of false. A slot beyond the end of the package list also comes out false, through
        // ValidPackage.
        v.wallet = cash + "    Kuota: " + state.phoneMobileData.BalanceLabelAt(state.gameSeconds);
        for (int i = 0; i < static_cast<int>(v.packageEnabled.size()); ++i)
            v.packageEnabled[static_cast<std::size_t>(i)] = PackageAllowed(state, i);
    }
    const std::int64_t bill = state.phoneCredit.CurrentBill(state.gameSeconds).Amount();
    if (!showingData_)
        v.wallet = cash + "   \u2022   Tagihan HP: " + FormatRupiah(bill);
    const std::int32_t price = SelectedPrice();
    // The selection has to be tested as well, because with none the price is 0 and any balance of
    // 0 or more would pass.
    v.buyEnabled = selected_ >= 0 && state.money >= price;
    v.buyCaption = selected_ < 0 ? "BELI TUNAI" : "TUNAI \u2022 " + FormatRupiah(price);
    v.creditEnabled = CanBuyOnCredit(state, price);
    // A bill is paid whole or not at all, so cash below the full amount, penalty included,
    // disables the button.
    v.repayEnabled = bill > 0 && state.money >= bill;
    v.repayCaption = bill > 0 ? "BAYAR \u2022 " + FormatRupiah(bill) : "BAYAR UTANG";
    return v;
}

std::string PhoneShopCounter::Open(const RentalGameState& state) {
    selected_ = -1;
    return ShowDataTab(state, false);
}

// The selected model is left alone, so it is still chosen when the player comes back from the data
// tab. Open clears it before calling this.
std::string PhoneShopCounter::ShowDataTab(const RentalGameState& state, bool show) {
    showingData_ = show;
    if (!show)
        return BillDetails(state);
    return OwnsPhone(state) ? "Paket dibayar tunai. Sisa kuota hangus saat masa aktif habis."
                            : "Beli HP dulu untuk mengisi kuota.";
}

std::string PhoneShopCounter::Select(const RentalGameState& state, int index) {
    // A bad index returns an empty text and leaves the earlier selection in place.
    if (index < 0 || index >= ModelCount)
        return {};
    selected_ = index;
    const std::int32_t price = SelectedPrice();
    // The cash-only answer comes before the running credit, since such a model could not be had on
    // credit even with the debt cleared.
    if (price > MaxCreditPrice)
        return "Model di atas Rp3.000.000 wajib dibayar tunai.";
    if (state.phoneCredit.IsActive())
        return BillDetails(state);
    // A fifth of the price is the 20% interest: for the 4 GB model 2,000,000 + 400,000 =
    // 2,400,000, or 240,000 in each of ten instalments. The text spells out the 10, so it has to
    // change together with InstallmentCount. This is just the quote; the debt itself is made by
    // PhoneCredit::ForPurchase in Buy.
    const std::int32_t total = price + price / 5;
    return "Bunga 20% \u2022 10 \u00d7 " + FormatRupiah(total / PhoneCredit::InstallmentCount) +
           " setiap 7 hari.";
}

PhoneShopCounter::Sale PhoneShopCounter::Buy(RentalGameState& state, bool onCredit) const {
    // An empty Sale means nothing changed and there is nothing to say.
    if (showingData_ || selected_ < 0)
        return {};
    const int ram = RamOptions()[static_cast<std::size_t>(selected_)];
    const std::int32_t price = PriceOf(ram);
    if (onCredit && !CanBuyOnCredit(state, price)) {
        return {false, state.phoneCredit.IsActive()
                           ? "Lunasi utang HP sebelum mengambil utang baru."
                           : "Model ini tidak bisa dibeli secara utang."};
    }
    if (!onCredit && state.money < price)
        return {false, "Uang tunai tidak cukup."};
    const std::string id = PhoneInventory::ItemId(ram);
    // A second phone of a size already held joins that stack under the name it was given.
    std::string name = ItemName(ram);
    for (const OwnedItem& item : state.inventory.items) {
        if (item.id == id) {
            name = item.name;
            break;
        }
    }
    const std::string description = "Ponsel dengan RAM " + std::to_string(ram) + " GB.";
    // The phone goes in before anything is charged, so a refused Add leaves the cash and the
    // credit as they were.
    if (!state.inventory.Add(id, name, "Elektronik", 1, description))
        return {false, "HP tidak bisa ditambahkan ke inventori."};
    // Has to follow Add, so that the new phone is counted. It selects the best phone held, not the
    // one just bought: with 8 GB in the bag, buying 2 GB still selects the 8 GB phone.
    state.phoneBattery.SelectPhone(PhoneInventory::BestOwnedRam(state.inventory));
    if (onCredit)
        state.phoneCredit = PhoneCredit::ForPurchase(price, state.gameSeconds);
    else
        state.money -= price;
    // BillDetails reads the credit set just above, so the buyer sees the first due date at once.
    return {true, onCredit ? BillDetails(state) : ItemName(ram) + " masuk ke inventori."};
}

PhoneShopCounter::Sale PhoneShopCounter::BuyData(RentalGameState& state, int package) const {
    // PackageAllowed has already compared the cash with the price, so the subtraction below cannot
    // take the balance under zero.
    if (!showingData_ || !PackageAllowed(state, package))
        return {};
    const PhoneMobileData::Package& p = PackageAt(package);
    state.money -= p.price;
    state.phoneMobileData.AddPackage(p.megabytes, p.days, state.gameSeconds);
    return {true, "Paket " + PhoneMobileData::FormatQuota(p.megabytes) + " aktif selama " +
                      std::to_string(p.days) + " hari."};
}

PhoneShopCounter::Sale PhoneShopCounter::Repay(RentalGameState& state) const {
    if (showingData_)
        return {};
    std::int64_t amount = 0;
    // Read before TryPay, which may alter the credit; it tells a lack of cash from having nothing
    // due when the payment is refused.
    const bool billDue = state.phoneCredit.CurrentBill(state.gameSeconds).Amount() > 0;
    if (!state.phoneCredit.TryPay(state.gameSeconds, state.money, amount)) {
        return {false, billDue ? "Uang tunai kurang untuk membayar tagihan penuh."
                               : "Belum ada tagihan yang harus dibayar."};
    }
    // Tested after the payment: the last instalment ends the credit, and no remainder is quoted
    // then.
    if (!state.phoneCredit.IsActive())
        return {true, "Utang HP sudah lunas."};
    return {true, "Tagihan " + FormatRupiah(amount) + " dibayar. Sisa cicilan " +
                      FormatRupiah(state.phoneCredit.Remaining()) + "."};
}

}  // namespace kv

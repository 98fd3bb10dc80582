/*
 * Runs the shop counter's screen: which rows show, what the labels say, which buttons work, and
 * what a press does. The texts and buttons follow CurrentView, one of shop, stock or debt,
 * together with the focused row and the basket. Choose fills the basket, and Checkout then pays
 * the debt, buys the basket or selects a cigarette brand, depending on the view. Actions return
 * the notice to display and report through changed whether the game state was altered. Rows use
 * one shop index throughout, with the cigarette brands first.
 */
#include "game/shops/kelontong/KelontongCounter.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/KelontongPurchase.h"
#include "game/shops/KelontongStock.h"
#include "game/shops/ShopCreditPayment.h"

namespace kv {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    // Narrows the view without copying, so the result lives only as long as the caller's text.
    // Text made of white space alone ends up empty.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool IsBrand(std::int32_t index) {
    // Brands take the indexes from 0 up to BrandCount, so the range test is enough to tell them
    // from other goods.
    return index >= 0 && index < KelontongCatalog::BrandCount();
}

std::string Money(std::int64_t amount) {
    return engine::FormatRupiah(amount);
}

}  // namespace

// ---- views

std::string KelontongCounter::Open(const RentalGameState& state) {
    reviewingDebt_ = false;
    owned_ = false;
    // Opening the counter starts with an empty basket, while SwitchView leaves the basket as it
    // is.
    order_.Clear();
    FocusSelectedBrand(state);
    return ShopNotice;
}

std::string KelontongCounter::SwitchView(const RentalGameState& state, bool owned) {
    reviewingDebt_ = false;
    owned_ = owned;
    FocusSelectedBrand(state);
    // With the selected brand out of stock, the focus goes to the first brand that has some: if
    // brand 2 is selected but only 1 and 4 are held, it moves to 1. If none is held, the selected
    // brand keeps the focus.
    if (owned && KelontongStock::Of(state, focused_) <= 0) {
        for (std::int32_t b = 0; b < KelontongCatalog::BrandCount(); ++b) {
            if (KelontongStock::Of(state, b) > 0) {
                focused_ = b;
                break;
            }
        }
    }
    return owned ? StockNotice : ShopNotice;
}

bool KelontongCounter::EnterDebt() {
    // A counter that takes cash only has no debt view; the refusal leaves the current view alone.
    if (cashOnly_)
        return false;
    reviewingDebt_ = true;
    return true;
}

std::string KelontongCounter::Clear() {
    order_.Clear();
    return ClearedNotice;
}

void KelontongCounter::FocusSelectedBrand(const RentalGameState& state) {
    // Brings a selection outside the brand range back to the nearest brand, so the focus is a
    // usable row. This needs at least one brand in the catalog.
    focused_ = std::clamp(state.cigarettes.selected, 0, KelontongCatalog::BrandCount() - 1);
}

// ---- rows

bool KelontongCounter::SoldHere(std::int32_t index) const {
    if (!streetStore_)
        return true;
    const std::string category = KelontongGroceries::Category(index);
    // Compared by exact text, so these two names must match the spelling used in
    // KelontongGroceries.
    return category != "Bahan makanan mentah" && category != "Tabung Gas";
}

std::optional<std::string> KelontongCounter::Choose(const RentalGameState& state,
                                                    std::int32_t index) {
    // Three kinds of answer leave this method: nullopt when the row cannot be chosen at all, an
    // empty string when the choice worked without a notice, and a text when the player must be
    // told why nothing was added.
    if (index < 0 || index >= RowCount || (!owned_ && !SoldHere(index)))
        return std::nullopt;
    reviewingDebt_ = false;
    // Set before the restriction and limit checks, so a product that is refused still becomes the
    // one described on the side card.
    focused_ = index;
    if (owned_)
        return std::string();
    if (auto message = KelontongOrder::RestrictionMessage(
            KelontongPurchase::ProductRestriction(state, index))) {
        return *message;
    }
    if (!order_.Add(index)) {
        // Add gives no reason for its refusal, so the notice is picked by product: the gas
        // exchange has its own text, other rows get the one for the basket.
        const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
        return grocery && grocery->Id() == KelontongGroceries::GasExchangeId ? GasLimitNotice
                                                                             : BasketLimitNotice;
    }
    return std::string();
}

void KelontongCounter::Remove(std::int32_t index) {
    // The basket can be changed in the shop view alone; a press while looking at stock or debt
    // does nothing.
    if (!owned_ && !reviewingDebt_)
        order_.Remove(index);
}

bool KelontongCounter::Visible(const RentalGameState& state, std::int32_t index,
                               std::int32_t category, std::string_view search) const {
    // A row must pass four filters in turn: sold here, category, search text and stock. The first
    // applies to the shop and the last to owned goods.
    if (!owned_ && !SoldHere(index))
        return false;
    const auto& categories = KelontongGroceries::Categories();
    // Category 0, a negative one or one past the list filters nothing, so such a value shows all
    // categories.
    if (category > 0 && category < static_cast<std::int32_t>(categories.size()) &&
        KelontongGroceries::Category(index) != categories[category]) {
        return false;
    }
    // Both sides are lowered and the search is trimmed, so " KoPi " finds any name containing
    // "kopi". An empty search matches all names.
    const std::string needle = Lower(Trim(search));
    if (!needle.empty() && Lower(Name(index)).find(needle) == std::string::npos)
        return false;
    if (owned_ && KelontongStock::Of(state, index) < 1) {
        // The last cigarette of a brand may be burning when its stock is already 0; its row stays
        // visible until it is out.
        const bool burning = state.cigarettes.HasLit() && state.cigarettes.litProduct == index;
        if (!burning)
            return false;
    }
    return true;
}

std::vector<std::int32_t> KelontongCounter::VisibleRows(const RentalGameState& state,
                                                        std::int32_t category,
                                                        std::string_view search) const {
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i < RowCount; ++i) {
        // Stores shop indexes in rising order. After filtering, a place in this list differs from
        // the index it holds, and the other methods expect the index.
        if (Visible(state, i, category, search))
            rows.push_back(i);
    }
    return rows;
}

std::string KelontongCounter::CountBadge(std::int64_t stock) {
    // Keeps the badge within four characters: 999 shows as "999", 1000 as "999+".
    return stock >= 1000 ? std::string("999+") : std::to_string(stock);
}

std::string KelontongCounter::Badge(const RentalGameState& state, std::int32_t index) const {
    if (owned_)
        return CountBadge(KelontongStock::Of(state, index));
    const std::int32_t n = order_.Quantity(index);
    return n == 0 ? std::string("+") : std::to_string(n);
}

std::string KelontongCounter::PriceText(const RentalGameState& state, std::int32_t index) const {
    // Unit begins with a space, so a stock of 12 cigarettes reads "12 batang".
    if (owned_)
        return std::to_string(KelontongStock::Of(state, index)) + Unit(index);
    return Money(order_.UnitPrice(index));
}

std::string KelontongCounter::Unit(std::int32_t index) {
    if (IsBrand(index))
        return " batang";
    return index == KelontongCatalog::SilverPaintIndex() ? " kaleng" : " buah";
}

std::string KelontongCounter::Name(std::int32_t index) {
    if (index < 0 || index >= RowCount)
        return {};
    // Groceries are asked first; what they do not know, such as a brand, is taken from the
    // catalog. The range test above protects that second lookup.
    if (const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index))
        return grocery->Name();
    return KelontongCatalog::ShopProduct(index).Name;
}

std::string KelontongCounter::Description(std::int32_t index) {
    if (IsBrand(index))
        return "Rokok isi 12 batang. Satu batang selesai dihisap menambah 10 energi.";
    if (index == KelontongCatalog::SilverPaintIndex())
        return "Cat silver. Dibawa untuk bekerja sebagai manusia silver di HighwaySilver.";
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    return grocery ? grocery->Description() : std::string();
}

// ---- the side card

std::string KelontongCounter::Wallet(const RentalGameState& state) const {
    return "UANGMU " + Money(state.money);
}

std::string KelontongCounter::Heading() const {
    switch (CurrentView()) {
        case View::Debt:
            return "UTANG KELONTONG";
        case View::Stock:
            return "PERSEDIAAN";
        case View::Shop:
            break;
    }
    return "BELANJAMU";
}

bool KelontongCounter::HoldsAnything(const RentalGameState& state) const {
    // A lit cigarette counts as a holding even with no stock left, in line with Visible, so the
    // stock view does not claim to be empty while its row is showing.
    if (state.cigarettes.HasLit())
        return true;
    for (std::int32_t i = 0; i < RowCount; ++i) {
        if (KelontongStock::Of(state, i) > 0)
            return true;
    }
    return false;
}

std::string KelontongCounter::Summary(const RentalGameState& state) const {
    switch (CurrentView()) {
        case View::Debt:
            return "Bayar sesuai uang yang tersedia.\nSisa tagihan tetap dicatat sebagai utang.";
        case View::Stock:
            if (!HoldsAnything(state))
                return "Persediaan masih kosong.\nBeli lewat tab Belanja.";
            return Name(focused_) +
                   "\nStok: " + std::to_string(KelontongStock::Of(state, focused_)) +
                   Unit(focused_);
        case View::Shop:
            break;
    }
    return order_.Count() == 0 ? std::string("Pilih produk.\nKetuk + untuk tambah jumlah.")
                               : order_.Summary();
}

std::string KelontongCounter::Details(const RentalGameState& state) const {
    if (CurrentView() != View::Debt)
        return Description(focused_);
    const std::int32_t debt = state.kelontong.debt;
    // Previews a payment without making it: 5000 in the wallet against a debt of 8000 shows 5000
    // paid and 3000 left. A wallet below zero counts as 0, so the payment shown is never negative.
    const std::int32_t paid = std::min(std::max(state.money, 0), debt);
    return "Dibayar: " + Money(paid) + "\nSisa: " + Money(debt - paid);
}

std::string KelontongCounter::TotalLabel() const {
    switch (CurrentView()) {
        case View::Debt:
            return "UTANG";
        case View::Stock:
            return "STOK";
        case View::Shop:
            break;
    }
    return "TOTAL";
}

std::string KelontongCounter::TotalText(const RentalGameState& state) const {
    switch (CurrentView()) {
        case View::Debt:
            return Money(state.kelontong.debt);
        case View::Stock:
            return std::to_string(KelontongStock::Of(state, focused_)) + Unit(focused_);
        case View::Shop:
            break;
    }
    return Money(order_.Total());
}

bool KelontongCounter::TotalRed(const RentalGameState& state) const {
    if (CurrentView() == View::Debt)
        return true;
    // A wallet that exactly covers the total is not red, matching MainEnabled, which lets that
    // purchase through.
    return CurrentView() == View::Shop && state.money < order_.Total();
}

std::string KelontongCounter::MainLabel() const {
    switch (CurrentView()) {
        case View::Debt:
            return "Bayar";
        case View::Stock:
            return IsBrand(focused_) ? "Pakai" : "Tersimpan";
        case View::Shop:
            break;
    }
    return "Beli";
}

bool KelontongCounter::MainEnabled(const RentalGameState& state) const {
    if (state.vitals.IsDead())
        return false;
    switch (CurrentView()) {
        case View::Debt:
            // One unit of money is enough here, because a debt may be paid in parts; the shop view
            // below asks for the full total.
            return std::min(state.money, state.kelontong.debt) >= 1;
        case View::Stock:
            // Cigarettes are the one kind of stock used from this screen, so the button stays off
            // for other goods.
            return IsBrand(focused_) && KelontongStock::Of(state, focused_) > 0;
        case View::Shop:
            break;
    }
    return order_.Count() > 0 && state.money >= order_.Total();
}

bool KelontongCounter::ClearEnabled() const {
    // In the debt view this button is the way back, as ClearLabel shows, so it works even with an
    // empty basket.
    return CurrentView() == View::Debt || order_.Count() > 0;
}

std::string KelontongCounter::ClearLabel() const {
    return CurrentView() == View::Debt ? "Kembali" : "Kosongkan";
}

bool KelontongCounter::KasbonEnabled(const RentalGameState& state) const {
    // Asks about the basket's total, so the button can switch off as the basket grows.
    return ShowsKasbon() && !state.vitals.IsDead() && state.kelontong.CanBorrow(order_.Total());
}

std::string KelontongCounter::DebtText(const RentalGameState& state) {
    return "Utang: " + Money(state.kelontong.debt) + " \u2022 Bayar";
}

bool KelontongCounter::DebtEnabled(const RentalGameState& state) {
    return state.kelontong.debt > 0;
}

// ---- actions

std::string KelontongCounter::Checkout(RentalGameState& state, bool& changed) {
    // Cleared first so that the early returns below report no change.
    changed = false;
    if (state.vitals.IsDead())
        return {};
    switch (CurrentView()) {
        case View::Debt: {
            const std::int32_t paid = ShopCreditPayment::Pay(state, state.kelontong);
            changed = true;
            if (paid == 0)
                return NoMoneyForDebtNotice;
            return "Dibayar " + Money(paid) + ". Sisa utang " + Money(state.kelontong.debt) + ".";
        }
        case View::Shop:
            return Purchase(state, false, changed);
        case View::Stock:
            break;
    }
    // Reached from the stock view alone, since the other two cases return. Select can still refuse
    // the brand, and then nothing is reported as changed.
    if (!IsBrand(focused_) || !state.cigarettes.Select(focused_))
        return {};
    changed = true;
    return BrandChosenNotice;
}

std::string KelontongCounter::Purchase(RentalGameState& state, bool onCredit, bool& changed) {
    changed = false;
    // Checks the view and the body itself, because a purchase on credit does not have to come
    // through Checkout.
    if (CurrentView() != View::Shop || state.vitals.IsDead())
        return {};
    if (onCredit && cashOnly_)
        return CashOnlyNotice;
    const KelontongPurchaseResult result = KelontongPurchase::Buy(order_, state, onCredit);
    // Buy's result decides this, so a refused purchase does not count as a change.
    changed = result == KelontongPurchaseResult::Purchased;
    return PurchaseNotice(result, state, onCredit);
}

std::string KelontongCounter::PurchaseNotice(KelontongPurchaseResult result,
                                             const RentalGameState& state, bool onCredit) {
    if (result == KelontongPurchaseResult::Purchased) {
        // The state is read after the purchase, so the debt named here is the account's current
        // one.
        return onCredit ? "Produk masuk inventori. Utang: " + Money(state.kelontong.debt) + "."
                        : std::string(PurchasedNotice);
    }
    // Restrictions on single products have their texts in KelontongOrder, shared with Choose, so
    // both places explain a refusal in the same words. The switch below handles what is left.
    if (auto message = KelontongOrder::RestrictionMessage(result))
        return *message;
    switch (result) {
        case KelontongPurchaseResult::InsufficientFunds:
            return "Uang belum cukup. Kurangi belanja dulu.";
        case KelontongPurchaseResult::InventoryFull:
            return "Persediaan sudah penuh.";
        case KelontongPurchaseResult::CreditLimit:
            // The amount is fixed text and does not follow the account's credit rule; a change to
            // that rule needs this line changed too.
            return "Utang maksimal Rp50.000. Kurangi belanja atau bayar utang dulu.";
        default:
            break;
    }
    return "Pilih produk terlebih dahulu.";
}

}  // namespace kv

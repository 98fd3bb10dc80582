#pragma once
// The rules of the grocery kiosk's window, apart from drawing: the three views (shop, stock,
// kasbon debt), the basket, which rows show for a filter, and every text of the side card. The
// window (KelontongUI) draws the rows and panels from these answers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shops/KelontongOrder.h"
#include "game/shops/KelontongPurchaseResult.h"

namespace kv {

class RentalGameState;

class KelontongCounter {
public:
    enum class View { Shop, Stock, Debt };

    static constexpr const char* ShopNotice = "Harga per satuan. Rokok isi 12 batang per bungkus.";
    static constexpr const char* StockNotice =
        "Persediaan kelontong milikmu. Makanan dan minuman tersimpan di tas.";
    static constexpr const char* ClearedNotice = "Belanja dikosongkan.";
    static constexpr const char* CashOnlyNotice = "Di sini hanya menerima pembayaran tunai.";
    static constexpr const char* PurchasedNotice = "Pembelian berhasil. Produk masuk inventori.";
    static constexpr const char* BrandChosenNotice = "Merek dipilih untuk rokok berikutnya.";
    static constexpr const char* NoMoneyForDebtNotice = "Uang belum tersedia untuk membayar utang.";
    static constexpr const char* GasLimitNotice = "Hanya bisa menukar satu tabung.";
    static constexpr const char* BasketLimitNotice =
        "Maksimal 9 per produk dan 20 produk per belanja.";
    static constexpr std::int32_t RowCount = 132;

    explicit KelontongCounter(bool cashOnly = false) : cashOnly_(cashOnly) {}

    bool CashOnly() const { return cashOnly_; }
    void SetCashOnly(bool value) { cashOnly_ = value; }
    // The endless street's stores sell no raw ingredients and no gas.
    bool StreetStore() const { return streetStore_; }
    void SetStreetStore(bool value) { streetStore_ = value; }
    View CurrentView() const {
        return reviewingDebt_ ? View::Debt : owned_ ? View::Stock : View::Shop;
    }
    bool Owned() const { return owned_; }
    std::int32_t Focused() const { return focused_; }
    KelontongOrder& Basket() { return order_; }
    const KelontongOrder& Basket() const { return order_; }

    // ---- views; each returns the notice to show
    std::string Open(const RentalGameState& state);
    std::string SwitchView(const RentalGameState& state, bool owned);
    // The debt view, only outside cash-only windows.
    bool EnterDebt();
    void LeaveDebt() { reviewingDebt_ = false; }
    std::string Clear();

    // ---- rows
    bool SoldHere(std::int32_t index) const;
    // A tap on a row: focuses it, and in the shop view puts one unit in the basket. Nothing
    // (no notice) when it is ignored.
    std::optional<std::string> Choose(const RentalGameState& state, std::int32_t index);
    void Remove(std::int32_t index);
    bool Visible(const RentalGameState& state, std::int32_t index, std::int32_t category,
                 std::string_view search) const;
    std::vector<std::int32_t> VisibleRows(const RentalGameState& state, std::int32_t category,
                                          std::string_view search) const;
    std::string Badge(const RentalGameState& state, std::int32_t index) const;
    std::string PriceText(const RentalGameState& state, std::int32_t index) const;
    static std::string CountBadge(std::int64_t stock);
    static std::string Unit(std::int32_t index);
    static std::string Name(std::int32_t index);
    static std::string Description(std::int32_t index);

    // ---- the side card
    std::string Wallet(const RentalGameState& state) const;
    std::string Heading() const;
    std::string Summary(const RentalGameState& state) const;
    std::string Details(const RentalGameState& state) const;
    std::string TotalLabel() const;
    std::string TotalText(const RentalGameState& state) const;
    bool TotalRed(const RentalGameState& state) const;
    std::string MainLabel() const;
    bool MainEnabled(const RentalGameState& state) const;
    bool ShowsClear() const { return CurrentView() != View::Stock; }
    bool ClearEnabled() const;
    std::string ClearLabel() const;
    bool ShowsKasbon() const { return !cashOnly_ && CurrentView() == View::Shop; }
    bool KasbonEnabled(const RentalGameState& state) const;
    bool ShowsDebtButton() const { return !cashOnly_; }
    static std::string DebtText(const RentalGameState& state);
    static bool DebtEnabled(const RentalGameState& state);

    // ---- actions; `changed` is set when the life changed and must be saved
    std::string Checkout(RentalGameState& state, bool& changed);
    std::string Purchase(RentalGameState& state, bool onCredit, bool& changed);
    static std::string PurchaseNotice(KelontongPurchaseResult result, const RentalGameState& state,
                                      bool onCredit);

private:
    void FocusSelectedBrand(const RentalGameState& state);
    bool HoldsAnything(const RentalGameState& state) const;

    KelontongOrder order_;
    bool cashOnly_;
    bool streetStore_ = false;
    bool owned_ = false;
    bool reviewingDebt_ = false;
    std::int32_t focused_ = 0;
};

}  // namespace kv

#pragma once
// The phone counter's rules, apart from its window: the eight models and their prices, who may
// buy on instalments, the texts of the wallet, the status line and the buttons, and the three
// changes the counter makes to a life (a phone bought, a data package bought, an instalment
// paid). Each change is applied to the record it is given and says what the counter answers;
// saving it and undoing it on a failed save is the caller's (the window runs it as one
// rolled-back change of the session).

#include <array>
#include <cstdint>
#include <string>

namespace kv {

class RentalGameState;

class PhoneShopCounter {
public:
    static constexpr const char* LocationId = "KonterHP";
    static constexpr std::int32_t PricePerGigabyte = 500'000;
    static constexpr std::int32_t MaxCreditPrice = 3'000'000;
    static constexpr int ModelCount = 8;
    static constexpr const char* FailedPurchase = "Pembelian belum tersimpan. Silakan coba lagi.";
    static constexpr const char* FailedPackage =
        "Pembelian paket belum tersimpan. Silakan coba lagi.";
    static constexpr const char* FailedPayment = "Pembayaran belum tersimpan. Silakan coba lagi.";

    // One RAM size a model button, in button order.
    static const std::array<int, ModelCount>& RamOptions();
    // "HP" for a RAM no model has.
    static std::string ModelName(int ram);
    // The phone's name in the bag and on its own screen.
    static std::string ItemName(int ram);
    static std::int32_t PriceOf(int ram) { return ram * PricePerGigabyte; }
    static bool CanBuyOnCredit(const RentalGameState& state, std::int64_t price);
    // The running credit's remaining principal, penalty and next due date, or the offer.
    static std::string BillDetails(const RentalGameState& state);

    // What the window shows, read from the record and the counter's selection.
    struct View {
        std::string wallet;
        std::string tabCaption;
        std::string buyCaption;
        std::string repayCaption;
        bool buyEnabled = false;
        bool creditEnabled = false;
        bool repayEnabled = false;
        std::array<bool, 4> packageEnabled{};
    };
    View Draw(const RentalGameState& state) const;
    // The caption of package `i`'s button.
    static std::string PackageCaption(int i);

    // A change the counter made (or refused): whether the record changed, and what it says
    // once the change is stored (or, refused, why not).
    struct Sale {
        bool changed = false;
        std::string status;
    };

    // The phones tab with nothing selected; returns the status line.
    std::string Open(const RentalGameState& state);
    std::string Select(const RentalGameState& state, int index);
    std::string ShowDataTab(const RentalGameState& state, bool show);
    void Deselect() { selected_ = -1; }

    Sale Buy(RentalGameState& state, bool onCredit) const;
    Sale BuyData(RentalGameState& state, int package) const;
    Sale Repay(RentalGameState& state) const;

    int Selected() const { return selected_; }
    bool ShowingData() const { return showingData_; }

private:
    static bool OwnsPhone(const RentalGameState& state);
    static bool PackageAllowed(const RentalGameState& state, int package);
    std::int32_t SelectedPrice() const;

    int selected_ = -1;
    bool showingData_ = false;
};

}  // namespace kv

#pragma once
// The rules of the fuel kiosk, apart from drawing: the typed amount, the quote in exact decimal
// money, the texts and states of the kiosk card, refuelling for cash or on the kiosk's credit,
// and paying the fuel debt. The window (FuelStationUI) only places what these answers say.
//
// One counter serves both kiosks. The street kiosks of "Derode" take cash only; Siskae's at
// "BensinEceran" also lends up to the fuel credit's limit and sends a bill to the phone for
// every refill she lends. A refill or a payment is one life change: a failed save takes all of
// it back (tank, money, debt, credit mark and the bill), and the card says so.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/session/LifeAction.h"

namespace kv {

class RentalGameState;

class FuelCounter {
public:
    static constexpr const char* LocationId = "BensinEceran";
    static constexpr std::int64_t MinimumNominal = 1000;
    static constexpr std::size_t MaxAmountDigits = 12;
    static constexpr double TankLiters = 4.0;
    struct Fuel {
        const char* name;
        std::int32_t pricePerLiter;
    };
    static constexpr std::array<Fuel, 2> Fuels{{{"Pertamax", 18000}, {"Pertalite", 10000}}};
    static constexpr std::array<std::int32_t, 4> Presets{5000, 10000, 15000, 20000};

    static constexpr const char* RefuelFailed = "Pengisian belum tersimpan. Coba lagi.";
    static constexpr const char* PaymentFailed = "Pembayaran belum tersimpan. Coba lagi.";
    static constexpr const char* NoAmount = "Masukkan nominal minimal Rp1.000.";

    struct Quote {
        double liters = 0.0;
        std::int32_t price = 0;
        bool fillsTank = false;
    };

    // Everything the card shows, for one moment of the kiosk.
    struct View {
        std::string summary, feedback, buyLabel, borrowLabel, debtLabel, debtDetails;
        bool fuelButtonsShown = false, fuelButtonsClickable = false;
        bool nominalShown = false;
        bool buyClickable = false;
        bool borrowShown = false, borrowClickable = false;
        bool debtButtonShown = false, debtButtonClickable = false;
        bool debtDetailsShown = false;
        bool buyCentred = false;  // the debt view has no borrow button beside it
    };

    // Runs a life change (the scene's session, or a plain record and a store in tests).
    using Runner = std::function<LifeActionResult(const LifeAction&)>;

    explicit FuelCounter(bool lends = false) : lends_(lends) {}
    void SetLends(bool lends) { lends_ = lends; }

    bool Lends() const { return lends_; }
    // A fresh card: no fuel chosen, no amount, no notice; on the debt view or the refuel view.
    void Reset(bool reviewDebt);
    void Select(int fuel);
    // What the amount field now holds (the field itself keeps to twelve characters).
    void SetAmount(std::string_view text);
    void ToggleDebtView();
    int Selected() const { return selected_; }
    const std::string& Amount() const { return amount_; }
    bool ReviewingDebt() const { return reviewingDebt_; }
    const std::optional<std::string>& Notice() const { return notice_; }

    // A whole number of digits only, at least MinimumNominal; none otherwise.
    static std::optional<std::int64_t> ParseAmount(std::string_view text);
    // The quote for `amount` Rupiah of a fuel at `pricePerLiter` into a tank reading
    // `tankLiters`: what it costs and how much goes in; none when the tank has no room.
    static std::optional<Quote> QuoteFor(std::int64_t amount, double tankLiters,
                                         std::int32_t pricePerLiter);
    // Litres as the card writes them: up to three decimals, "<0,001" for a trace.
    static std::string LitersText(double liters);

    std::optional<Quote> TryQuote(const RentalGameState& state, bool motor) const;
    View ViewOf(const RentalGameState& state, bool motor) const;

    // Refuels with the quote of the moment, for cash or on credit; the notice tells the outcome.
    // False when nothing was bought.
    bool Refuel(const RentalGameState& state, bool motor, bool onCredit, const Runner& run);
    // Pays what the wallet allows of the fuel debt; false when nothing was paid.
    bool PayDebt(const RentalGameState& state, const Runner& run);

private:
    std::string Feedback(bool motor, bool full, const std::optional<Quote>& quote, bool cashOk,
                         bool creditOk) const;

    bool lends_;
    int selected_ = -1;
    std::string amount_;
    bool reviewingDebt_ = false;
    std::optional<std::string> notice_;
};

}  // namespace kv

/*
 * Turns a typed Rupiah amount into litres and a price, and buys or repays through one life change
 * at a time. The chosen fuel and the amount text are the inputs it keeps; ViewOf and Refuel both
 * derive the quote from them through TryQuote, so the card and the purchase share the same
 * arithmetic. notice_ holds the last outcome and outranks the other feedback until the player
 * selects, types or switches view. Game state is read through a const reference and changed only
 * inside the actions handed to the runner.
 */
#include "game/motorbike_work/fuel/FuelCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/ShopCreditPayment.h"

namespace kv {
namespace {

// Fifteen digits times a price can pass 64 bits: just under one litre gives 999,999,999,999,999 x
// 18,000, about 1.8e19, while std::int64_t ends near 9.2e18.
__extension__ typedef __int128 Wide;

std::string Money(std::int64_t amount) {
    return engine::FormatRupiah(amount);
}

// The smallest whole Rupiah at or above room x price, with room taken as the decimal of its
// fifteen significant digits: the sum a person with a calculator would ask for, never a
// binary fraction short of it.
std::int64_t FillCost(double room, std::int32_t pricePerLiter) {
    // With 3.3 L in the tank the room is 0.7000000000000002 in binary, and rounding its price up
    // at 10,000 per litre would ask 7,001. Fifteen digits give 7.00000000000000e-01, which comes
    // out at exactly 7,000.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", room);  // d.dddddddddddddde±XX
    // The room is held as digits / 10^decimals. Skipping the point leaves 14 decimals, and the
    // exponent then shifts that count: e-01 makes it 15.
    std::int64_t digits = 0;
    int decimals = 14;
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    }
    if (*p == 'e')
        decimals -= std::atoi(p + 1);
    // Trailing zeros go so that the scale below stays small: 700000000000000 with 15 decimals
    // becomes 7 with 1.
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    Wide cost = static_cast<Wide>(digits) * pricePerLiter;
    // Reached only when the exponent is above 14; the room is then a whole number and needs no
    // rounding.
    if (decimals < 0) {
        for (int i = 0; i < -decimals; ++i)
            cost *= 10;
        return static_cast<std::int64_t>(cost);
    }
    // Past 30 decimals the cost is a trace far below one Rupiah.
    if (decimals > 30)
        return 1;
    Wide scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Adding scale - 1 before the division rounds up, and an exact sum stays as it is: 2.5 L at
    // 18,000 is (450,000 + 9) / 10 = 45,000.
    return static_cast<std::int64_t>((cost + scale - 1) / scale);
}

double TankOf(const RentalGameState& state) {
    return state.showroom.MotorTank().Liters();
}

}  // namespace

// ---- the card's state

void FuelCounter::Reset(bool reviewDebt) {
    notice_.reset();
    selected_ = -1;
    reviewingDebt_ = reviewDebt;
    amount_.clear();
}

void FuelCounter::Select(int fuel) {
    // An index outside Fuels is ignored and the old choice stays, so selected_ is either -1 or
    // valid for the lookups in TryQuote and Refuel.
    if (fuel < 0 || fuel >= static_cast<int>(Fuels.size()))
        return;
    selected_ = fuel;
    notice_.reset();
}

void FuelCounter::SetAmount(std::string_view text) {
    amount_ = std::string(text);
    notice_.reset();
}

void FuelCounter::ToggleDebtView() {
    // The chosen fuel and the amount survive the switch; only the notice goes.
    reviewingDebt_ = !reviewingDebt_;
    notice_.reset();
}

// ---- amounts and quotes

std::optional<std::int64_t> FuelCounter::ParseAmount(std::string_view text) {
    // Twelve digits keep the value far inside 64 bits. Signs, spaces and separators are refused,
    // so "5.000" gives none, while leading zeros are accepted.
    if (text.empty() || text.size() > MaxAmountDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < MinimumNominal)
        return std::nullopt;
    return value;
}

std::optional<FuelCounter::Quote> FuelCounter::QuoteFor(std::int64_t amount, double tankLiters,
                                                        std::int32_t pricePerLiter) {
    const double room = TankLiters - tankLiters;
    // Written as !(room > 0) so that a NaN tank reading is refused along with a full or overfull
    // one.
    if (!(room > 0.0) || !std::isfinite(room) || pricePerLiter <= 0)
        return std::nullopt;
    const std::int64_t fill = FillCost(room, pricePerLiter);
    // An amount above the fill price is cut down to it. With 1.5 L in the tank and a price of
    // 18,000, the fill costs 45,000: typing 50,000 buys 2.5 L for 45,000, and typing 9,000 buys
    // 0.5 L for 9,000.
    if (amount >= fill)
        return Quote{room, static_cast<std::int32_t>(fill), true};
    return Quote{static_cast<double>(amount) / pricePerLiter, static_cast<std::int32_t>(amount),
                 false};
}

std::string FuelCounter::LitersText(double liters) {
    // Three decimals would show a smaller trace as zero, as if nothing went in.
    if (liters > 0.0 && liters < 0.001)
        return "<0,001";
    return engine::FormatNumber(liters, "0.###");
}

std::optional<FuelCounter::Quote> FuelCounter::TryQuote(const RentalGameState& state,
                                                        bool motor) const {
    if (selected_ < 0 || !motor)
        return std::nullopt;
    const std::optional<std::int64_t> amount = ParseAmount(amount_);
    if (!amount)
        return std::nullopt;
    return QuoteFor(*amount, TankOf(state),
                    Fuels[static_cast<std::size_t>(selected_)].pricePerLiter);
}

// ---- the card

FuelCounter::View FuelCounter::ViewOf(const RentalGameState& state, bool motor) const {
    View v;
    const double tank = TankOf(state);
    const bool full = motor && tank >= TankLiters;
    const std::string cash = "Uang " + Money(state.money);
    const std::int32_t debt = state.fuelCredit.debt;
    v.summary = motor ? "Tangki " + LitersText(tank) + " / 4 L   \u00B7   " + cash : cash;
    v.fuelButtonsShown = !reviewingDebt_;
    v.fuelButtonsClickable = motor && !full;
    v.nominalShown = motor && !reviewingDebt_ && selected_ >= 0 && !full;
    if (lends_) {
        v.buyCentred = reviewingDebt_;
        // Without a bike the debt view has no refuel view worth returning to, so its button is
        // hidden; in the refuel view the same button opens the bill.
        v.debtButtonShown = motor || !reviewingDebt_;
        v.debtButtonClickable = reviewingDebt_ ? motor : debt > 0;
        v.debtLabel = reviewingDebt_ ? "Kembali ke Isi Bensin"
                                     : "Utang " + Money(debt) + " \u2022 Lihat Tagihan";
        v.borrowShown = !reviewingDebt_;
        if (reviewingDebt_) {
            // The most the wallet can cover: 30,000 in cash against a debt of 45,000 pays 30,000
            // and leaves 15,000. The outer max keeps a negative balance from giving a negative
            // payment.
            const std::int32_t pay = std::max(0, std::min(state.money, debt));
            v.buyLabel = "Bayar Utang " + Money(pay);
            v.buyClickable = pay > 0;
            v.feedback = notice_.value_or("");
            v.summary = "Utang " + Money(debt) + "   \u00B7   " + cash;
            v.debtDetails =
                "Pembayaran " + Money(pay) + "\nSisa utang " + Money(std::int64_t{debt} - pay);
            v.debtDetailsShown = true;
            // The debt view ends here, before any quote; the borrow button keeps its default of
            // hidden and not clickable.
            return v;
        }
        v.summary += "\nJatah utang " + Money(state.fuelCredit.Available()) + " / " +
                     Money(ShopCreditAccount::Limit);
    }
    const std::optional<Quote> quote = TryQuote(state, motor);
    const bool cashOk = quote && state.money >= quote->price;
    const bool creditOk = quote && lends_ && state.fuelCredit.CanBorrow(quote->price);
    v.borrowClickable = creditOk;
    v.borrowLabel = quote ? "Utang " + Money(quote->price) : "Utang";
    v.buyClickable = cashOk;
    v.buyLabel = quote ? "Bayar " + Money(quote->price) : "Isi Bensin";
    v.feedback = Feedback(motor, full, quote, cashOk, creditOk);
    return v;
}

std::string FuelCounter::Feedback(bool motor, bool full, const std::optional<Quote>& quote,
                                  bool cashOk, bool creditOk) const {
    // The first match wins, from the latest outcome down to what the player must still do. The
    // last line is reached when a fuel is chosen but no quote came out, as with an amount that is
    // empty or too small.
    if (notice_)
        return *notice_;
    if (!motor)
        return "Bawa motor ke kios untuk mengisi bensin.";
    if (full)
        return "Tangki sudah penuh.";
    if (selected_ < 0)
        return "Pilih jenis bensin.";
    if (quote && (cashOk || creditOk)) {
        return quote->fillsTank ? "Isi " + LitersText(quote->liters) + " L sampai penuh."
                                : "Bensin yang diisi " + LitersText(quote->liters) + " L.";
    }
    if (quote) {
        return lends_ ? "Uang dan jatah utang tidak cukup."
                      : "Uang tidak cukup. Total " + Money(quote->price) + ".";
    }
    return NoAmount;
}

// ---- refuelling and paying

bool FuelCounter::Refuel(const RentalGameState& state, bool motor, bool onCredit,
                         const Runner& run) {
    if (reviewingDebt_ || (onCredit && !lends_))
        return false;
    const std::optional<Quote> quote = TryQuote(state, motor);
    if (!quote)
        return false;
    // The runner is not called at all when the quote cannot be covered, so the card can stay
    // silent here.
    if (onCredit ? !state.fuelCredit.CanBorrow(quote->price) : state.money < quote->price)
        return false;
    const Quote q = *quote;
    const LifeActionResult result = run(LifeAction::RollBack(
        [q, onCredit](RentalGameState& s) {
            // The tank goes first because it can refuse; returning false here leaves money and
            // debt untouched.
            if (!s.showroom.TryRefuelActiveMotor(q.liters))
                return false;
            if (onCredit) {
                s.fuelCredit.debt += q.price;
                s.RecordTitleCredit(RentalGameState::CreditLocation::Fuel);
                // The bill takes the new total, so it must follow the line that raises the debt.
                s.phoneMessages.AddFuelBill(q.price, s.fuelCredit.debt);
            } else {
                s.money -= q.price;
            }
            return true;
        },
        RefuelFailed));
    if (!result.Done()) {
        // A rolled-back save says so; a refill the bike refused leaves the card as it was.
        if (!result.text.empty())
            notice_ = result.text;
        return false;
    }
    const std::string price = Money(q.price);
    if (q.fillsTank) {
        notice_ = "Tangki penuh." + std::string(onCredit ? " Utang bertambah " : " Dibayar ") +
                  price + ".";
    } else {
        notice_ = LitersText(q.liters) + " L " + Fuels[static_cast<std::size_t>(selected_)].name +
                  " ditambahkan." + (onCredit ? " Utang bertambah " + price + "." : "");
    }
    // Cleared directly, since SetAmount would also wipe the notice just written. With no amount
    // left, a second press finds no quote and buys nothing.
    amount_.clear();
    return true;
}

bool FuelCounter::PayDebt(const RentalGameState& state, const Runner& run) {
    if (!reviewingDebt_ || !lends_ || state.fuelCredit.debt <= 0 || state.money <= 0)
        return false;
    // The action is stored and may be copied inside a std::function, so the sum paid comes back
    // through shared memory and can be read after the run.
    auto paid = std::make_shared<std::int32_t>(0);
    const LifeActionResult result = run(LifeAction::RollBack(
        [paid](RentalGameState& s) {
            *paid = ShopCreditPayment::Pay(s, s.fuelCredit);
            // A payment of nothing counts as a refusal, so success means that some debt was paid.
            return *paid > 0;
        },
        PaymentFailed));
    if (!result.Done()) {
        if (!result.text.empty())
            notice_ = result.text;
        return false;
    }
    notice_ = "Utang dibayar " + Money(*paid) + ".";
    return true;
}

}  // namespace kv

/*
 * Holds the plate being filled and turns it, step by step, into a settled bill. AddPortion and
 * RemovePortion change the plate, Checkout starts a pending meal on the location's account, Tick
 * runs the eating clock until that meal is served, and Resolve closes the bill. The plate lives in
 * this object, while money, vitals and the account live in the RentalGameState handed to each
 * call, so a meal outlasts the window that started it. The text and colour methods just read both
 * sides and can be asked again after each change.
 */
#include "game/shops/warteg/WartegCounter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Format.h"
#include "game/core/life/PlayerVitals.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/EateryCatalog.h"
#include "game/shops/WartegMeal.h"

namespace kv {
namespace {

// The part of a meter a plate can still fill.
double Room(double meter, std::int32_t gain) {
    // With a top of 100, a meter at 95 and a gain of 20 give 5. The outer max keeps a meter
    // already above the top from yielding a negative gain.
    return std::max(0.0, std::min(PlayerVitals::MaxMeter - meter, static_cast<double>(gain)));
}

std::string OneDecimal(double value) {
    return engine::FormatNumber(value, "0.#");
}

}  // namespace

// The menu is looked up through the member, because the parameter has been moved from by then.
// This relies on locationId_ being declared before plate_.
WartegCounter::WartegCounter(std::string locationId, bool cashOnly)
    : locationId_(std::move(locationId)), cashOnly_(cashOnly), plate_(MenuFor(locationId_)) {
    if (const Eatery* eatery = EateryCatalog::Find(locationId_)) {
        // The catalogue row can switch cash only on but not off: a true passed by the caller stays
        // true. An id without a row keeps the caller's flag and the plate's own price percent.
        cashOnly_ = cashOnly_ || eatery->cashOnly;
        plate_.PricePercent = eatery->pricePercent;
    }
}

// Throws for a location the record holds no account for, so callers must pass through here only
// with an id the record knows. The reference leads into the state, and changes made through it are
// changes to the record.
WartegAccount& WartegCounter::Account(RentalGameState& state) const {
    WartegAccount* account = state.DiningAccount(locationId_);
    if (account == nullptr)
        throw std::invalid_argument("no eatery account for " + locationId_);
    return *account;
}

const WartegAccount& WartegCounter::Account(const RentalGameState& state) const {
    const WartegAccount* account = state.DiningAccount(locationId_);
    if (account == nullptr)
        throw std::invalid_argument("no eatery account for " + locationId_);
    return *account;
}

std::string_view WartegCounter::CaptionPlace(std::string_view locationId) {
    // A place that is no eatery reads as the outskirts' warteg, the first row.
    const Eatery* eatery = EateryCatalog::Find(locationId);
    return (eatery != nullptr ? *eatery : EateryCatalog::All().front()).captionPlace;
}

// An id outside the catalogue gets the general menu instead of an error, and so the constructor
// can build a plate for it.
const std::vector<WartegMenuItem>& WartegCounter::MenuFor(std::string_view locationId) {
    const Eatery* eatery = EateryCatalog::Find(locationId);
    return eatery != nullptr ? eatery->Items() : WartegOrder::Menu();
}

std::string WartegCounter::WalletText(const RentalGameState& state) {
    return "UANGMU  " + engine::FormatRupiah(state.money);
}

std::string WartegCounter::SummaryText() const {
    return plate_.Count() == 0 ? std::string(EmptyPlate) : plate_.Summary();
}

std::string WartegCounter::TotalText() const {
    return engine::FormatRupiah(plate_.Total());
}

WartegCounter::Ink WartegCounter::TotalInk(const RentalGameState& state) const {
    // Too little money wins over the place's green total. Having exactly the total counts as
    // enough.
    if (state.money < plate_.Total())
        return Ink::Red;
    const Eatery* eatery = EateryCatalog::Find(locationId_);
    return eatery != nullptr && eatery->greenTotal ? Ink::Green : Ink::Ink;
}

std::string WartegCounter::EffectText(const PlayerVitals& vitals) const {
    return "Nutrisi +" + OneDecimal(Room(vitals.hunger, plate_.Hunger())) + " \u2022 Energi +" +
           OneDecimal(Room(vitals.energy, plate_.Energy())) + "\nDehidrasi +" +
           OneDecimal(Room(vitals.hydration, plate_.Hydration()));
}

bool WartegCounter::EffectCapped(const PlayerVitals& vitals) const {
    if (plate_.Count() == 0)
        return false;
    // Reaching the top exactly is no loss: with a top of 100, 80 + 20 passes and 81 + 20 is
    // capped. Hydration is not part of this test.
    return vitals.hunger + plate_.Hunger() > PlayerVitals::MaxMeter ||
           vitals.energy + plate_.Energy() > PlayerVitals::MaxMeter;
}

bool WartegCounter::CanCheckout(const RentalGameState& state) const {
    if (state.vitals.IsDead() || plate_.Count() == 0)
        return false;
    // Where a tab is run, an order needs no money at all; a cash-only place wants the whole total
    // in hand.
    return !cashOnly_ || state.money >= plate_.Total();
}

bool WartegCounter::CanAdd(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(plate_.Items().size()))
        return false;
    // The list price, before the place's percentage, decides which portion limit applies. The
    // limit for the whole plate is checked as well, so a dish can be refused while its own count
    // is still low.
    const std::int32_t limit = plate_.Items()[index].Price > 0 ? WartegOrder::MaxPricedPortions
                                                               : WartegOrder::MaxFreePortions;
    return plate_.Count() < WartegOrder::MaxPlatePortions && plate_.Quantity(index) < limit;
}

std::string WartegCounter::CountText(std::int32_t index) const {
    const std::int32_t n = plate_.Quantity(index);
    return n == 0 ? std::string("+") : std::to_string(n);
}

std::string WartegCounter::PriceText(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(plate_.Items().size()))
        return {};
    const std::int32_t price = plate_.UnitPrice(plate_.Items()[index]);
    return price == 0 ? std::string(FreeLabel) : engine::FormatRupiah(price);
}

std::string WartegCounter::AddPortion(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(plate_.Items().size()))
        return {};
    const WartegMenuItem& item = plate_.Items()[index];
    if (!plate_.Add(index))
        return item.Price > 0 ? PricedLimitNotice : FreeLimitNotice;
    std::string notice = item.Description;
    if (item.Category == "MINUMAN")
        notice += " Dehidrasi +" + std::to_string(item.Hydration()) + ".";
    return notice;
}

std::string WartegCounter::RemovePortion(std::int32_t index) {
    plate_.Remove(index);
    return UpdatedNotice;
}

bool WartegCounter::DebtEnabled(const RentalGameState& state) const {
    // The cash-only test comes first, so such a place never gets as far as Account, which throws
    // when there is none.
    return ShowsDebt() && Account(state).debt > 0;
}

std::string WartegCounter::DebtText(const RentalGameState& state, std::string_view locationId) {
    // Asks the state directly instead of through Account, so a location without an account reads
    // as a debt of zero.
    const WartegAccount* account = state.DiningAccount(locationId);
    return "Utang " + engine::FormatRupiah(account != nullptr ? account->debt : 0) +
           " \u2022 Bayar";
}

WartegCounter::CheckoutResult WartegCounter::Checkout(RentalGameState& state) {
    if (state.vitals.IsDead() || (cashOnly_ && state.money < plate_.Total()))
        return CheckoutResult::TooPoor;
    WartegAccount& account = Account(state);
    const std::int32_t total = plate_.Total();
    // Begin has to accept the plate before any money moves, so a refused order costs nothing.
    if (!WartegMeal::Begin(account, plate_, state.vitals))
        return CheckoutResult::Refused;
    if (cashOnly_) {
        state.money -= total;
        account.prepaid = true;
    }
    return CheckoutResult::Started;
}

bool WartegCounter::Tick(RentalGameState& state, double dt) {
    WartegAccount& account = Account(state);
    if (!account.pending || account.served || state.vitals.IsDead())
        return false;
    if (dt > 0.0)
        account.remainingSeconds = std::max(0.0, account.remainingSeconds - dt);
    // Tested even when dt is 0, so a meal whose time had already run out is still served during a
    // pause. With 0.3 seconds left and a dt of 0.5 the clock stops at 0 and the meal is finished
    // in the same call. A served account is turned away above, which keeps the gains from being
    // given twice.
    return account.remainingSeconds <= 0.0 && WartegMeal::Finish(account, state.vitals);
}

std::string WartegCounter::EatingCaption(const RentalGameState& state) const {
    const std::string lead = Account(state).hasFood ? "Sedang makan di " : "Sedang minum di ";
    return lead + std::string(CaptionPlace(locationId_));
}

WartegCounter::Bill WartegCounter::BillView(const RentalGameState& state) const {
    const WartegAccount& a = Account(state);
    // Added in 64 bits, so a large old tab plus a new bill cannot overflow.
    const std::int64_t due = static_cast<std::int64_t>(a.debt) + a.bill;
    Bill bill;
    bill.items = a.items;
    bill.current = engine::FormatRupiah(a.bill);
    bill.debt = engine::FormatRupiah(a.debt);
    bill.total = engine::FormatRupiah(due);
    bill.totalInk = state.money < due ? Ink::Red : Ink::Ink;
    bill.wallet = engine::FormatRupiah(state.money);
    // With 15,000 in hand, an old debt of 5,000 and a bill of 20,000, due is 25,000, payable is
    // 15,000 and the hint announces 10,000 left as debt.
    const std::int64_t payable = std::min<std::int64_t>(state.money, due);
    const std::int64_t rest = due - payable;
    bill.hint = rest == 0 ? "Lunasin: bayar " + engine::FormatRupiah(payable) + ". Tagihan beres."
                          : "Lunasin: bayar " + engine::FormatRupiah(payable) + ", sisa " +
                                engine::FormatRupiah(rest) + " jadi utang.";
    bill.hint += "\nHutang: saldo tetap, tagihan jadi utang.";
    bill.effect =
        "Kenyang +" + OneDecimal(a.hungerGain) + "   \u2022   Energi +" + OneDecimal(a.energyGain);
    bill.payLabel = "Lunasin";
    // Overwrites the tab wording set above, so this block has to stay last. A prepaid meal shows a
    // total of zero and its button merely closes the bill.
    if (cashOnly_) {
        bill.showDefer = false;
        bill.debt = engine::FormatRupiah(0);
        bill.total = a.prepaid ? engine::FormatRupiah(0) : engine::FormatRupiah(due);
        bill.hint = a.prepaid ? "Sudah dibayar tunai. Tidak ada utang."
                              : "Pembayaran tunai penuh. Tidak menerima utang.";
        bill.payLabel = a.prepaid ? "Selesai" : "Lunasin";
    }
    return bill;
}

bool WartegCounter::ReviewDebt(RentalGameState& state) {
    return !cashOnly_ && Account(state).ReviewDebt();
}

bool WartegCounter::CanPay(const RentalGameState& state) const {
    const WartegAccount& a = Account(state);
    // A tab can be settled with any amount, since what is missing turns into debt. A cash-only
    // bill must be prepaid or covered in full.
    return !cashOnly_ || a.prepaid || state.money >= a.TotalDue();
}

bool WartegCounter::Resolve(RentalGameState& state, bool payNow) {
    if (cashOnly_ && (!payNow || !CanPay(state)))
        return false;
    WartegAccount& account = Account(state);
    // Kept from before settling, so that growth of the tab can be told afterwards. A debt going
    // from 5,000 to 10,000 is recorded, one that shrinks or stays level is not, and neither is a
    // place without a credit location.
    const std::int32_t debtBefore = account.debt;
    std::int32_t paid = 0;
    if (!WartegMeal::Resolve(account, state, payNow, paid))
        return false;
    const auto location = RentalGameState::DiningCreditLocation(locationId_);
    if (account.debt > debtBefore && location)
        state.RecordTitleCredit(*location);
    return true;
}

}  // namespace kv

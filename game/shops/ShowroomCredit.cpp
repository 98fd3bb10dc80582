// Prices, instalments, due dates, bills and repossession of the dealer's credits.

#include <algorithm>
#include <cmath>

#include "game/shops/MotorModels.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

// A reminder, and with it the chance to pay, opens one day before the due date.
constexpr double kReminderLead = ShowroomAccount::DaySeconds;           // "H-1"
constexpr double kCollectorWarningDelay = ShowroomAccount::DaySeconds;  // one day late
constexpr double kCollectorArrivalDelay = 2 * ShowroomAccount::DaySeconds;

// Inverse of adding seconds to ClockStart, so due dates worked out on the calendar can be compared
// with the game clock.
double GameSecondOf(engine::DateTime date) {
    return date.SecondsSince(ShowroomAccount::ClockStart());
}

}  // namespace

engine::DateTime ShowroomAccount::ClockStart() {
    // Game second 0 is eight in the morning, so the first midnight comes at second 57,600 and not
    // at a multiple of DaySeconds. Saved times are seconds from this start, so moving it would
    // shift the calendar date of each saved credit.
    static const engine::DateTime start = engine::DateTime::FromParts(2026, 11, 1, 8, 0, 0);
    return start;
}

// ---- prices

std::int32_t ShowroomAccount::CashPrice(ShowroomMotor motor) {
    // An unknown model costs 0, which any balance covers, so the purchase rejects undefined models
    // before it compares money.
    const MotorModel* row = MotorModels::Find(motor);
    return row != nullptr ? row->cashPrice : 0;
}

std::int32_t ShowroomAccount::DownPayment(ShowroomMotor motor) {
    const MotorModel* row = MotorModels::Find(motor);
    return row != nullptr ? row->downPayment : 0;
}

std::vector<std::int32_t> ShowroomAccount::TermsFor(ShowroomMotor motor) {
    // Has to come before the IsUsed test, which is false for an unknown model and would hand it
    // the new-bike terms.
    if (!IsDefinedMotor(motor))
        return {};
    if (IsUsed(motor))
        return {UsedTerms.begin(), UsedTerms.end()};
    return {Terms.begin(), Terms.end()};
}

// Returns the amount of one instalment, or 0 when the model cannot be financed over that term; the
// purchase treats 0 as a refusal. The used bike has a flat weekly amount, while new bikes pay a
// per-mille share of the price left after the down payment.
std::int32_t ShowroomAccount::Estimate(ShowroomMotor motor, std::int32_t installments) {
    if (IsUsed(motor))
        return installments == UsedCreditTerm ? 500'000 : 0;
    std::int64_t factor = 0;
    switch (installments) {
        case 12:
            factor = 116;
            break;
        case 24:
            factor = 68;
            break;
        case 36:
            factor = 53;
            break;
        default:
            return 0;
    }
    // Worked in 64 bits because the product outgrows 32: with 20,000,000 financed over 12 months,
    // 116 * 20,000,000 is 2,320,000,000, which divided by 1000 gives 2,320,000 a month.
    const std::int64_t financed = static_cast<std::int64_t>(CashPrice(motor)) - DownPayment(motor);
    return static_cast<std::int32_t>(factor * financed / 1000);
}

// ---- one credit

std::int64_t ShowroomAccount::Credit::Balance() const {
    // Instalments still open, without any late penalty; that appears only in CurrentBill.
    return static_cast<std::int64_t>(installmentAmount) * (static_cast<std::int64_t>(term) - paid);
}

engine::DateTime ShowroomAccount::Credit::Advance(engine::DateTime date, std::int32_t installments,
                                                  bool weekly) {
    // A negative count steps back in time, which LatestStart uses.
    if (weekly)
        return date.AddDays(static_cast<double>(DaysPerWeek) * installments);
    return date.AddMonths(installments);
}

engine::DateTime ShowroomAccount::Credit::LatestStart(std::int32_t installments, bool weekly) {
    return Advance(engine::DateTime::MaxValue(), -installments, weekly);
}

engine::DateTime ShowroomAccount::Credit::DueDate(std::int32_t n) const {
    // Always counted from the purchase, so a purchase on the 31st falls due on the last day of
    // a shorter month and on the 31st again after it.
    return Advance(ClockStart().AddSeconds(startedAt), n, weekly);
}

double ShowroomAccount::Credit::DueAt(std::int32_t n) const {
    return GameSecondOf(DueDate(n));
}

// Gives the highest instalment whose reminder has opened, or 0. A monthly credit started at second
// 0 is first due on 1 December at second 2,592,000, so this turns from 0 to 1 at second 2,505,600.
std::int32_t ShowroomAccount::Credit::LatestReminder(double now) const {
    if (!HasCredit())
        return 0;
    if (now < DueAt(paid + 1) - kReminderLead)
        return 0;
    std::int32_t latest = paid + 1;
    // Missed instalments pile up here, so the result can be several ahead of paid. The bound on
    // term keeps it from asking for a due date after the last instalment.
    while (latest < term && now >= DueAt(latest + 1) - kReminderLead)
        ++latest;
    return latest;
}

void ShowroomAccount::Credit::ReadReminder(double now) {
    // The maximum is needed because LatestReminder falls back to 0 after a payment, and a plain
    // assignment would make old reminders forgotten.
    readReminder = std::max(readReminder, LatestReminder(now));
}

// Take a weekly credit from day 0 with nothing paid. On day 13 reminder 2 is open but not due, so
// the bill covers instalment 1 plus 6 late days: 500,000 + 180,000. On day 14 it covers both:
// 1,000,000 + 210,000.
ShowroomAccount::Bill ShowroomAccount::Credit::CurrentBill(double now) const {
    std::int32_t through = LatestReminder(now);
    if (through == 0)
        return {};
    // A reminded instalment that is not yet due is payable only when it is the next one.
    if (now < DueAt(through))
        through = std::max(NextInstallment(), through - 1);
    // Lateness runs from the oldest unpaid instalment. The floor drops a part day, and a payment
    // before the due date gives a negative number that becomes 0.
    const double late = std::floor((now - DueAt(NextInstallment())) / DaySeconds);
    const std::int64_t daysLate = late > 0.0 ? static_cast<std::int64_t>(late) : 0;
    Bill bill;
    bill.ThroughInstallment = through;
    bill.Penalty = daysLate * (weekly ? UsedDailyPenalty : DailyPenalty);
    bill.Principal = static_cast<std::int64_t>(installmentAmount) * (through - paid);
    return bill;
}

bool ShowroomAccount::Credit::TryPay(double now, std::int32_t& cash, std::int64_t& amount) {
    const Bill bill = CurrentBill(now);
    // Set even when the payment is refused, so the caller can show what was owed. The whole bill
    // is paid or nothing is.
    amount = bill.Amount();
    if (amount == 0 || amount > cash)
        return false;
    // The cast cannot lose anything, as the amount was just found to be no larger than cash,
    // itself a 32-bit number.
    cash -= static_cast<std::int32_t>(amount);
    paid = bill.ThroughInstallment;
    return true;
}

double ShowroomAccount::Credit::CollectorWarningAt() const {
    return DueAt(NextInstallment()) + kCollectorWarningDelay;
}

double ShowroomAccount::Credit::CollectorArrivalAt() const {
    return DueAt(NextInstallment()) + kCollectorArrivalDelay;
}

bool ShowroomAccount::Credit::IsTwoDaysOverdue(double now) const {
    // HasCredit is tested first because instalment paid + 1 does not exist once the term is
    // complete.
    return HasCredit() && now >= DueAt(paid + 1) + kCollectorArrivalDelay;
}

bool ShowroomAccount::Credit::IsValidAt(double now) const {
    if (term == 0)
        return installmentAmount == 0 && paid == 0 && readReminder == 0 && startedAt == 0.0;
    if (weekly) {
        // Estimate gives 0 for a wrong weekly term, so a record with amount 0 would pass this
        // comparison; the check for a positive amount below rejects it.
        if (motor != ShowroomMotor::Bebek || installmentAmount != Estimate(motor, term))
            return false;
    } else if (std::find(Terms.begin(), Terms.end(), term) == Terms.end()) {
        return false;
    }
    if (installmentAmount <= 0 || !IsDefinedMotor(motor))
        return false;
    if (paid < 0 || paid > term || readReminder < 0 || readReminder > term)
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(startedAt >= 0.0 && startedAt <= now))
        return false;
    // A later start would put the final due date beyond the calendar, and working it out would
    // fail.
    return startedAt <= GameSecondOf(LatestStart(term, weekly));
}

// ---- the account's two credits

ShowroomAccount::Credit ShowroomAccount::MonthlyCredit() const {
    Credit credit;
    credit.motor = financedMotor;
    credit.term = term;
    credit.installmentAmount = monthly;
    credit.paid = paid;
    credit.readReminder = readReminder;
    credit.startedAt = startedAt;
    credit.weekly = false;
    return credit;
}

bool ShowroomAccount::HasUnreadReminder(double now) const {
    return MonthlyCredit().HasUnreadReminder(now) || usedCredit.HasUnreadReminder(now);
}

void ShowroomAccount::ReadReminder(double now) {
    // Done on the account's own field, since calling ReadReminder on the MonthlyCredit copy would
    // change only the copy.
    readReminder = std::max(readReminder, LatestReminder(now));
    usedCredit.ReadReminder(now);
}

bool ShowroomAccount::TryPay(double now, std::int32_t& cash, std::int64_t& amount, bool used) {
    if (used)
        return usedCredit.TryPay(now, cash, amount);
    Credit credit = MonthlyCredit();
    if (!credit.TryPay(now, cash, amount))
        return false;
    // Paying changes nothing in the credit but this count, so it is the only value copied back.
    paid = credit.paid;
    return true;
}

RepossessionResult ShowroomAccount::RepossessFinancedMotor(bool used) {
    // Read before the credit is cleared below, because resetting usedCredit also resets its model.
    const ShowroomMotor model = used ? usedCredit.motor : financedMotor;
    const bool active = HasPurchased() && LastMotor() == model;
    const bool roadside = RoadsideCountFor(model) > 0;
    const bool stored = StoredAtRental(model) > 0;
    const bool held = RentalCollateral() == model;
    const std::int32_t owned = Owned(model);
    // The bike pledged to the landlady secures the rented room; taking it would leave a lease
    // without its collateral. When it is the only bike of the model, nothing is taken.
    if (owned >= 1 && !active && !roadside && !stored && held && owned <= 1)
        return RepossessionResult::HeldAsCollateral;

    // The debt ends here even if no bike can be found afterwards, so the remaining balance is not
    // collected.
    if (used) {
        usedCredit = Credit{};
    } else {
        term = 0;
        monthly = 0;
        paid = 0;
        readReminder = 0;
        startedAt = 0.0;
    }
    if (owned < 1)
        return RepossessionResult::NoneOwned;

    // Lowered once for whichever branch follows; the branches only remove the bike from where it
    // stands. The active bike goes first, then one at the roadside, then one in the room.
    ChangeOwned(model, -1);
    if (active) {
        ClearActiveMotor();
    } else if (roadside) {
        std::vector<RoadsideMotor> entries = roadsideMotors;
        // Searches from the back, so the last matching entry in the list goes. Testing before the
        // decrement keeps the unsigned index from wrapping below 0.
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].model == model) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        roadsideMotors = std::move(entries);
    } else if (stored) {
        MigrateRentalMotor();
        rentalStock.Change(model, -1);
        // The returned condition is dropped on purpose of the count: one bike left the stock, so
        // one fuel and damage entry must leave with it.
        TakeMotorCondition(model);
    } else {
        // Also reached when two are owned and the only one found is the landlady's: the count
        // falls to 1 and her bike stays.
        return RepossessionResult::CountDropped;
    }
    return RepossessionResult::BikeTaken;
}

}  // namespace kv

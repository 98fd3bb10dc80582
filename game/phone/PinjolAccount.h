/*
 * State of one loan, moved forward from two sides: Advance applies what time brings, and
 * PinjolTransaction makes the steps that touch the wallet. Times are absolute game seconds, and
 * `messages` outlives a single loan.
 */
#pragma once
// The online loan: application, payout, four weekly instalments, late fees and the collector.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

struct PinjolAccount {
    // The numeric order matters: IsValid checks the range 0 to 7 and treats everything up to
    // Approved as before the payout.
    enum class Stage : std::int32_t {
        New = 0,
        HatSelfie = 1,
        RetrySelfie = 2,
        IdentityPhoto = 3,
        Pending = 4,
        Approved = 5,
        Active = 6,
        Paid = 7,
    };

    static constexpr const char* ContactId = "Pinjol";
    // The payout is 200,000 below this, while four instalments repay 2,400,000.
    static constexpr std::int32_t Principal = 2'000'000;
    static constexpr std::int32_t Payout = 1'800'000;
    static constexpr std::int32_t Installment = 600'000;
    static constexpr std::int32_t DailyFee = 50'000;
    static constexpr std::int32_t InstallmentCount = 4;
    static constexpr double Day = 86'400.0;
    static constexpr double ApprovalSeconds = 7'200.0;
    // An instalment's late fees start this many days after its due time.
    static constexpr double FeeStartDays = 1.0;

    Stage stage = Stage::New;
    double approvalAt = 0.0;
    double transferredAt = 0.0;
    // When the next fee day is charged; Advance moves it on by whole days.
    double nextFeeAt = 0.0;
    double nextVisitAt = 0.0;
    std::int32_t installmentsPaid = 0;
    // Fee days charged on the current instalment; Pay sets it back to 0.
    std::int32_t feeDays = 0;
    // Last late day that has had its message; -1 means not even the due message was sent.
    std::int32_t reminderDay = -1;
    std::int32_t readCount = 0;
    // Keeps the collector's warning to one per instalment, as Pay clears it.
    bool warned = false;
    std::vector<std::string> messages;

    double DueAt() const;
    // Price of the next instalment with its fees, as of the last Advance.
    std::int64_t Amount() const;
    std::int64_t Outstanding() const;
    int Unread() const;
    bool CollectorDue(double now) const;

    // Approval, due and late-day messages, late fees and the collector's warning up to `now`.
    void Advance(double now);
    // Returns the fresh account and leaves this one as it is; the caller assigns it.
    PinjolAccount ResetLoan() const;

    bool IsValid() const;
    static bool ValidTime(double value);

    friend bool operator==(const PinjolAccount&, const PinjolAccount&) = default;
};

constexpr auto Fields(engine::RecordOf<PinjolAccount>) {
    using P = PinjolAccount;
    return engine::FieldList(
        engine::Field{"stage", &P::stage}, engine::Field{"approvalAt", &P::approvalAt},
        engine::Field{"transferredAt", &P::transferredAt},
        engine::Field{"nextFeeAt", &P::nextFeeAt}, engine::Field{"nextVisitAt", &P::nextVisitAt},
        engine::Field{"installmentsPaid", &P::installmentsPaid},
        engine::Field{"feeDays", &P::feeDays}, engine::Field{"reminderDay", &P::reminderDay},
        engine::Field{"readCount", &P::readCount}, engine::Field{"warned", &P::warned},
        engine::Field{"messages", &P::messages});
}

}  // namespace kv

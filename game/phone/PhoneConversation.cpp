/*
 * Chooses which kind of chat a contact has and words its lines from the accounts. ContentOf picks
 * the layout from the same Messages that MessagesFor built, and the text helpers then fill that
 * layout. Nothing here changes the life: the helpers read the state or a single record and return
 * new strings, except for the loan messages, which are handed out as a view. Texts about fuel
 * bills and warnings use figures stored in the record, while the credit texts are worked out for
 * `now`.
 */
#include "game/phone/PhoneConversation.h"

#include <algorithm>
#include <string_view>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/WorkshopAccount.h"
#include "game/phone/PhoneCredit.h"

namespace kv {
namespace {

using engine::FormatRupiah;

bool Is(const PhoneContacts::Contact& contact, std::string_view id) {
    return contact.locationId == id;
}

}  // namespace

PhoneConversation::Content PhoneConversation::ContentOf(const PhoneContacts::Contact& contact,
                                                        const PhoneContacts::Messages& m) {
    if (Is(contact, "Pinjol"))
        return Content::LoanMessages;
    // The contact's messages counted the bills or notices only when there were any.
    if (Is(contact, "BensinEceran") && m.notices > 0)
        return Content::FuelBills;
    // A landlady or fuel stall without notices falls through to the plain debt card, matching the
    // path MessagesFor takes for them.
    if (Is(contact, "Kontrakan") && m.notices > 0)
        return Content::RentNotices;
    if (Is(contact, "KonterHP"))
        return Content::PhoneBill;
    if (Is(contact, "ShowroomMotor"))
        return Content::Showroom;
    return Content::DebtAndOffer;
}

std::span<const std::string> PhoneConversation::ShownLoanMessages(const RentalGameState& state) {
    const std::vector<std::string>& all = state.pinjol.messages;
    // With 42 messages the view covers indexes 12 to 41; with 30 or fewer it covers them all. It
    // points into the state's own vector, so it must not be kept across a change to the messages.
    const std::size_t shown = std::min<std::size_t>(all.size(), MaxLoanMessages);
    return std::span<const std::string>(all).last(shown);
}

// Rent notices have one read mark for SMS and WA, since ReadSms and MarkRead both call
// ReadRentalNotices. The showroom's warnings are marked separately in each.
int PhoneConversation::UnreadSmsCount(const RentalGameState& state) {
    return state.phoneMessages.UnreadRentalNotices() + state.phoneMessages.UnreadShowroomSms();
}

// Game seconds count from the start date, so 86,400 stamps the same hour one day later.
std::string PhoneConversation::SentTime(double gameSeconds) {
    return engine::FormatDate(RentalGameState::StartDate().AddSeconds(gameSeconds),
                              "d MMM yyyy, HH:mm");
}

std::string PhoneConversation::DebtTitle(const PhoneContacts::Contact& contact) {
    return std::string("Tagihan utang ") + contact.place;
}

std::string PhoneConversation::OfferText(int jobs) {
    return "Ada " + std::to_string(jobs) +
           " pekerjaan di bengkel hari ini. Mampir kalau mau bantu, ya.";
}

// Reads the job counts as they stand and doesn't move the pool to today, so they belong to the day
// the given workshop was last refreshed.
std::string PhoneConversation::OfferBreakdown(const WorkshopAccount& workshop) {
    return "Tambal ban: " + std::to_string(workshop.tireJobs) +
           "\nBenerin karbu: " + std::to_string(workshop.carburetorJobs) +
           "\nBongkar mesin: " + std::to_string(workshop.engineJobs);
}

// The balance is the one stored with the bill, so an old message keeps its figures after the debt
// is paid or grows.
std::string PhoneConversation::FuelBillText(const PhoneMessageReceipts::FuelBill& bill) {
    return "Tagihan bensin " + FormatRupiah(bill.amount) + ". Total utang saat itu " +
           FormatRupiah(bill.balance) + ". Bayar di kios, ya.";
}

std::string PhoneConversation::WarningText(const PhoneMessageReceipts::ShowroomWarning& w) {
    return "Cicilan ke-" + std::to_string(w.installment) + " untuk " +
           ShowroomAccount::Name(w.motor) + " sudah telat. Tagihan termasuk denda " +
           FormatRupiah(w.amount) +
           ". Tolong bayar hari ini. Kalau masih menunggak besok, debt collector akan datang.";
}

// Needs a reminder to be out: without one, k is 0 and there is no such instalment. It names the
// latest reminded instalment only, so with 2 and 3 both overdue it speaks of 3, while
// PhoneBillText gives the sum of both plus the penalty.
std::string PhoneConversation::PhoneInstalmentText(const PhoneCredit& credit, double now) {
    const std::int32_t k = credit.LatestReminder(now);
    return "Cicilan HP ke-" + std::to_string(k) + " sebesar " +
           FormatRupiah(credit.InstallmentAmount(k)) + " jatuh tempo " +
           engine::FormatDate(credit.DueDate(k), "d MMM, HH:mm") + ".";
}

std::string PhoneConversation::PhoneBillText(const PhoneCredit& credit, double now) {
    return "Tagihan saat ini " + FormatRupiah(credit.CurrentBill(now).Amount());
}

std::string PhoneConversation::PhonePenaltyText(const PhoneCredit& credit, double now) {
    return "Denda saat ini " + FormatRupiah(credit.CurrentBill(now).penalty) +
           ". Bayar penuh di Konter HP, ya.";
}

// The 540 holds two bill cards of 258 and 24 to spare; each credit without a reminder takes one
// card off. One warning and one reminded credit give 212 + 540 - 258 = 494, and an empty chat
// keeps 24.
float PhoneConversation::ShowroomListHeight(const RentalGameState& state) {
    const double now = state.gameSeconds;
    const float warnings =
        WarningHeight * static_cast<float>(state.phoneMessages.ShowroomWarnings().size());
    int missing = 0;
    if (state.showroom.LatestReminder(now) <= 0)
        ++missing;
    if (state.showroom.UsedCredit().LatestReminder(now) <= 0)
        ++missing;
    return warnings + 540.0f - BillCardStep * static_cast<float>(missing);
}

// As in the phone's text, the credit must have a reminder out, or k is 0. The amount takes no
// instalment number here.
std::string PhoneConversation::ShowroomBillText(const ShowroomAccount::Credit& credit, double now) {
    const std::int32_t k = credit.LatestReminder(now);
    return "Halo! Cicilan ke-" + std::to_string(k) + " untuk " +
           ShowroomAccount::Name(credit.Motor()) + " sebesar " +
           FormatRupiah(credit.InstallmentAmount()) + " jatuh tempo " +
           engine::FormatDate(credit.DueDate(k), "d MMM yyyy, HH:mm") + ".";
}

std::string PhoneConversation::ShowroomAmountText(const ShowroomAccount::Credit& credit,
                                                  double now) {
    // Two spaces: the amount stands apart in the card's big type.
    return "Tagihan  " + FormatRupiah(credit.CurrentBill(now).Amount());
}

std::string PhoneConversation::ShowroomPenaltyText(const ShowroomAccount::Credit& credit,
                                                   double now) {
    return "Denda " + FormatRupiah(credit.CurrentBill(now).Penalty) +
           ". Bayar tagihan di Showroom Motor, ya.";
}

// The heading is joined only to a status that has text, so no bare heading appears.
std::string PhoneConversation::HeldMotorLine(const RentalGameState& state) {
    const std::string status = state.HeldMotorStatus();
    return status.empty() ? std::string() : "Status motor\n" + status;
}

}  // namespace kv

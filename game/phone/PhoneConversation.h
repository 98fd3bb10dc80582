#pragma once
// What one chat with a contact shows, and in which words. A chat is read off the life's
// accounts like the contact's messages: the loan's own messages, the fuel stall's bills, the
// landlady's notices, the phone counter's instalment, the showroom's bills and warnings, or a
// plain debt with the workshop's offer under it.

#include <cstdint>
#include <span>
#include <string>

#include "game/phone/PhoneContacts.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

class RentalGameState;
struct WorkshopAccount;
struct PhoneCredit;

class PhoneConversation {
public:
    enum class Content {
        LoanMessages,
        FuelBills,
        RentNotices,
        PhoneBill,
        Showroom,
        DebtAndOffer,
    };

    // The loan keeps every message it ever sent; the chat shows the newest of them.
    static constexpr int MaxLoanMessages = 30;
    // Where the workshop's offer sits: under the debt card when there is one.
    static constexpr float OfferTopAlone = 98.0f;
    static constexpr float OfferTopUnderDebt = 278.0f;

    static Content ContentOf(const PhoneContacts::Contact& contact,
                             const PhoneContacts::Messages& messages);
    static bool ShowsDebtCard(const PhoneContacts::Messages& messages) { return messages.debt > 0; }
    static float OfferTop(const PhoneContacts::Messages& messages) {
        return ShowsDebtCard(messages) ? OfferTopUnderDebt : OfferTopAlone;
    }
    // The loan messages the chat shows, oldest first (it draws them from the back).
    static std::span<const std::string> ShownLoanMessages(const RentalGameState& state);

    // The SMS inbox's badge: the rent notices and the SMS copy of the collector's warnings.
    static int UnreadSmsCount(const RentalGameState& state);

    // A moment of the game clock as the chats stamp a message.
    static std::string SentTime(double gameSeconds);

    static std::string DebtTitle(const PhoneContacts::Contact& contact);
    static std::string OfferText(int jobs);
    static std::string OfferBreakdown(const WorkshopAccount& workshop);
    static std::string FuelBillText(const PhoneMessageReceipts::FuelBill& bill);
    static std::string WarningText(const PhoneMessageReceipts::ShowroomWarning& warning);

    // The phone counter's chat: the latest reminder's instalment, the bill and its late fee.
    static std::string PhoneInstalmentText(const PhoneCredit& credit, double now);
    static std::string PhoneBillText(const PhoneCredit& credit, double now);
    static std::string PhonePenaltyText(const PhoneCredit& credit, double now);

    // The showroom's chat: the warnings first, then a card per credit with a bill reminded.
    static constexpr float WarningHeight = 212.0f;
    static constexpr float BillCardStep = 258.0f;
    static float ShowroomListHeight(const RentalGameState& state);
    static std::string ShowroomBillText(const ShowroomAccount::Credit& credit, double now);
    static std::string ShowroomAmountText(const ShowroomAccount::Credit& credit, double now);
    static std::string ShowroomPenaltyText(const ShowroomAccount::Credit& credit, double now);

    // The Telepon page's line about a motorbike the landlady holds; empty when she holds none.
    static std::string HeldMotorLine(const RentalGameState& state);
};

}  // namespace kv

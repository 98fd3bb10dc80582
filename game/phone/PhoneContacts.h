#pragma once
// The people in the phone and what each of them wants from the player. There is no message
// store: a contact's messages are read off the life's accounts each time (a debt, the
// workshop's jobs, the rent notices, the fuel bills, the instalment reminders, the loan's
// messages), and only what the player has read is kept.

#include <array>
#include <cstdint>
#include <string>

#include "game/phone/PhoneMessageReceipts.h"

namespace kv {

class RentalGameState;

class PhoneContacts {
public:
    struct Rgb {
        std::uint8_t r, g, b;
    };
    struct Contact {
        const char* locationId;
        const char* name;
        const char* initials;
        const char* place;
        Rgb colour;
    };
    static constexpr int Count = 9;
    // In list order; the index is the contact's number.
    static const std::array<Contact, Count>& People();

    struct Messages {
        std::int64_t debt = 0;
        int jobs = 0;
        int notices = 0;
        int noticesUnread = 0;
        bool debtUnread = false;
        bool jobsUnread = false;

        bool Any() const { return debt > 0 || jobs > 0 || notices > 0; }
        int Unread() const { return noticesUnread + (jobsUnread ? 1 : 0) + (debtUnread ? 1 : 0); }
    };

    static Messages MessagesFor(const RentalGameState& state, const Contact& contact);
    // Over every contact: the launcher's and the WA tile's badge.
    static int UnreadMessageCount(const RentalGameState& state);
    // The line under the contact's name in the WA list.
    static std::string WaPreview(const Contact& contact, const Messages& messages);
    // Opening the conversation reads it. The loan's and the collector's marks must be saved at
    // once (true: the caller saves); the others reach disk with the game's next save.
    static bool MarkRead(RentalGameState& state, const Contact& contact, const Messages& messages);

    // Bu Ratna's notice in her words, as it stood when she sent it.
    static std::string RentNoticeText(const PhoneMessageReceipts::RentalNotice& notice);
    // Opening the SMS inbox reads the rent notices and the SMS copy of the collector's
    // warnings (his WA copy stays unread); false when there is nothing in it.
    static bool ReadSms(RentalGameState& state);
};

}  // namespace kv

#pragma once
// The pages the phone's screen shows, one at a time.

namespace kv {

enum class PhonePage {
    Home,
    Chats,
    Contacts,
    Conversation,
    Sms,
    Calls,
    Wallet,
    Calendar,
    MobileData,
    Ojol,
    Pinjol,
    Pln,
    Dating,
};

}  // namespace kv

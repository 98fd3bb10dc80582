#pragma once
// The pages the phone's screen shows, one at a time.

#include <cstdint>

namespace kv {

enum class PhonePage : std::int32_t {
    Home = 0,
    Chats = 1,
    Conversation = 2,
    Contacts = 3,
    Wallet = 4,
    Calendar = 5,
    Ojol = 6,
    MobileData = 7,
    Calls = 8,
    Sms = 9,
    Pinjol = 10,
    Pln = 11,
    Dating = 12,
};

}  // namespace kv

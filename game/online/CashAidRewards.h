#pragma once
// Pays the cash aid of a watched advert through a receipt in the save profile: the receipt is
// stored before any cash moves, the life remembers the last receipt it was paid, so each
// receipt reaches the wallet exactly once, however saving fails or the game stops half-way.

#include <cstdint>
#include <string>

namespace kv {

class LifeGameSession;
class LifeSaveStore;

class CashAidRewards {
public:
    static constexpr std::int32_t Amount = 50000;

    // One watched advert, for the active scene's life (or the stored one without a scene life).
    static bool Credit(std::string& message);
    // One watched advert for `session`'s life (or the stored one when null). False only when
    // not even the receipt could be stored.
    static bool Credit(LifeSaveStore& store, LifeGameSession* session, std::string& message);
    // Pays the stored receipt, if any, into the life. False when the payment could not be
    // saved (the receipt stays and is paid later).
    static bool Claim(LifeSaveStore& store, LifeGameSession* session, std::string& message);
};

}  // namespace kv

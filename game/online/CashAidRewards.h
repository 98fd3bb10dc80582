#pragma once
// Pays the cash aid of a watched advert through a receipt in the save profile: the receipt is
// stored before any cash moves, the life remembers the last receipt it was paid, so each
// receipt reaches the wallet exactly once, however saving fails or the game stops half-way.
//
// Every read and write goes through the one save writer as a change of the newest profile, so
// nothing of it stalls a frame and no other writer's fields are undone; the answer comes back on
// the main thread a few frames later.

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

class LifeGameSession;
class LifeSaveStore;

class CashAidRewards {
public:
    static constexpr std::int32_t Amount = 50000;

    // What became of a credit or claim, and the toast that tells it (may be empty).
    using Done = std::function<void(bool ok, const std::string& message)>;

    // One watched advert, for the active scene's life (or the stored one without a scene life).
    static void Credit(Done done);
    // One watched advert for `session`'s life (or the stored one when null). Not ok only when
    // not even the receipt could be stored.
    static void Credit(LifeSaveStore& store, LifeGameSession* session, Done done);
    // Pays the stored receipt, if any, into the life. Not ok when the payment could not be
    // saved (the receipt stays and is paid later).
    static void Claim(LifeSaveStore& store, LifeGameSession* session, Done done);
};

}  // namespace kv

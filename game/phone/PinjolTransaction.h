#pragma once
// The loan app's steps as they meet the life: a stage change that may pay the loan out into the
// wallet, and an instalment paid from it. Each saves the changed life and puts the loan and the
// wallet back when the save fails.

#include <functional>

#include "game/phone/PinjolAccount.h"

namespace kv {

class RentalGameState;

class PinjolTransaction {
public:
    // The loan app's stage steps. `save` persists the changed life (an empty callback counts
    // as stored); when it fails the loan and the wallet are put back and the result is false.
    static bool Change(RentalGameState& state, PinjolAccount::Stage expected,
                       PinjolAccount::Stage next, const std::function<bool()>& save);
    // Pays one instalment with its fees, with the same save and roll-back as Change.
    static bool Pay(RentalGameState& state, const std::function<bool()>& save);
};

}  // namespace kv

#pragma once
// Reconciling the device's profile with the cloud copy. Revisions decide whose progress wins;
// the death histories are united by run; a cash-aid receipt that one copy received while the
// other had no life survives the merge without being credited twice.

#include <optional>

#include "game/core/save/LifeSaveProfile.h"

namespace kv {

class CloudSaveMerge {
public:
    // The candidate's life is newer, or both lives are the same and its progress is newer.
    static bool HasNewerProgress(const LifeSaveProfile& candidate, const LifeSaveProfile& current);
    // Appends the source's death records whose run the target lacks, in the source's order;
    // the target's history revision becomes the larger one. True when anything was appended.
    static bool AddHistory(LifeSaveProfile& target, const LifeSaveProfile& source);
    // A receipt of `other` that `winner` should carry on: only when `other` holds no life, has
    // the newer progress, and `winner` neither holds a receipt nor has credited this one. Parses
    // the winner's life to see that (throws what parsing throws).
    static std::optional<CashAidReceipt> NewerUnclaimedReward(const LifeSaveProfile& winner,
                                                              const LifeSaveProfile& other);
    // The source's progress wins: the target takes its life, revisions and receipt, keeping a
    // receipt of its own that would otherwise be lost.
    static void TakeProgress(LifeSaveProfile& target, const LifeSaveProfile& source);
    // The target's progress wins: it takes over a receipt of the source that would be lost.
    static void CarryPending(LifeSaveProfile& target, const LifeSaveProfile& source);
};

}  // namespace kv

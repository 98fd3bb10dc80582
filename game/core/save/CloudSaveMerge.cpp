/*
 * Decides which of two profiles has the newer progress and moves life, revisions and receipt
 * between them in memory; nothing here writes a file. TakeProgress and CarryPending are the two
 * outcomes of that decision, and both ask NewerUnclaimedReward what the losing side still has to
 * hand over.
 */
#include "game/core/save/CloudSaveMerge.h"

#include <algorithm>

#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveMigration.h"

namespace kv {

bool CloudSaveMerge::HasNewerProgress(const LifeSaveProfile& candidate,
                                      const LifeSaveProfile& current) {
    // The life revision outranks progress: life 7 with progress 7 beats life 5 with progress 9.
    // Equal pairs give false, so a tie keeps the current profile.
    if (candidate.lifeRevision == current.lifeRevision)
        return candidate.progressRevision > current.progressRevision;
    return candidate.lifeRevision > current.lifeRevision;
}

bool CloudSaveMerge::AddHistory(LifeSaveProfile& target, const LifeSaveProfile& source) {
    bool appended = false;
    for (const DeathRecord& record : source.history.entries) {
        // Looks in the growing target, so a run listed twice in the source is still appended once.
        if (target.history.Contains(record.runId))
            continue;
        target.history.entries.push_back(record);
        appended = true;
    }
    target.historyRevision = std::max(target.historyRevision, source.historyRevision);
    return appended;
}

std::optional<CashAidReceipt> CloudSaveMerge::NewerUnclaimedReward(const LifeSaveProfile& winner,
                                                                   const LifeSaveProfile& other) {
    if (other.HasLife() || winner.progressRevision >= other.progressRevision ||
        winner.Pending().has_value())
        return std::nullopt;
    std::optional<CashAidReceipt> reward = other.Pending();
    // A winner without a life cannot have credited the receipt, so there is nothing to parse.
    if (!reward || !winner.HasLife())
        return reward;
    const RentalGameState life = SaveMigration::Parse(winner.life);
    if (life.cashAidReceipt == reward->id)
        return std::nullopt;
    return reward;
}

void CloudSaveMerge::TakeProgress(LifeSaveProfile& target, const LifeSaveProfile& source) {
    // Must come before the assignments below, which overwrite the target's own receipt and
    // revisions.
    const std::optional<CashAidReceipt> reward = NewerUnclaimedReward(source, target);
    target.life = source.life;
    target.lifeRevision = source.lifeRevision;
    target.progressRevision = source.progressRevision;
    target.SetPending(source.Pending());
    if (reward) {
        target.SetPending(reward);
        target.progressRevision = LifeSaveStore::NextRevision(target.progressRevision);
    }
}

void CloudSaveMerge::CarryPending(LifeSaveProfile& target, const LifeSaveProfile& source) {
    const std::optional<CashAidReceipt> reward = NewerUnclaimedReward(target, source);
    if (!reward)
        return;
    // The receipt changes the winner's progress but not its life, so only the progress revision
    // moves on.
    target.SetPending(reward);
    target.progressRevision = LifeSaveStore::NextRevision(target.progressRevision);
}

}  // namespace kv

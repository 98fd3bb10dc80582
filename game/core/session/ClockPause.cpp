/*
 * Keeps a list of pausing owners and at most one owner of a faster speed, and rewrites the
 * engine's time scale after each change to either. Pausing at scale 1, speeding up to 8 and then
 * letting both go ends at 1 again.
 */
#include "game/core/session/ClockPause.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace kv {

void ClockPause::Pause(const void* owner) {
    if (owner == nullptr || Holds(owner))
        return;
    owners_.push_back(owner);
    Apply();
}

void ClockPause::Resume(const void* owner) {
    const auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end())
        return;
    owners_.erase(it);
    Apply();
}

void ClockPause::SpeedUp(const void* owner, float scale) {
    if (owner == nullptr)
        return;
    // Written as a negation so that NaN also gives the normal speed back.
    if (!(scale > 1.0f)) {
        Normal(owner);
        return;
    }
    speedOwner_ = owner;
    speed_ = scale;
    Apply();
}

void ClockPause::Normal(const void* owner) {
    if (owner == nullptr || owner != speedOwner_)
        return;
    speedOwner_ = nullptr;
    speed_ = 1.0f;
    Apply();
}

bool ClockPause::Holds(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

float ClockPause::Scale() const {
    if (!owners_.empty())
        return 0.0f;
    return speedOwner_ != nullptr ? speed_ : found_;
}

void ClockPause::Apply() {
    const bool holds = !owners_.empty() || speedOwner_ != nullptr;
    // During a hold the engine's scale is the ledger's own, so reading it then would lose the
    // speed to return to.
    if (holds && !holding_)
        found_ = engine::Time::timeScale();
    holding_ = holds;
    engine::Time::SetTimeScale(Scale());
}

ClockPause& ClockPause::Shared() {
    static ClockPause ledger;
    return ledger;
}

}  // namespace kv

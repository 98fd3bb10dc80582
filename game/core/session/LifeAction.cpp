#include "game/core/session/LifeAction.h"

#include <memory>

namespace kv {

LifeAction LifeAction::Replace(RentalGameState record, Saving saving, std::string failed) {
    // Shared, so that the action stays copyable as every action is.
    auto kept = std::make_shared<const RentalGameState>(std::move(record));
    LifeAction action;
    action.apply = [kept](RentalGameState& s) {
        s = *kept;
        return true;
    };
    action.saving = saving;
    action.failed = std::move(failed);
    action.replacesRecord = true;
    return action;
}

LifeActionResult LifeAction::RunOn(RentalGameState& live,
                                   const std::function<bool()>& store) const {
    if (check) {
        if (std::string refusal = check(live); !refusal.empty())
            return {false, false, std::move(refusal)};
    }
    if (saving == Saving::Plain) {
        if (apply && !apply(live))
            return {};
        return {true, store(), {}};
    }
    // The change is made on a copy, so that a throw or a failed save leaves the live record
    // as it was.
    RentalGameState next = live.Copy();
    if (apply && !apply(next))
        return {};
    std::swap(live, next);
    if (store())
        return {true, true, {}};
    std::swap(live, next);
    return {false, false, failed.empty() ? std::string(SaveFailedNotice) : failed};
}

}  // namespace kv

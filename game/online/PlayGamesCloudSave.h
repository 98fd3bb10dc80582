#pragma once
// The cloud-save service as the rest of the game sees it. The service itself (sign-in, the
// saved-games slot, merging) is not in the game yet: until it is, no check ever runs and the
// two notices are never raised by it. The main menu already listens to them and refuses its
// actions while a check runs, so the service only has to drive these three members.

#include "engine/core/Event.h"

namespace kv {

class PlayGamesCloudSave {
public:
    // True while the first synchronisation check after start or sign-in runs.
    static bool IsChecking() { return checking_; }
    // The service sets this when a check starts and ends (tests drive it as well).
    static void SetChecking(bool checking) { checking_ = checking; }

    // The connection or the save status changed (also at the end of a synchronisation).
    static engine::Event<>& Changed();
    // A synchronisation wrote a restored profile to the device.
    static engine::Event<>& Restored();

    // Forgets the run's state (at registration and in tests).
    static void ResetStatics();

private:
    static inline bool checking_ = false;
};

}  // namespace kv

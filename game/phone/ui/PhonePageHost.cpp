#include "game/phone/ui/PhonePageHost.h"

#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

LifeActionResult PhonePageHost::Run(const LifeAction& action) {
    if (LifeGameSession* session = Session())
        return session->Run(action);
    // A screen without a session has no disk: the change counts as stored.
    return action.RunOn(State(), [] { return true; });
}

}  // namespace kv

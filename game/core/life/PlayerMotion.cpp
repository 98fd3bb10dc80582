#include "game/core/life/PlayerMotion.h"

namespace kv {

LifeActivity PlayerMotion::Activity() const {
    switch (view) {
        case View::SideView:
            // The motorbike carries him, so riding costs the body no more than standing.
            if (riding || !Moving())
                return LifeActivity::Idle;
            return running ? LifeActivity::Running : LifeActivity::Walking;
        case View::TopDown:
            if (Moving() && running)
                return LifeActivity::Running;
            if (directingTraffic)
                return LifeActivity::TrafficDirecting;
            return Moving() ? LifeActivity::Walking : LifeActivity::Idle;
        case View::None:
            break;
    }
    return LifeActivity::Idle;
}

}  // namespace kv

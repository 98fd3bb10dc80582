/*
 * Reports a fall with a passenger once, and re-arms only when the bike is seen upright.
 */
#include "game/motorbike_work/ojol/OjolCrashLatch.h"

namespace kv {

bool OjolCrashLatch::Observe(bool overturned, bool passengerFell) {
    if (!overturned) {
        seen_ = false;
        return false;
    }
    if (seen_ || !passengerFell)
        return false;
    seen_ = true;
    return true;
}

}  // namespace kv

#pragma once
// The bike stays overturned for many frames while the rider gets up; the passenger must be
// thrown off, complain and walk away once for that fall, not once a frame. A passenger who
// lands a frame after the bike went over still counts for the same fall.

namespace kv {

class OjolCrashLatch {
public:
    // True on the one frame a fall with a passenger begins to be seen.
    bool Observe(bool overturned, bool passengerFell);

private:
    bool seen_ = false;
};

}  // namespace kv

#pragma once
// The `online` steps of scenario scripts. A scripted run starts with adverts that never arrive
// until a step says so, so that every script sees the same screens whatever the stand-in's
// delays; the steps then make an advert ready or fail, consent required or withdrawn, and stand
// for time away from the game:
//   online advert ready interstitial|rewarded     the advert being fetched arrives
//   online advert load-fails interstitial|rewarded
//   online advert show-fails                      the next show fails to appear
//   online advert closed-early                    the viewer closes the next advert after 1 s
//   online advert watched                         the advert on screen runs to its end
//   online consent required | withdrawn
//   online away SECONDS                           the game is left for SECONDS (the wall clock
//                                                 moves on) and resumed

#include <string>

namespace kv {

class OnlineScriptSteps {
public:
    static void Install();
    // Empty when the step ran, else why it could not.
    static std::string Run(const std::string& step);
};

}  // namespace kv

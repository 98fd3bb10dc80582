#pragma once
// The interstitial on the way back to the outskirts street. A trip into "GamePlay" from any
// street but the main menu and the rented room may show one, if one is already loaded; without
// one it asks for one for a later trip and the trip goes on at once. While it shows, the clock
// and the sound stand still, and IsWaiting holds back new trips.

#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace kv {

class GameplayTransitionAds {
public:
    static constexpr const char* Destination = "GamePlay";

    static bool ShouldShow(std::string_view source, std::string_view destination);
    // Runs before the caller loads `destination`; the caller waits for its end. However it
    // ends (also when abandoned) the clock and the sound are given back as they were.
    static engine::Routine BeforeLoading(std::string source, std::string destination);
    static bool IsWaiting() { return waiting_; }
    static void Reset() { waiting_ = false; }

private:
    static inline bool waiting_ = false;
};

}  // namespace kv

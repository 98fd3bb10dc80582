#pragma once
// The wall clock the online services read (UTC and local time as 100 ns ticks since
// 0001-01-01). Tests and scripts move it on to stand for time spent away from the game.

#include <cstdint>

namespace kv {

class OnlineClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t UtcTicks();
    // The local time of a UTC moment, by the zone's offset at that moment.
    static std::int64_t ToLocal(std::int64_t utcTicks);
    // Moves the clock by `seconds` (either way) from now on.
    static void Shift(double seconds);
    // Pins the clock at `utcTicks` (0 follows the system clock again); the shift stays.
    static void Pin(std::int64_t utcTicks);
    static void Reset();
};

}  // namespace kv

/*
 * Adds an accumulated shift to either the system time or a pinned moment. Both are process-wide
 * atomics, and a pin of 0 means none.
 */
#include "platform/OnlineClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace kv {

namespace {

std::atomic<std::int64_t> g_shift{0};
std::atomic<std::int64_t> g_pinned{0};

}  // namespace

std::int64_t OnlineClock::UtcTicks() {
    std::int64_t base = g_pinned.load();
    if (base == 0) {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        base = UnixEpochTicks +
               std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    }
    return base + g_shift.load();
}

// The offset is looked up for that very second, so daylight saving is respected. A zone at UTC+7
// adds 25,200 s, or 252,000,000,000 ticks; fractions of a second are kept.
std::int64_t OnlineClock::ToLocal(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t offset = local.tm_gmtoff;
    return utcTicks + offset * TicksPerSecond;
}

void OnlineClock::Shift(double seconds) {
    g_shift += static_cast<std::int64_t>(seconds * TicksPerSecond);
}

void OnlineClock::Pin(std::int64_t utcTicks) {
    g_pinned = utcTicks;
}

void OnlineClock::Reset() {
    g_shift = 0;
    g_pinned = 0;
}

}  // namespace kv

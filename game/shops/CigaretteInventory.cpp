/*
 * Keeps the stick counts and runs the countdown of a lit stick. TryLight takes one stick and
 * starts the countdown, Burn runs it down and clears litProduct at zero, and only then can another
 * be lit. IsValid checks a whole record, accepting those MigrateDuration has not yet rescaled.
 */
#include "game/shops/CigaretteInventory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "game/shops/KelontongCatalog.h"

namespace kv {

CigaretteInventory::CigaretteInventory() : sticks(KelontongCatalog::BrandCount(), 0) {}

std::int64_t CigaretteInventory::Total() const {
    // The 64-bit start value makes the sum run in 64 bits, so IsValid can detect a total beyond 32
    // bits.
    return std::accumulate(sticks.begin(), sticks.end(), std::int64_t{0});
}

bool CigaretteInventory::Select(std::int32_t index) {
    if (index < 0 || index >= KelontongCatalog::BrandCount())
        return false;
    if (index >= static_cast<std::int32_t>(sticks.size()) || sticks[index] <= 0)
        return false;
    selected = index;
    return true;
}

// With a stick already burning this succeeds without taking another. If the selected brand is
// empty, the first brand in stock becomes the selection.
bool CigaretteInventory::TryLight() {
    if (HasLit())
        return true;
    const std::int32_t count = static_cast<std::int32_t>(sticks.size());
    if (selected < 0 || selected >= count || sticks[selected] <= 0) {
        auto it = std::find_if(sticks.begin(), sticks.end(), [](std::int32_t n) { return n > 0; });
        if (it == sticks.end())
            return false;
        selected = static_cast<std::int32_t>(it - sticks.begin());
    }
    --sticks[selected];
    durationSeconds = BurnSeconds;
    remainingSeconds = BurnSeconds;
    litProduct = selected;
    return true;
}

bool CigaretteInventory::Burn(double seconds) {
    // Written as !(x > 0.0) so that NaN is refused along with zero and negatives.
    if (litProduct < 0 || !(seconds > 0.0) || !(remainingSeconds > 0.0) || !std::isfinite(seconds))
        return false;
    // Clamped because IsValid pairs an unlit case with exactly 0: 2 seconds left burned by 5 gives
    // 0, not -3.
    remainingSeconds = std::max(0.0, remainingSeconds - seconds);
    if (remainingSeconds > 0.0)
        return false;
    litProduct = -1;
    return true;
}

void CigaretteInventory::MigrateDuration() {
    if (durationSeconds != 0)
        return;
    // Scales the 120-second range to 30, so 60 seconds left become 15.
    if (litProduct >= 0 && remainingSeconds > 0.0 && remainingSeconds <= LegacyMaxSeconds)
        remainingSeconds *= 0.25;
    // Stamped even when nothing is lit, which makes a second call do nothing.
    durationSeconds = BurnSeconds;
}

bool CigaretteInventory::IsValid() const {
    const std::int32_t brands = KelontongCatalog::BrandCount();
    if (static_cast<std::int32_t>(sticks.size()) != brands)
        return false;
    if (selected < 0 || selected >= brands)
        return false;
    if (litProduct < -1 || litProduct >= brands)
        return false;
    const double limit = durationSeconds == 0 ? LegacyMaxSeconds : BurnSeconds;
    if (!std::isfinite(remainingSeconds) || remainingSeconds < 0.0 || remainingSeconds > limit)
        return false;
    if (durationSeconds != 0 && durationSeconds != BurnSeconds)
        return false;
    if (std::any_of(sticks.begin(), sticks.end(), [](std::int32_t n) { return n < 0; }))
        return false;
    if (Total() > std::numeric_limits<std::int32_t>::max())
        return false;
    return (remainingSeconds == 0.0) == (litProduct == -1);
}

}  // namespace kv

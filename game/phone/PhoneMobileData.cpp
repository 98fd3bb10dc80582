/*
 * Tracks data quotas that run out by use or by time. AddPackage inserts by expiry, so TryUse can
 * spend from the front and take the soonest-expiring megabytes first. Queries take `now` and skip
 * expired quotas without removing them; AddPackage and a successful TryUse do remove them.
 */
#include "game/phone/PhoneMobileData.h"

#include <cmath>
#include <limits>

#include "game/phone/ThousandthsText.h"

namespace kv {

namespace {

// Held in 64 bits so sums are compared with the limit before they could overflow 32 bits.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

const std::array<PhoneMobileData::Package, 4>& PhoneMobileData::Packages() {
    // Each row is megabytes, price, days.
    static const std::array<Package, 4> packages{{
        {200, 2'000, 1},
        {1000, 10'000, 7},
        {5000, 40'000, 7},
        {10000, 80'000, 7},
    }};
    return packages;
}

std::int64_t PhoneMobileData::RemainingMbAt(double now) const {
    std::int64_t sum = 0;
    for (const Quota& quota : quotas) {
        if (now < quota.expiresAt)
            sum += quota.megabytes;
    }
    return sum;
}

// 999 gives "999 MB", 1000 gives "1 GB" and 1500 gives "1,5 GB".
std::string PhoneMobileData::FormatQuota(std::int64_t mb) {
    if (mb < MegabytesPerGigabyte)
        return std::to_string(mb) + " MB";
    return ThousandthsText(mb) + " GB";
}

// Callers ask this before AddPackage, which does not check the limit itself.
bool PhoneMobileData::CanAddPackage(std::int64_t mb, double now) const {
    return mb > 0 && RemainingMbAt(now) + mb <= kInt32Max;
}

// The exact opposite of the test in RemainingMbAt: a quota expiring at `now` is already gone in
// both.
void PhoneMobileData::DropExpired(double now) {
    std::erase_if(quotas, [now](const Quota& quota) { return !(now < quota.expiresAt); });
}

void PhoneMobileData::AddPackage(std::int32_t mb, std::int32_t days, double now) {
    // IsValid has no clock and counts every stored quota, so expired ones must leave before more
    // are added.
    DropExpired(now);
    const Quota added{mb, now + days * 86'400.0};
    // After any quota with the same expiry, so packages bought together keep their order.
    auto at = quotas.begin();
    while (at != quotas.end() && !(at->expiresAt > added.expiresAt))
        ++at;
    quotas.insert(at, added);
}

// All or nothing: a request above the live total returns false and changes nothing.
bool PhoneMobileData::TryUse(std::int64_t mb, double now) {
    if (mb <= 0 || RemainingMbAt(now) < mb)
        return false;
    DropExpired(now);
    std::int64_t left = mb;
    auto quota = quotas.begin();
    while (left > 0 && quota != quotas.end()) {
        // Using 700 from quotas of 500 and 1000 erases the first and leaves 800 in the second. A
        // quota used up exactly is erased too, as IsValid rejects 0.
        if (quota->megabytes <= left) {
            left -= quota->megabytes;
            quota = quotas.erase(quota);
        } else {
            quota->megabytes = static_cast<std::int32_t>(quota->megabytes - left);
            left = 0;
        }
    }
    return true;
}

// Finds the earliest live expiry, then sums the quotas sharing it. Without a live quota it returns
// 0.0 and sets expiringMb to 0.
double PhoneMobileData::NextExpiryAt(double now, std::int64_t& expiringMb) const {
    double next = 0.0;
    bool found = false;
    for (const Quota& quota : quotas) {
        if (!(now < quota.expiresAt))
            continue;
        if (!found || quota.expiresAt < next) {
            next = quota.expiresAt;
            found = true;
        }
    }
    expiringMb = 0;
    if (!found)
        return 0.0;
    for (const Quota& quota : quotas) {
        if (now < quota.expiresAt && quota.expiresAt == next)
            expiringMb += quota.megabytes;
    }
    return next;
}

// Zeroing the old balance makes a second call harmless; the megabytes would otherwise be added
// again.
void PhoneMobileData::MigrateLegacyBalance(double now) {
    if (remainingMb == 0)
        return;
    AddPackage(remainingMb, WeeklyDays, now);
    remainingMb = 0;
}

bool PhoneMobileData::IsValid() const {
    if (remainingMb < 0)
        return false;
    std::int64_t sum = remainingMb;
    double previous = -std::numeric_limits<double>::infinity();
    for (const Quota& quota : quotas) {
        if (quota.megabytes < 1)
            return false;
        if (!std::isfinite(quota.expiresAt) || !(quota.expiresAt > 0.0))
            return false;
        // Equal expiries are allowed; only a step backwards breaks the order TryUse relies on.
        if (quota.expiresAt < previous)
            return false;
        previous = quota.expiresAt;
        sum += quota.megabytes;
        if (sum > kInt32Max)
            return false;
    }
    return true;
}

}  // namespace kv

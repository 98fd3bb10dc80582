/*
 * Holds the data balance as a list of dated quotas. Every question about it takes the current time
 * in seconds, so the same object gives a smaller balance later without being changed.
 */
#pragma once
// Mobile-data packages, each with its own expiry; the oldest-expiring is used first.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

struct PhoneMobileData {
    static constexpr std::int32_t MegabytesPerGigabyte = 1000;
    static constexpr std::int32_t WeeklyDays = 7;

    // A purchased amount that shrinks as it is used.
    struct Quota {
        std::int32_t megabytes = 0;
        // First moment at which the quota no longer counts, in seconds on the same clock as `now`.
        double expiresAt = 0.0;
        friend bool operator==(const Quota&, const Quota&) = default;
    };

    struct Package {
        std::int32_t megabytes;
        std::int32_t price;
        std::int32_t days;
    };

    // The packages sold at the phone counter.
    static const std::array<Package, 4>& Packages();

    std::int32_t remainingMb = 0;  // bare balance of older saves; 0 once loaded
    std::vector<Quota> quotas;     // ordered by expiry, earliest first

    // Built on RemainingMbAt, so it turns false by itself when the last quota expires.
    bool HasInternetAt(double now) const { return RemainingMbAt(now) > 0; }
    std::int64_t RemainingMbAt(double now) const;
    std::string BalanceLabelAt(double now) const { return FormatQuota(RemainingMbAt(now)); }
    static std::string FormatQuota(std::int64_t mb);

    bool CanAddPackage(std::int64_t mb, double now) const;
    void AddPackage(std::int32_t mb, std::int32_t days, double now);
    bool TryUse(std::int64_t mb, double now);
    double NextExpiryAt(double now, std::int64_t& expiringMb) const;
    // Turns remainingMb into a quota of WeeklyDays; until then RemainingMbAt does not count it.
    void MigrateLegacyBalance(double now);

    bool IsValid() const;

    friend bool operator==(const PhoneMobileData&, const PhoneMobileData&) = default;

private:
    // Private because it is a step of AddPackage and TryUse; the const queries filter by time
    // instead.
    void DropExpired(double now);
};

constexpr auto Fields(engine::RecordOf<PhoneMobileData::Quota>) {
    using Q = PhoneMobileData::Quota;
    return engine::FieldList(engine::Field{"megabytes", &Q::megabytes},
                             engine::Field{"expiresAt", &Q::expiresAt});
}

constexpr auto Fields(engine::RecordOf<PhoneMobileData>) {
    using D = PhoneMobileData;
    return engine::FieldList(engine::Field{"remainingMb", &D::remainingMb},
                             engine::Field{"quotas", &D::quotas}.NullIsNew());
}

}  // namespace kv

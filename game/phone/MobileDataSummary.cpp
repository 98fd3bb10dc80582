/*
 * Turns the Wi-Fi name, the mobile data record and the current game time into display lines.
 * ExpiryLine takes the next expiry from PhoneMobileData and passes the time left to SpanText,
 * while UsageRates prints the cost constants. Nothing is kept between calls.
 */
#include "game/phone/MobileDataSummary.h"

#include <cmath>
#include <cstdint>

#include "game/phone/PhoneMobileData.h"

namespace kv {

std::string MobileDataSummary::NetworkLine(const std::string& wifi, const PhoneMobileData& data,
                                           double now) {
    if (!wifi.empty())
        return "Wi-Fi tersambung";
    return data.HasInternetAt(now) ? "Data seluler tersambung" : "Offline";
}

std::string MobileDataSummary::ExpiryLine(const PhoneMobileData& data, double now) {
    std::int64_t megabytes = 0;
    // The call also fills megabytes; an expiry of exactly 0 means no package is active.
    const double expiry = data.NextExpiryAt(now, megabytes);
    if (expiry == 0.0)
        return "Tidak ada paket aktif";
    return PhoneMobileData::FormatQuota(megabytes) + " hangus dalam " + SpanText(expiry - now);
}

std::string MobileDataSummary::SpanText(double seconds) {
    // Rounding up before the split shows a last second as "1 menit", not 0. 90,000 s gives 1500
    // minutes, shown as "1 hari 1 jam"; from one day on the leftover minutes are dropped.
    const auto minutes = static_cast<std::int64_t>(std::ceil(seconds / 60.0));
    const std::int64_t days = minutes / 1440, hours = minutes % 1440 / 60, rest = minutes % 60;
    if (days >= 1)
        return std::to_string(days) + " hari " + std::to_string(hours) + " jam";
    if (hours == 0)
        return std::to_string(rest) + " menit";
    return std::to_string(hours) + " jam " + std::to_string(rest) + " menit";
}

std::string MobileDataSummary::UsageRates() {
    return "Buka aplikasi " + std::to_string(AppCost) + " MB \u00b7 Pesan " +
           std::to_string(AppCost) + " MB\nBuka OJOL " + std::to_string(OjolAppCost) +
           " MB \u00b7 Cari pesanan " + std::to_string(OjolSearchCost) + " MB\nPeta jemput " +
           std::to_string(OjolMapCost) +
           " MB\n\nIsi kuota di Konter HP. Saat terhubung Wi-Fi, kuota seluler tidak terpakai.";
}

}  // namespace kv

#pragma once
// The words of the phone's data page: which connection the phone is on, when the next package
// runs out, and what each use of the data costs.

#include <string>

namespace kv {

struct PhoneMobileData;

class MobileDataSummary {
public:
    // What opening an online app, sending a message and the taxi app's steps cost, in MB.
    static constexpr int AppCost = 1;
    static constexpr int OjolAppCost = 2;
    static constexpr int OjolSearchCost = 5;
    static constexpr int OjolMapCost = 8;

    // Wi-Fi first (the quota is not touched on it), then the mobile data, else offline.
    static std::string NetworkLine(const std::string& wifi, const PhoneMobileData& data,
                                   double now);
    // "200 MB hangus dalam 2 menit" for the earliest package (with any expiring at the same
    // moment), or that there is none.
    static std::string ExpiryLine(const PhoneMobileData& data, double now);
    // A span of game seconds, rounded up to whole minutes, in the largest two units that fit.
    static std::string SpanText(double seconds);
    static std::string UsageRates();
};

}  // namespace kv

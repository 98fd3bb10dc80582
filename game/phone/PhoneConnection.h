#pragma once
// How the phone lives on its connection: Wi-Fi costs nothing, mobile data pays for each online
// step from the quota, and without either the online apps stay shut. Also what the status bar
// and the home screen's connection card say, and what a page does when the connection changes
// under it.

#include <functional>
#include <string>

#include "game/phone/PhonePage.h"

namespace kv {

struct PhoneBattery;
struct PhoneMobileData;

class PhoneConnection {
public:
    static constexpr const char* UseNotSaved =
        "Pemakaian kuota belum tersimpan. Silakan coba lagi.";

    // Where the quota can be filled; the endless street has no Wi-Fi of its own.
    static std::string InternetHelp(bool inDerode);

    // Pays `mb` for an online step: free on Wi-Fi, else from the quota, saved at once with
    // `save`; a failed save gives the quota back. Empty when the step may run, else why not.
    static std::string TryUse(PhoneMobileData& data, const std::string& wifi, int mb, double now,
                              bool inDerode, const std::function<bool()>& save);
    // The same step without the save, for a caller whose action saves: `spent` says the quota
    // paid for it.
    static std::string Pay(PhoneMobileData& data, const std::string& wifi, int mb, double now,
                           bool inDerode, bool& spent);

    // What a page does when the Wi-Fi comes or goes or a package runs out.
    enum class Reaction { Redraw, RefreshStatus, GoHome };
    // `wifiChanged`: the Wi-Fi came or went (else a package ran out); `hadInternet` and
    // `hasInternet`: the connection before and after.
    static Reaction OnConnectionChange(PhonePage page, bool wifiChanged, bool hadInternet,
                                       bool hasInternet);

    // The status bar: "Wi-Fi", "Seluler" or "Offline".
    static std::string StatusText(const std::string& wifi, bool hasInternet);
    // The battery's percent, with " Cas" while it charges on the motorbike.
    static std::string BatteryText(const PhoneBattery& battery);
    // A battery at 20 % or less draws red.
    static bool BatteryLow(const PhoneBattery& battery);

    // The home screen's connection card.
    static std::string CardTitle(const std::string& wifi, bool hasInternet);
    static std::string CardHelp(const std::string& wifi, const PhoneMobileData& data, double now,
                                bool inDerode, const std::string& feedback);
};

}  // namespace kv

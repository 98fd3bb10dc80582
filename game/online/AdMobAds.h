#pragma once
// What the rest of the game asks of adverts. Every call works without a service (nothing is
// ready, a show is refused with a reason), so callers never check for one.

#include <functional>
#include <string>

namespace kv {

class AdMobAds {
public:
    using Unavailable = std::function<void(const std::string&)>;

    static void Initialize();
    static bool IsInterstitialReady();
    static bool IsRewardedReady();
    static bool IsShowing();
    static void LoadInterstitial();
    static void LoadRewarded();
    static bool ShowInterstitial(std::function<void()> onClosed, Unavailable onUnavailable);
    static bool ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed,
                             Unavailable onUnavailable, std::function<void()> onOpened = {});
    // For a privacy button: whether the player must be offered the privacy options, and the
    // form itself (`onCompleted` gets the form's error, or an empty text).
    static bool PrivacyOptionsRequired();
    static void ShowPrivacyOptions(Unavailable onCompleted);
};

}  // namespace kv

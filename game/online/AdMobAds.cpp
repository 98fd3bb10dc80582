/*
 * Forwards advert requests to the single service object, or answers for it when there is none.
 * Loads and shows first try to create the service, while the readiness questions only look at what
 * exists and answer false without one. The privacy options bypass the service and go to
 * AdvertStandIn; once the form ends, the service is told to read the consent again.
 */
#include "game/online/AdMobAds.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/online/AdMobService.h"
#include "platform/AdvertStandIn.h"

namespace kv {

namespace {

AdMobService* Service() {
    // EnsureCreated does nothing outside play mode or once the game is quitting, so the instance
    // can still be null here and callers must test it.
    AdMobService::EnsureCreated();
    return AdMobService::Instance();
}

void Tell(const AdMobAds::Unavailable& callback, const std::string& text) {
    if (!callback)
        return;
    // The callback is foreign code: a standard exception from it is logged, and the caller of the
    // show still gets its false.
    try {
        callback(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdMob] Callback gagal: ") + e.what());
    }
}

}  // namespace

void AdMobAds::Initialize() {
    AdMobService::EnsureCreated();
}

bool AdMobAds::IsInterstitialReady() {
    const AdMobService* service = AdMobService::Instance();
    return service != nullptr && service->InterstitialReady();
}

bool AdMobAds::IsRewardedReady() {
    const AdMobService* service = AdMobService::Instance();
    return service != nullptr && service->RewardedReady();
}

bool AdMobAds::IsShowing() {
    const AdMobService* service = AdMobService::Instance();
    return service != nullptr && service->IsShowing();
}

void AdMobAds::LoadInterstitial() {
    if (AdMobService* service = Service())
        service->LoadInterstitial();
}

void AdMobAds::LoadRewarded() {
    if (AdMobService* service = Service())
        service->LoadRewarded();
}

bool AdMobAds::ShowInterstitial(std::function<void()> onClosed, Unavailable onUnavailable) {
    AdMobService* service = Service();
    if (service == nullptr) {
        Tell(onUnavailable, "AdMob tidak tersedia pada platform ini.");
        return false;
    }
    return service->ShowInterstitial(std::move(onClosed), std::move(onUnavailable));
}

bool AdMobAds::ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed,
                            Unavailable onUnavailable, std::function<void()> onOpened) {
    AdMobService* service = Service();
    if (service == nullptr) {
        Tell(onUnavailable, "AdMob tidak tersedia pada platform ini.");
        return false;
    }
    return service->ShowRewarded(std::move(onRewardEarned), std::move(onClosed),
                                 std::move(onUnavailable), std::move(onOpened));
}

bool AdMobAds::PrivacyOptionsRequired() {
    return AdvertStandIn::Shared().PrivacyOptionsRequired();
}

void AdMobAds::ShowPrivacyOptions(Unavailable onCompleted) {
    if (!PrivacyOptionsRequired()) {
        Tell(onCompleted, "Opsi privasi tidak diperlukan.");
        return;
    }
    AdvertStandIn::Shared().ShowPrivacyOptionsForm(
        [onCompleted = std::move(onCompleted)](const std::string& error) {
            // The form's answer moves to the main thread with copies of both values, since the
            // error is only a reference. Consent is read again before the caller hears, so
            // readiness asked for inside the callback already follows the player's new choice.
            engine::MainThread::Post([onCompleted, error] {
                if (AdMobService* service = AdMobService::Instance())
                    service->RefreshConsent();
                Tell(onCompleted, error);
            });
        });
}

}  // namespace kv

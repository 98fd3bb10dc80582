/*
 * Decides which advert unit ids a request uses: sample ids in the editor or in testing mode,
 * otherwise the ids from the stored record.
 */
#include "game/online/AdMobSettings.h"

#include "engine/base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceRecord.h"

namespace kv {

bool AdMobSettings::UsesTestIds() const {
    return engine::Application::isEditor() || mode == AdMobMode::Testing;
}

std::string AdMobSettings::InterstitialId() const {
    // The record holds Android ids only, so outside test mode the platform is not looked at; the
    // sample ids do differ for iPhone.
    if (!UsesTestIds())
        return androidInterstitialId;
    return engine::Application::platform() == engine::RuntimePlatform::IPhone
               ? IPhoneTestInterstitialId
               : TestInterstitialId;
}

std::string AdMobSettings::RewardedId() const {
    if (!UsesTestIds())
        return androidRewardedId;
    return engine::Application::platform() == engine::RuntimePlatform::IPhone ? IPhoneTestRewardedId
                                                                              : TestRewardedId;
}

std::optional<AdMobSettings> AdMobSettings::Load() {
    return engine::Resources::LoadRecord<AdMobSettings>(ResourcePath);
}

}  // namespace kv

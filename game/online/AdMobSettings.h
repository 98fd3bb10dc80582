#pragma once
// The advert units the game asks for. The shipped record holds our own placeholder ids; test
// mode (and the development editor) always uses the network's published sample units.

#include <optional>
#include <string>

#include "engine/base/FieldTable.h"

namespace kv {

enum class AdMobMode { Testing = 0, Asli = 1 };

class AdMobSettings {
public:
    static constexpr const char* ResourcePath = "AdMobSettings";
    static constexpr const char* TestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* IPhoneTestInterstitialId =
        "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* IPhoneTestRewardedId = "ca-app-pub-3940256099942544/1712485313";

    AdMobMode mode = AdMobMode::Testing;
    std::string androidInterstitialId;
    std::string androidRewardedId;

    bool UsesTestIds() const;
    std::string InterstitialId() const;
    std::string RewardedId() const;

    // The record in the resource store, or none.
    static std::optional<AdMobSettings> Load();
};

constexpr auto Fields(engine::RecordOf<AdMobSettings>) {
    using S = AdMobSettings;
    return engine::FieldList(engine::Field{"mode", &S::mode},
                             engine::Field{"androidInterstitialId", &S::androidInterstitialId},
                             engine::Field{"androidRewardedId", &S::androidRewardedId});
}

}  // namespace kv

#pragma once
// The one owner of the advertising service: it asks for consent, initialises once consent
// allows adverts, keeps one fresh interstitial and one fresh rewarded advert ready (reloading
// with a back-off after failures and replacing adverts older than Lifetime), shows them, and
// hands every answer of the service over to the main thread before it touches game state.
// Lives for the whole run on its own object; the rest of the game goes through AdMobAds.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/online/AdMobSettings.h"
#include "platform/StandInAdvert.h"

namespace kv {

class AdMobService : public engine::Component {
public:
    using Unavailable = std::function<void(const std::string&)>;
    static constexpr const char* ObjectName = "AdMob Service";
    static constexpr double Lifetime = 3300.0;
    static constexpr int MaxRetries = 3;
    static constexpr double FirstRetrySeconds = 10.0;

    static void EnsureCreated();
    static void ResetStatics();
    static AdMobService* Instance() { return instance_; }
    // Real seconds since start-up, unaffected by the time scale (tests may replace the source).
    static double Now();
    static void SetNowSource(double (*source)());

    bool InterstitialReady() const { return Ready(slots_[0]); }
    bool RewardedReady() const { return Ready(slots_[1]); }
    void LoadInterstitial() { Load(slots_[0]); }
    void LoadRewarded() { Load(slots_[1]); }
    bool ShowInterstitial(std::function<void()> onClosed, Unavailable onUnavailable);
    bool ShowRewarded(std::function<void()> onRewardEarned, std::function<void()> onClosed,
                      Unavailable onUnavailable, std::function<void()> onOpened);
    void RefreshConsent();

    bool IsShowing() const { return showing_; }
    bool Initialized() const { return initialized_; }
    bool CanRequestAds() const { return canRequestAds_; }
    bool Disposed() const { return disposed_; }
    int Failures(AdvertKind kind) const { return slots_[Index(kind)].failures; }
    // Real time of the next automatic load of `kind`; infinity for none.
    double RetryAt(AdvertKind kind) const { return slots_[Index(kind)].retry; }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct Slot {
        AdvertKind kind;
        const char* failText;
        std::shared_ptr<StandInAdvert> advert;
        bool loading = false;
        int failures = 0;
        double retry = std::numeric_limits<double>::infinity();
        double loadedAt = 0.0;
    };
    struct Show;

    static int Index(AdvertKind kind) { return kind == AdvertKind::Rewarded ? 1 : 0; }
    // The live, undisposed service made with `serial`, or null.
    static AdMobService* Alive(std::uint64_t serial);
    // Queues `work` for the main thread; it runs only while this service lives undisposed.
    static void Dispatch(std::uint64_t serial, std::function<void(AdMobService&)> work);
    bool Ready(const Slot& slot) const;
    void Load(Slot& slot);
    void Loaded(AdvertKind kind, std::shared_ptr<StandInAdvert> advert, const std::string& error);
    bool Refuse(Slot& slot, const Unavailable& onUnavailable, const char* notReady);
    bool Present(Slot& slot, const std::shared_ptr<Show>& show);
    void Finish(const std::shared_ptr<Show>& show, const std::string& error);
    void AskConsent();
    void LetGo();

    static inline AdMobService* instance_ = nullptr;
    static inline bool quitting_ = false;
    static inline std::uint64_t nextSerial_ = 1;

    std::optional<AdMobSettings> settings_;
    Slot slots_[2] = {{AdvertKind::Interstitial, "[AdMob] Interstisial gagal dimuat: "},
                      {AdvertKind::Rewarded, "[AdMob] Reward gagal dimuat: "}};
    bool canRequestAds_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    bool disposed_ = false;
    bool showing_ = false;
    bool owner_ = false;
    std::shared_ptr<StandInAdvert> showingAd_;
    std::uint64_t serial_ = 0;
    std::uint64_t handOver_ = 0;  // the frame phase that waits for the network's thread
};

}  // namespace kv

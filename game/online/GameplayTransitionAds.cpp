#include "game/online/GameplayTransitionAds.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Boot.h"
#include "game/core/session/LifeGameSession.h"
#include "game/online/AdMobAds.h"

namespace kv {

namespace {

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "GameplayTransitionAds",
                                   [] { GameplayTransitionAds::Reset(); });

// The clock and the sound held for the advert; given back when the routine ends or is dropped.
class AdvertHold {
public:
    explicit AdvertHold(bool& waiting)
        : waiting_(waiting), audioPaused_(engine::AudioSystem::Instance().ListenerPaused()) {
        waiting_ = true;
        LifeGameSession::Pause(this);
        engine::AudioSystem::Instance().SetListenerPaused(true);
    }
    ~AdvertHold() {
        LifeGameSession::Resume(this);
        engine::AudioSystem::Instance().SetListenerPaused(audioPaused_);
        waiting_ = false;
    }
    AdvertHold(const AdvertHold&) = delete;
    AdvertHold& operator=(const AdvertHold&) = delete;

private:
    bool& waiting_;
    bool audioPaused_;
};

}  // namespace

bool GameplayTransitionAds::ShouldShow(std::string_view source, std::string_view destination) {
    return destination == Destination && source != "MainMenu" && source != "KontrakanInterior";
}

engine::Routine GameplayTransitionAds::BeforeLoading(std::string source, std::string destination) {
    if (!ShouldShow(source, destination) || AdMobAds::IsShowing() || waiting_)
        co_return;
    if (!AdMobAds::IsInterstitialReady()) {
        AdMobAds::LoadInterstitial();
        co_return;
    }
    AdvertHold hold(waiting_);
    auto finished = std::make_shared<bool>(false);
    const bool shown = AdMobAds::ShowInterstitial(
        [finished] { *finished = true; }, [finished](const std::string&) { *finished = true; });
    if (!shown)
        co_return;
    // Named, not a temporary of the co_await: this compiler destroys such a temporary (and the
    // pointer its predicate holds) twice.
    engine::WaitUntil untilClosed([finished] { return *finished; });
    co_await untilClosed;
}

}  // namespace kv

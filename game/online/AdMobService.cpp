/*
 * Runs the advert life cycle as a chain of steps on the main thread: Awake loads the settings and
 * asks for consent, RefreshConsent starts the SDK, and its success fills the two slots. Present
 * moves an advert out of its slot for a show, and Finish ends that show and loads both slots
 * again. Answers from the SDK carry the serial of the service that asked, so a late one cannot
 * touch a newer service. While showing_ is set, no load and no second show can start.
 */
#include "game/online/AdMobService.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "game/online/FirstSceneCreation.h"
#include "game/online/StandInAdvertScreen.h"
#include "platform/AdvertStandIn.h"

namespace kv {

namespace {

double (*g_now)() = nullptr;

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "AdMobService",
                                   [] { AdMobService::ResetStatics(); });
const engine::BootRegistrar kCreate(engine::BootPhase::BeforeFirstScene, "AdMobService", [] {
    FirstSceneCreation::Run([] { AdMobService::EnsureCreated(); });
});

// A caller's callback must not break the service: what it throws is logged and stops there.
template <class F, class... A>
void Guarded(const F& callback, A&&... args) {
    if (!callback)
        return;
    try {
        callback(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdMob] Callback gagal: ") + e.what());
    } catch (...) {
        engine::Log::Error("[AdMob] Callback gagal.");
    }
}

AdvertStandIn& Sdk() {
    return AdvertStandIn::Shared();
}

}  // namespace

// One show of one advert: the caller's callbacks and what has happened so far.
struct AdMobService::Show {
    AdvertKind kind = AdvertKind::Interstitial;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
    Unavailable onUnavailable;
    std::function<void()> onOpened;
    bool finished = false;
    bool rewardGranted = false;
    bool showFailed = false;
};

double AdMobService::Now() {
    return g_now != nullptr ? g_now() : engine::Time::unscaledTimeAsDouble();
}

void AdMobService::SetNowSource(double (*source)()) {
    g_now = source;
}

void AdMobService::ResetStatics() {
    // nextSerial_ keeps counting across a reset, so an answer meant for the previous service
    // cannot match the serial of the next one.
    instance_ = nullptr;
    quitting_ = false;
}

void AdMobService::EnsureCreated() {
    if (!engine::Application::isPlaying() || quitting_ || instance_ != nullptr)
        return;
    engine::GameObject::Create(ObjectName).AddComponent<AdMobService>();
}

AdMobService* AdMobService::Alive(std::uint64_t serial) {
    AdMobService* self = instance_;
    return self != nullptr && self->serial_ == serial && !self->disposed_ ? self : nullptr;
}

void AdMobService::Dispatch(std::uint64_t serial, std::function<void(AdMobService&)> work) {
    // The serial is checked when the work runs, not when it is queued, because the service may be
    // destroyed or replaced in between. Dropped work means that the callbacks inside it are not
    // called either.
    engine::MainThread::Post([serial, work = std::move(work)] {
        if (AdMobService* self = Alive(serial))
            work(*self);
    });
}

void AdMobService::Awake() {
    // A second service removes itself and leaves owner_ false, which makes its Update,
    // OnApplicationQuit and OnDestroy do nothing and keeps the first one's instance_ intact.
    if (instance_ != nullptr) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    owner_ = true;
    serial_ = nextSerial_++;
    engine::DontDestroyOnLoad(gameObject());
    gameObject().AddComponent<StandInAdvertScreen>();
    // What the network raised during a frame reaches the main thread before the next one, so
    // that a frame never depends on how fast its thread ran.
    if (engine::Engine* running = engine::Engine::Current())
        handOver_ = running->AddFramePhase(engine::FramePhase::EndOfFrame,
                                           [] { AdvertStandIn::Shared().Quiesce(); });
    settings_ = AdMobSettings::Load();
    if (!settings_) {
        engine::Log::Error("[AdMob] Buka Tools > AdMob > Pengaturan untuk membuat konfigurasi.");
        return;
    }
    // Own ids are accepted on Android only. Dropping the settings keeps the service alive but
    // idle: RefreshConsent and Load both return without them, so no advert becomes ready.
    if (!settings_->UsesTestIds() &&
        engine::Application::platform() != engine::RuntimePlatform::Android) {
        engine::Log::Error("[AdMob] ID asli yang dikonfigurasi ditujukan untuk Android.");
        settings_.reset();
        return;
    }
    AskConsent();
}

void AdMobService::AskConsent() {
    Sdk().UpdateConsentInfo([serial = serial_](const std::string& error) {
        Dispatch(serial, [error](AdMobService& self) {
            if (!error.empty()) {
                engine::Log::Warning("[AdMob] Consent: " + error);
                self.RefreshConsent();
                return;
            }
            Sdk().LoadAndShowConsentFormIfRequired(
                [serial = self.serial_](const std::string& formError) {
                    Dispatch(serial, [formError](AdMobService& again) {
                        if (!formError.empty())
                            engine::Log::Warning("[AdMob] Consent form: " + formError);
                        again.RefreshConsent();
                    });
                });
        });
    });
}

void AdMobService::RefreshConsent() {
    if (disposed_ || !settings_)
        return;
    canRequestAds_ = Sdk().CanRequestAds();
    if (!canRequestAds_) {
        // Withdrawn consent also discards adverts that were already loaded. An advert being shown
        // sits in showingAd_, not in a slot, and is left to finish.
        for (Slot& slot : slots_) {
            if (slot.advert)
                slot.advert->Destroy();
            slot.advert.reset();
        }
        return;
    }
    if (initialized_) {
        LoadInterstitial();
        LoadRewarded();
        return;
    }
    // A refresh during start-up only updates canRequestAds_, and the pending answer then loads or
    // not by that value. After a failed start initializing_ is false again, so the next refresh
    // can retry.
    if (initializing_)
        return;
    initializing_ = true;
    Sdk().Initialize([serial = serial_](bool status) {
        Dispatch(serial, [status](AdMobService& self) {
            self.initializing_ = false;
            if (!status) {
                engine::Log::Warning("[AdMob] Inisialisasi gagal.");
                return;
            }
            self.initialized_ = true;
            self.LoadInterstitial();
            self.LoadRewarded();
        });
    });
}

bool AdMobService::Ready(const Slot& slot) const {
    // Age is measured at the moment of asking, so an advert stops being ready 3300 seconds (55
    // minutes) after loading even if Update has not replaced it yet.
    return initialized_ && canRequestAds_ && slot.advert && slot.advert->CanShow() &&
           Now() - slot.loadedAt < Lifetime;
}

void AdMobService::Load(Slot& slot) {
    if (!settings_ || !initialized_ || !canRequestAds_ || slot.loading || showing_ || Ready(slot))
        return;
    // The scheduled retry is cleared first; only a failure in Loaded sets a new one, so Update has
    // no retry due while this request is pending.
    slot.retry = std::numeric_limits<double>::infinity();
    if (slot.advert)
        slot.advert->Destroy();
    slot.advert.reset();
    slot.loading = true;
    const AdvertKind kind = slot.kind;
    const std::uint64_t serial = serial_;
    const std::string unit =
        kind == AdvertKind::Rewarded ? settings_->RewardedId() : settings_->InterstitialId();
    Sdk().Load(kind, unit,
               [serial, kind](std::shared_ptr<StandInAdvert> advert, const std::string& error) {
                   // This posts directly instead of through Dispatch, because dropped work would
                   // leave a loaded advert undestroyed. An advert for a replaced service is
                   // destroyed here, and Loaded does the same for a disposed one.
                   engine::MainThread::Post([serial, kind, advert, error] {
                       AdMobService* self = instance_;
                       if (self == nullptr || self->serial_ != serial) {
                           if (advert)
                               advert->Destroy();
                           return;
                       }
                       self->Loaded(kind, advert, error);
                   });
               });
}

void AdMobService::Loaded(AdvertKind kind, std::shared_ptr<StandInAdvert> advert,
                          const std::string& error) {
    Slot& slot = slots_[Index(kind)];
    slot.loading = false;
    // Consent may have been withdrawn while the request was running. That is not counted as a
    // failure: no retry is booked, and a later RefreshConsent can load again.
    if (disposed_ || !canRequestAds_ || !Sdk().CanRequestAds()) {
        if (advert)
            advert->Destroy();
        return;
    }
    if (advert && error.empty()) {
        slot.advert = std::move(advert);
        slot.loadedAt = Now();
        slot.failures = 0;
        return;
    }
    if (advert)
        advert->Destroy();
    engine::Log::Warning(slot.failText + (error.empty() ? std::string("tanpa iklan.") : error));
    // The wait doubles with each failure in a row: 10, 20, then 40 seconds. The fourth failure
    // leaves retry at infinity, so automatic attempts stop until something else calls Load; only a
    // success resets the counter.
    ++slot.failures;
    if (slot.failures <= MaxRetries)
        slot.retry = Now() + FirstRetrySeconds * std::ldexp(1.0, slot.failures - 1);
}

void AdMobService::Update() {
    if (!owner_)
        return;
    Sdk().Tick(engine::Time::unscaledDeltaTime());
    if (!initialized_ || !canRequestAds_ || showing_)
        return;
    const double now = Now();
    for (Slot& slot : slots_) {
        if (now >= slot.retry || (slot.advert && now - slot.loadedAt >= Lifetime))
            Load(slot);
    }
}

// True means refused and already reported, so callers return at once. A refusal also tries to
// load, so that a later show can succeed.
bool AdMobService::Refuse(Slot& slot, const Unavailable& onUnavailable, const char* notReady) {
    const char* reason = showing_ ? "Iklan lain sedang tampil." : notReady;
    if (!showing_ && Ready(slot))
        return false;
    Guarded(onUnavailable, std::string(reason));
    // While another advert shows the load waits for its end, which loads both kinds anyway.
    Load(slot);
    return true;
}

bool AdMobService::ShowInterstitial(std::function<void()> onClosed, Unavailable onUnavailable) {
    Slot& slot = slots_[0];
    if (Refuse(slot, onUnavailable, "Interstisial belum siap."))
        return false;
    auto show = std::make_shared<Show>();
    show->kind = AdvertKind::Interstitial;
    show->onClosed = std::move(onClosed);
    show->onUnavailable = std::move(onUnavailable);
    return Present(slot, show);
}

bool AdMobService::ShowRewarded(std::function<void()> onRewardEarned,
                                std::function<void()> onClosed, Unavailable onUnavailable,
                                std::function<void()> onOpened) {
    if (!onRewardEarned) {
        Guarded(onUnavailable, std::string("Callback hadiah wajib diisi."));
        return false;
    }
    Slot& slot = slots_[1];
    if (Refuse(slot, onUnavailable, "Iklan reward belum siap."))
        return false;
    auto show = std::make_shared<Show>();
    show->kind = AdvertKind::Rewarded;
    show->onRewardEarned = std::move(onRewardEarned);
    show->onClosed = std::move(onClosed);
    show->onUnavailable = std::move(onUnavailable);
    show->onOpened = std::move(onOpened);
    return Present(slot, show);
}

bool AdMobService::Present(Slot& slot, const std::shared_ptr<Show>& show) {
    // The slot is emptied before the show, so the same advert cannot be shown twice; showingAd_
    // holds it until Finish.
    std::shared_ptr<StandInAdvert> advert = std::move(slot.advert);
    slot.advert.reset();
    showing_ = true;
    showingAd_ = advert;
    const std::uint64_t serial = serial_;
    advert->opened = [serial, show] {
        Dispatch(serial, [show](AdMobService&) {
            if (!show->finished)
                Guarded(show->onOpened);
        });
    };
    advert->closed = [serial, show] {
        Dispatch(serial, [show](AdMobService& self) { self.Finish(show, {}); });
    };
    advert->failedToShow = [serial, show](const std::string& error) {
        Dispatch(serial, [show, error](AdMobService& self) {
            self.Finish(show, error.empty() ? std::string("Iklan gagal tampil.") : error);
        });
    };
    std::function<void()> reward;
    if (show->kind == AdvertKind::Rewarded) {
        reward = [serial, show] {
            Dispatch(serial, [show](AdMobService&) {
                // The reward may arrive before or after the close, so finished is not tested here.
                // It is granted at most once, and not after a failed show.
                if (show->rewardGranted || show->showFailed)
                    return;
                show->rewardGranted = true;
                Guarded(show->onRewardEarned);
            });
        };
    }
    try {
        advert->Show(std::move(reward));
    } catch (const std::exception& e) {
        Finish(show, e.what());
        return false;
    }
    return true;
}

void AdMobService::Finish(const std::shared_ptr<Show>& show, const std::string& error) {
    // Closed, failed and a throwing Show can each lead here; the first one wins, and the caller
    // hears one outcome.
    if (show->finished)
        return;
    show->finished = true;
    show->showFailed = !error.empty();
    if (showingAd_)
        showingAd_->Destroy();
    showingAd_.reset();
    // This has to precede the loads, which Load refuses while showing_ is set. The caller's
    // callback comes last, when the show is over for the service and a new request may be made
    // from inside it.
    showing_ = false;
    LoadInterstitial();
    LoadRewarded();
    if (!error.empty())
        Guarded(show->onUnavailable, error);
    else
        Guarded(show->onClosed);
}

void AdMobService::LetGo() {
    if (disposed_)
        return;
    // Quit and destroy both come here. From now on Alive returns null and queued answers are
    // dropped, so a show still open ends without its onClosed being called.
    disposed_ = true;
    if (showingAd_)
        showingAd_->Destroy();
    showingAd_.reset();
    for (Slot& slot : slots_) {
        if (slot.advert)
            slot.advert->Destroy();
        slot.advert.reset();
    }
}

void AdMobService::OnApplicationQuit() {
    if (!owner_)
        return;
    quitting_ = true;
    LetGo();
}

void AdMobService::OnDestroy() {
    if (!owner_)
        return;
    if (engine::Engine* running = engine::Engine::Current(); running != nullptr && handOver_ != 0)
        running->RemoveFramePhase(handOver_);
    LetGo();
    if (instance_ == this)
        instance_ = nullptr;
}

}  // namespace kv

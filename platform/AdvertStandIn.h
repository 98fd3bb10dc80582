#pragma once
// The advertising service of this build: there is no advertising network, so this stand-in
// plays its part. It answers the consent questions (required or not, a form, withdrawal in the
// privacy form), initialises, loads adverts after a delay (or fails them), and shows a loaded
// advert as "on screen" with a countdown that the game's own full-screen card draws and ticks.
// Every answer arrives on its callback thread.
//
// Tests and scripts steer it through the control members; the game only uses the service ones.
// All members are called on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/CallbackThread.h"
#include "platform/StandInAdvert.h"

namespace kv {

struct AdvertLoadPlan {
    bool succeeds = true;
    double delay = 0.5;  // seconds of ticks before the answer
    std::string error = "Tidak ada iklan yang tersedia.";
};

class AdvertStandIn {
public:
    static constexpr double DefaultLoadDelay = 0.5;
    static constexpr double InterstitialSeconds = 5.0;
    static constexpr double RewardedSeconds = 15.0;

    static AdvertStandIn& Shared();

    // ---- control
    // No consent asked, nothing planned, loading or showing.
    void Reset();
    void SetConsentRequired(bool required);
    // What the consent form answers when it is shown (agrees by default).
    void SetFormAnswer(bool agrees) { formAgrees_ = agrees; }
    // The next privacy-options form withdraws consent (or keeps it).
    void SetPrivacyAnswer(bool withdraws) { privacyWithdraws_ = withdraws; }
    void SetInitializeFails(bool fails) { initializeFails_ = fails; }
    // The next unplanned loads answer after this delay.
    void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
    // The next load of `kind` follows the plan (plans are used in order).
    void PlanLoad(AdvertKind kind, AdvertLoadPlan plan);
    // The next load of `kind` answers at once, with an advert.
    void MakeReady(AdvertKind kind) { PlanLoad(kind, {true, 0.0, {}}); }
    void FailNextShow(std::string error) { nextShowError_ = std::move(error); }
    // The viewer closes the next shown advert this many seconds into it.
    void CloseNextEarly(double afterSeconds) { closeEarlyAfter_ = afterSeconds; }
    // Waits until every answer raised so far has been delivered.
    void Quiesce() { thread_.Quiesce(); }
    int LoadRequests(AdvertKind kind) const { return requests_[Index(kind)]; }
    int FormsShown() const { return formsShown_; }

    // ---- service
    void UpdateConsentInfo(std::function<void(const std::string& error)> done);
    void LoadAndShowConsentFormIfRequired(std::function<void(const std::string& error)> done);
    bool CanRequestAds() const { return infoKnown_ && (!consentRequired_ || consentGiven_); }
    bool PrivacyOptionsRequired() const { return consentRequired_; }
    void ShowPrivacyOptionsForm(std::function<void(const std::string& error)> done);
    void Initialize(std::function<void(bool status)> done);
    void Load(AdvertKind kind, std::string unitId,
              std::function<void(std::shared_ptr<StandInAdvert>, const std::string&)> done);

    // ---- the viewer
    // Moves pending loads and the advert on screen on by `seconds` of real time.
    void Tick(double seconds);
    std::shared_ptr<StandInAdvert> Showing() const { return showing_; }
    // Seconds left of the advert on screen (0 once it may be closed with its reward).
    double Remaining() const { return remaining_; }
    // The viewer's close button.
    void CloseShowing();

    // Used by StandInAdvert.
    void BeginShow(const std::shared_ptr<StandInAdvert>& advert);
    void Raise(std::function<void()> work) { thread_.Queue(std::move(work)); }

private:
    struct PendingLoad {
        AdvertKind kind;
        std::string unitId;
        AdvertLoadPlan plan;
        std::function<void(std::shared_ptr<StandInAdvert>, const std::string&)> done;
    };
    static int Index(AdvertKind kind) { return kind == AdvertKind::Rewarded ? 1 : 0; }
    void Answer(PendingLoad& load);

    bool consentRequired_ = false;
    bool consentGiven_ = false;
    bool infoKnown_ = false;
    bool formAgrees_ = true;
    bool privacyWithdraws_ = false;
    bool initializeFails_ = false;
    double loadDelay_ = DefaultLoadDelay;
    std::deque<AdvertLoadPlan> plans_[2];
    std::deque<PendingLoad> pending_;
    int requests_[2] = {0, 0};
    int formsShown_ = 0;
    std::string nextShowError_;
    double closeEarlyAfter_ = -1.0;
    std::shared_ptr<StandInAdvert> showing_;
    double remaining_ = 0.0;
    double shownFor_ = 0.0;
    double closeAfter_ = -1.0;
    bool rewardRaised_ = false;
    // Last, so that it stops (and delivers what is queued) before the rest goes.
    CallbackThread thread_;
};

}  // namespace kv

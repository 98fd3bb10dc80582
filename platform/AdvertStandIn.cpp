/*
 * Plays the advertising service on the main thread: consent flags, load plans and the advert on
 * screen change in the calls themselves, while listeners' callbacks are queued on the callback
 * thread. A load takes the next plan of its kind or the default one, and waits in the pending list
 * until Tick has used up its delay. BeginShow puts an advert on screen, and Tick then counts it
 * down, raises the reward once and carries out a planned early close. One advert can be on screen
 * at a time.
 */
#include "platform/AdvertStandIn.h"

#include <algorithm>
#include <utility>

namespace kv {

AdvertStandIn& AdvertStandIn::Shared() {
    static AdvertStandIn standIn;
    return standIn;
}

void AdvertStandIn::Reset() {
    // Callbacks already queued are delivered before the state under them changes. Loads still
    // pending are dropped below without an answer.
    Quiesce();
    consentRequired_ = false;
    consentGiven_ = false;
    infoKnown_ = false;
    formAgrees_ = true;
    privacyWithdraws_ = false;
    initializeFails_ = false;
    loadDelay_ = DefaultLoadDelay;
    plans_[0].clear();
    plans_[1].clear();
    pending_.clear();
    requests_[0] = requests_[1] = 0;
    formsShown_ = 0;
    nextShowError_.clear();
    closeEarlyAfter_ = -1.0;
    showing_.reset();
    remaining_ = 0.0;
}

void AdvertStandIn::SetConsentRequired(bool required) {
    consentRequired_ = required;
    if (!required)
        consentGiven_ = false;
}

void AdvertStandIn::PlanLoad(AdvertKind kind, AdvertLoadPlan plan) {
    // Joins the back of the queue and the waiting load takes the front, so plans left over from
    // earlier keep their turn. A plan with no delay given to a waiting load is answered on the
    // next Tick.
    plans_[Index(kind)].push_back(std::move(plan));
    // A load already under way takes the plan too: the script means "the advert being fetched".
    for (PendingLoad& load : pending_) {
        if (load.kind == kind) {
            load.plan = plans_[Index(kind)].front();
            plans_[Index(kind)].pop_front();
            break;
        }
    }
}

void AdvertStandIn::UpdateConsentInfo(std::function<void(const std::string&)> done) {
    infoKnown_ = true;
    Raise([done = std::move(done)] { done({}); });
}

void AdvertStandIn::LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> done) {
    if (consentRequired_ && !consentGiven_) {
        ++formsShown_;
        consentGiven_ = formAgrees_;
    }
    Raise([done = std::move(done)] { done({}); });
}

void AdvertStandIn::ShowPrivacyOptionsForm(std::function<void(const std::string&)> done) {
    ++formsShown_;
    if (privacyWithdraws_)
        consentGiven_ = false;
    // The withdrawal holds for one form; the next one keeps consent unless told again.
    privacyWithdraws_ = false;
    Raise([done = std::move(done)] { done({}); });
}

void AdvertStandIn::Initialize(std::function<void(bool)> done) {
    // Captured now, so a later SetInitializeFails does not alter an answer already queued.
    const bool status = !initializeFails_;
    Raise([done = std::move(done), status] { done(status); });
}

void AdvertStandIn::Load(
    AdvertKind kind, std::string unitId,
    std::function<void(std::shared_ptr<StandInAdvert>, const std::string&)> done) {
    ++requests_[Index(kind)];
    PendingLoad load{kind, std::move(unitId), {true, loadDelay_, {}}, std::move(done)};
    auto& plans = plans_[Index(kind)];
    if (!plans.empty()) {
        load.plan = std::move(plans.front());
        plans.pop_front();
    }
    // Answered within this call, without waiting for a Tick. With the default 0.5 s and ticks of
    // 0.2 s, the answer comes on the third tick.
    if (load.plan.delay <= 0.0) {
        Answer(load);
        return;
    }
    pending_.push_back(std::move(load));
}

void AdvertStandIn::Answer(PendingLoad& load) {
    std::shared_ptr<StandInAdvert> advert;
    std::string error;
    if (load.plan.succeeds)
        advert = std::make_shared<StandInAdvert>(*this, load.kind, load.unitId);
    else
        error = load.plan.error;
    Raise([done = std::move(load.done), advert, error] { done(advert, error); });
}

void AdvertStandIn::Tick(double seconds) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->plan.delay -= seconds;
        if (it->plan.delay > 0.0) {
            ++it;
            continue;
        }
        PendingLoad load = std::move(*it);
        it = pending_.erase(it);
        Answer(load);
    }
    if (!showing_)
        return;
    shownFor_ += seconds;
    // Checked before the reward: a rewarded advert closed at 5 s has 10 s left and earns nothing,
    // and a close due in the same tick as the reward wins.
    if (closeAfter_ >= 0.0 && shownFor_ >= closeAfter_) {
        CloseShowing();
        return;
    }
    remaining_ = std::max(0.0, remaining_ - seconds);
    if (remaining_ <= 0.0 && !rewardRaised_ && showing_->Kind() == AdvertKind::Rewarded) {
        rewardRaised_ = true;
        showing_->RaiseReward();
    }
}

void AdvertStandIn::BeginShow(const std::shared_ptr<StandInAdvert>& advert) {
    if (!nextShowError_.empty() || showing_) {
        const std::string error =
            nextShowError_.empty() ? "Iklan lain sedang tampil." : nextShowError_;
        nextShowError_.clear();
        advert->RaiseFailedToShow(error);
        return;
    }
    showing_ = advert;
    remaining_ = advert->Kind() == AdvertKind::Rewarded ? RewardedSeconds : InterstitialSeconds;
    shownFor_ = 0.0;
    rewardRaised_ = false;
    // Taken and cleared together, so the early close applies to this advert alone. A refused show
    // returns above and leaves it for the next.
    closeAfter_ = std::exchange(closeEarlyAfter_, -1.0);
    advert->RaiseOpened();
}

void AdvertStandIn::CloseShowing() {
    if (!showing_)
        return;
    std::shared_ptr<StandInAdvert> advert = std::move(showing_);
    showing_.reset();
    remaining_ = 0.0;
    advert->RaiseClosed();
}

}  // namespace kv

#pragma once
// One advert the stand-in advertising service has loaded. Its events (opened, closed,
// failed-to-show, reward) are raised on the stand-in's callback thread, never on the caller's,
// as the real service does; listeners set the hooks before Show.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace kv {

class AdvertStandIn;

enum class AdvertKind { Interstitial, Rewarded };

class StandInAdvert : public std::enable_shared_from_this<StandInAdvert> {
public:
    StandInAdvert(AdvertStandIn& owner, AdvertKind kind, std::string unitId)
        : owner_(&owner), kind_(kind), unitId_(std::move(unitId)) {}

    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string&)> failedToShow;

    AdvertKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    // False once shown or destroyed.
    bool CanShow() const { return !shown_ && !destroyed_; }
    bool Destroyed() const { return destroyed_; }
    // Puts the advert on screen; `reward` is called once a rewarded advert ran to its end.
    void Show(std::function<void()> reward);
    void Destroy() { destroyed_ = true; }

    // Raise one event on the callback thread (the stand-in's own path, and tests that need an
    // order the viewer would not produce).
    void RaiseOpened();
    void RaiseClosed();
    void RaiseFailedToShow(std::string error);
    void RaiseReward();

private:
    AdvertStandIn* owner_;
    AdvertKind kind_;
    std::string unitId_;
    std::function<void()> reward_;
    bool shown_ = false;
    std::atomic<bool> destroyed_{false};
};

}  // namespace kv

/*
 * Show marks the advert as used and hands it to the owner. Events reach the owner as closures that
 * test their hook only when run. Each closure shares ownership, so a shared_ptr must already hold
 * the advert.
 */
#include "platform/StandInAdvert.h"

#include "platform/AdvertStandIn.h"

namespace kv {

void StandInAdvert::Show(std::function<void()> reward) {
    if (!CanShow()) {
        RaiseFailedToShow("Iklan sudah ditampilkan atau dihapus.");
        return;
    }
    shown_ = true;
    // Stored before BeginShow, since RaiseReward's closure reads it on the callback thread.
    reward_ = std::move(reward);
    owner_->BeginShow(shared_from_this());
}

void StandInAdvert::RaiseOpened() {
    owner_->Raise([self = shared_from_this()] {
        if (self->opened)
            self->opened();
    });
}

void StandInAdvert::RaiseClosed() {
    owner_->Raise([self = shared_from_this()] {
        if (self->closed)
            self->closed();
    });
}

void StandInAdvert::RaiseFailedToShow(std::string error) {
    owner_->Raise([self = shared_from_this(), error = std::move(error)] {
        if (self->failedToShow)
            self->failedToShow(error);
    });
}

void StandInAdvert::RaiseReward() {
    owner_->Raise([self = shared_from_this()] {
        if (self->reward_)
            self->reward_();
    });
}

}  // namespace kv

/*
 * Keeps two scene objects in step with the rent record and animates the landlady between her door
 * and a point to its right. Update first advances a running walk, then Refresh compares the record
 * with what is shown and may start or turn a walk. A finished walk in goes back to the record
 * through ArrivalDone. Configure must run once the figure is in place, because her position then
 * becomes the rest point of the walks.
 */
#include "game/room/landlady/RentalStateView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {

void RentalStateView::Configure(engine::GameObject* mother, engine::GameObject* lockedDoor,
                                LocationPoint2D* place, RentalDialogueUI* panel) {
    mother_ = mother;
    lockedDoor_ = lockedDoor;
    place_ = place;
    panel_ = panel;
    if (mother != nullptr)
        rest_ = mother->transform().position();
}

void RentalStateView::Start() {
    if (gameObject().scene() != nullptr)
        life_ = LifeGameSession::FindInScene(gameObject().scene());
}

// A missing door object counts as open.
bool RentalStateView::DoorIsOpen() const {
    return !lockedDoor_ || !lockedDoor_->activeSelf();
}

bool RentalStateView::MotherIsVisible() const {
    return mother_ && mother_->activeSelf();
}

void RentalStateView::Update() {
    if (walk_ != Walk::None)
        Step(engine::Time::deltaTime());
    LifeGameSession* life = life_.get();
    if (life == nullptr)
        return;
    const RentalDialogueUI* panel = panel_.get();
    Refresh(life->State(), panel != nullptr && panel->RentalOpen(),
            panel != nullptr && panel->RatnaVisitConversationOpen());
}

void RentalStateView::Refresh(RentalGameState& state, bool dialogueOpen,
                              bool visitConversationOpen) {
    if (engine::GameObject* door = lockedDoor_.get()) {
        const bool locked = !state.DoorOpen();
        if (door->activeSelf() != locked)
            door->SetActive(locked);
    }
    engine::GameObject* mother = mother_.get();
    if (mother == nullptr)
        return;
    // Her figure is left alone during a visit talk, or another talk in visiting hours, even if the
    // record says she is gone. The door is updated above, so a payment can open it mid-talk.
    if (visitConversationOpen || (dialogueOpen && state.MotherVisitingHours()))
        return;
    if (state.MotherPresent()) {
        // On the first refresh she is simply shown unless her visit is on its way. Later a hidden
        // figure walks in, and one walking off turns back.
        const bool hidden = !mother->activeSelf();
        if ((state.RatnaIsWalking() && walk_ != Walk::In) || walk_ == Walk::Out ||
            (initialized_ && hidden))
            Arrive();
        else if (hidden)
            mother->SetActive(true);
    } else if (initialized_ && mother->activeSelf()) {
        if (walk_ != Walk::Out)
            Depart();
    } else if (mother->activeSelf()) {
        mother->SetActive(false);
    }
    initialized_ = true;
    if (LocationPoint2D* place = place_.get())
        place->SetKeeperArriving(walk_ != Walk::None);
}

// With her door at x 2 she starts at 9.5 and arrives after 7.5 / 1.3, about 5.8 seconds.
void RentalStateView::Arrive() {
    engine::GameObject* mother = mother_.get();
    // A walk off that is turned back starts from where she stands.
    x_ = walk_ == Walk::Out ? x_ : rest_.x + WalkDistance;
    walk_ = Walk::In;
    walked_ = 0.0f;
    mother->SetActive(true);
    Place(x_, 0.0f);
}

void RentalStateView::Depart() {
    x_ = walk_ == Walk::In ? x_ : rest_.x;
    walk_ = Walk::Out;
    walked_ = 0.0f;
}

void RentalStateView::Place(float x, float bob) {
    if (engine::GameObject* mother = mother_.get())
        mother->transform().SetPosition({x, rest_.y + bob, rest_.z});
}

void RentalStateView::Step(float dt) {
    const float move = WalkSpeed * dt;
    walked_ += move;
    // The absolute sine gives one rise per pi / 5.5, about 0.57 units walked.
    const float bob = StepBob * std::fabs(std::sin(walked_ * 5.5f));
    if (walk_ == Walk::In) {
        x_ -= move;
        if (x_ <= rest_.x) {
            walk_ = Walk::None;
            Place(rest_.x, 0.0f);
            ArrivalDone();
            return;
        }
    } else {
        x_ += move;
        if (x_ >= rest_.x + WalkDistance) {
            walk_ = Walk::None;
            // She is put back at her door before being hidden, so a later plain show finds her
            // there.
            Place(rest_.x, 0.0f);
            if (engine::GameObject* mother = mother_.get())
                mother->SetActive(false);
            return;
        }
    }
    Place(x_, bob);
}

void RentalStateView::ArrivalDone() {
    LifeGameSession* life = life_.get();
    // Other walks in leave the record untouched. FinishRatnaArrival has to end RatnaIsWalking, or
    // Refresh would start the walk again.
    if (life == nullptr || !life->State().RatnaIsWalking())
        return;
    life->Run(LifeAction::Plain([](RentalGameState& s) {
        s.FinishRatnaArrival();
        return true;
    }));
}

}  // namespace kv

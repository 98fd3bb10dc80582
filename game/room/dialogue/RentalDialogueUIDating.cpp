// The meeting with the date at the showroom, held in the conversation panel: her whole figure
// is the other portrait and the talk's lines come from DatingMeetingTalk. Only its last line
// makes the meeting count, so a panel closed earlier leaves the appointment waiting.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/DatingAppointment.h"
#include "game/phone/DatingMeetingTalk.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {
namespace {

engine::SpritePtr WholeFigure(const LocationPoint2D& place) {
    const engine::Transform* keeper = place.Keeper();
    const auto* renderer =
        keeper != nullptr ? keeper->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer != nullptr ? renderer->sprite() : nullptr;
}

}  // namespace

void RentalDialogueUI::BeginDatingMeeting(LocationPoint2D& place, Action onClose, Action onMet) {
    host_ = Host::Dating;
    place_ = &place;
    closeHost_ = std::move(onClose);
    datingMet_ = std::move(onMet);
    const int refusal = Pick(static_cast<int>(DatingMeetingTalk::RefusalCount));
    datingTalk_ = std::make_shared<DatingMeetingTalk>(place.KeeperName(), Nickname(),
                                                      static_cast<std::size_t>(refusal));
    PutOtherPortrait(WholeFigure(place), false, false);
    Open(false);
    SetNextCaption(std::string(datingTalk_->Caption()));
    Line(datingTalk_->PlayerSpeaks(), datingTalk_->Text());
    SlideIn();
}

void RentalDialogueUI::DatingNext() {
    const std::shared_ptr<DatingMeetingTalk> talk = datingTalk_;
    if (!talk || talk->Finished())
        return;
    if (talk->Line() + 1 < DatingMeetingTalk::LineCount) {
        DatingAppointment untouched;  // only the last line's Next reaches the appointment
        talk->Next(untouched, 0.0);
        SetNextCaption(std::string(talk->Caption()));
        Line(talk->PlayerSpeaks(), talk->Text());
        return;
    }
    // The meeting counts even when the disk fails: the HUD's notice tells of the lost save.
    LifeGameSession* life = life_.get();
    if (life == nullptr)
        return;
    life->Run(LifeAction::Plain(
        [talk](RentalGameState& r) { return talk->Next(r.dating, r.gameSeconds); }));
    Action met = std::move(datingMet_);
    datingMet_ = nullptr;
    if (Action close = closeHost_)
        close();
    else
        EndDatingMeeting();
    if (met)
        met();
}

void RentalDialogueUI::EndDatingMeeting() {
    if (EndHost(Host::Dating)) {
        datingTalk_.reset();
        datingMet_ = nullptr;
    }
}

}  // namespace kv

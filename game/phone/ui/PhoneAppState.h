#pragma once
// What the phone's app pages remember between their redraws while the scene lives: the kWh
// picked in PLN, the loan camera and its processing pause, the dating card and its swipe, the
// OJOL driver's last answer. Nothing of it is saved; the phone's device owns one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/phone/PinjolAccount.h"

namespace kv {

struct PhoneAppState {
    // PLN: the amount on the picker (10 on a new phone) and the last purchase's line.
    std::int32_t electricityKwh = 10;
    std::string electricityFeedback;

    // Pinjol: the photo in the camera while a camera shows, and the photo waiting to be sent.
    engine::Ref<engine::RectTransform> pinjolPortrait;
    bool pinjolPhotoCaptured = false;
    engine::Vec2 capturedPhotoPosition{};
    float capturedPhotoRotation = 0;
    // End of the processing pause in unscaled seconds; 0 when none runs.
    double pinjolLoadingUntil = 0;
    PinjolAccount::Stage verificationStage = PinjolAccount::Stage::New;
    PinjolAccount::Stage verificationResult = PinjolAccount::Stage::New;
    PinjolAccount::Stage displayedPinjolStage = PinjolAccount::Stage::New;
    std::size_t displayedPinjolMessages = 0;
    std::string pinjolFeedback;

    // Dating: the view, the profile on the card and the swipe under way.
    bool datingChat = false;
    std::int32_t shownDatingStatus = -1;
    std::int32_t datingProfile = 0;
    std::int32_t datingDirection = 0;
    double datingSwipeStarted = 0;
    engine::Ref<engine::RectTransform> datingCard;
    engine::Ref<engine::Button> datingLike;
    engine::Ref<engine::Button> datingSkip;
    // The portraits, loaded on the card's first showing; profile k's is picture k.
    bool datingPortraitsLoaded = false;
    std::vector<engine::SpritePtr> datingPortraits;

    // OJOL: the driver's last answer, kept until the phone closes.
    std::string ojolFeedback;

    // What a switch away from the loan page abandons: the photo and its processing pause.
    void LeavePinjol() {
        pinjolLoadingUntil = 0;
        pinjolPhotoCaptured = false;
    }
};

}  // namespace kv

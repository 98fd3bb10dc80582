/*
 * Drives the shared conversation panel: it wires the widgets once, shows lines and choices,
 * animates them and routes button presses by host_, the one field that says whose talk is running.
 * Bind has to supply the widgets before Start, which records the portraits' resting poses and
 * hooks up the buttons. Next and Choose pass through CanAdvance first, while Close does not, so a
 * talk can be ended in mid-animation. Update moves the line's fade along and, while the panel is
 * open, closes talks whose conditions no longer hold. Widgets, player and life session are checked
 * for null before use, because a scene may lack them.
 */
#include "game/room/dialogue/RentalDialogueUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {
namespace {

// Works byte by byte. The cast to unsigned char matters because toupper is undefined for a
// negative char, which bytes of non-ASCII text can be.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An empty string counts as blank too, since all_of is true over no characters.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Smoothstep: flat at both ends for x in 0 to 1. For example 0.25 gives 0.0625 * 2.5 = 0.156, and
// 0.5 gives 0.5. The caller clamps x first.
float Smooth(float x) {
    return x * x * (3.0f - 2.0f * x);
}

// Adds the group on first use, so any widget can be faded without being set up for it in the
// scene.
engine::CanvasGroup& GroupOf(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? *group : object.AddComponent<engine::CanvasGroup>();
}

void SetAlpha(engine::Component* c, float alpha) {
    if (c != nullptr)
        GroupOf(c->gameObject()).alpha = alpha;
}

// Skips the call when the object is already in the wanted state, so SetActive runs only on a real
// change.
void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr && c->gameObject().activeSelf() != shown)
        c->gameObject().SetActive(shown);
}

bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeSelf();
}

}  // namespace

// ---- set-up

RentalDialogueUI* RentalDialogueUI::FindInScene(const engine::Scene* scene) {
    if (scene == nullptr)
        return nullptr;
    std::vector<RentalDialogueUI*> found = scene->FindObjectsOfType<RentalDialogueUI>(true);
    return found.empty() ? nullptr : found.front();
}

// Shares the texture and narrows the rectangle, with y counted upwards. A figure 200 high at y = 0
// gives a face that starts at 110 and is 90 high. A null sprite gives null.
engine::SpritePtr RentalDialogueUI::KeeperPortrait(const engine::SpritePtr& sprite) {
    if (!sprite)
        return nullptr;
    const engine::Rect r = sprite->TextureRect();
    return engine::Sprite::Create(
        sprite->GetTexture(), engine::Rect{r.x, r.y + 0.55f * r.height, r.width, 0.45f * r.height},
        {0.5f, 0.0f}, sprite->PixelsPerUnit());
}

std::string RentalDialogueUI::OptionLabel(int index, const std::string& text) {
    return std::to_string(index + 1) + ". " + text;
}

// Takes what follows "Rp" in the session's own money format, so the grouping stays the same as
// elsewhere. The cut drops whatever stands before "Rp", so the minus is put back from the amount
// itself.
std::string RentalDialogueUI::Grouped(std::int64_t amount) {
    const std::string rupiah = LifeGameSession::Rupiah(amount);
    return rupiah.substr(rupiah.find("Rp") + 2).insert(0, amount < 0 ? "-" : "");
}

// Only stores the references. Clearing prepared_ lets the next Start do the wiring for the new
// widgets.
void RentalDialogueUI::Bind(const Widgets& w) {
    window_ = w.window;
    footer_ = w.footer;
    speaker_ = w.speaker;
    dialogue_ = w.dialogue;
    playerPortrait_ = w.playerPortrait;
    motherPortrait_ = w.motherPortrait;
    next_ = w.next;
    nextLabel_ = w.nextLabel;
    close_ = w.close;
    for (int i = 0; i < ChoiceCount; ++i) {
        choices_[i] = w.choices[i];
        choiceLabels_[i] = w.choiceLabels[i];
    }
    choiceParent_ = w.choiceParent;
    joystick_ = w.joystick;
    actions_ = w.actions;
    prepared_ = false;
}

// Keeps exactly one registration as a modal window: a change of session leaves the old one before
// joining the new, and binding the same session again adds nothing. The old session may already be
// gone, in which case only the flag is cleared.
void RentalDialogueUI::BindLife(LifeGameSession* life, PlayerLocomotion2D* player) {
    if (life_.get() != life && registered_) {
        if (LifeGameSession* old = life_.get())
            old->RemoveModalWindow(this);
        registered_ = false;
    }
    life_ = life;
    player_ = player;
    if (life != nullptr && !registered_) {
        life->AddModalWindow(this);
        registered_ = true;
    }
}

// During a hosted talk the new sprite is only remembered, so the other party's face is not
// replaced in mid-talk; RestoreLandladyLook puts it up later.
void RentalDialogueUI::SetLandladyPortrait(engine::SpritePtr sprite) {
    rentalPortrait_ = std::move(sprite);
    if (motherPortrait_ && host_ == Host::None)
        motherPortrait_->sprite = rentalPortrait_;
}

void RentalDialogueUI::SetPlayerPortrait(engine::SpritePtr sprite) {
    if (playerPortrait_)
        playerPortrait_->sprite = std::move(sprite);
}

// A draw given through SetRandom before this point is kept. The generator sits behind a shared
// pointer so that copies of the function continue one sequence instead of each repeating it.
void RentalDialogueUI::Awake() {
    if (!random_) {
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
}

// Wires everything once. prepared_ guards against a second run, which would add the click
// listeners twice and make one press act twice.
void RentalDialogueUI::Start() {
    if (prepared_)
        return;
    prepared_ = true;
    if (!life_ && gameObject().scene() != nullptr)
        BindLife(LifeGameSession::FindInScene(gameObject().scene()), player_.get());
    if (!player_ && gameObject().scene() != nullptr) {
        std::vector<PlayerLocomotion2D*> players =
            gameObject().scene()->FindObjectsOfType<PlayerLocomotion2D>(true);
        if (!players.empty())
            player_ = players.front();
    }
    // Has to follow the player lookup above, because the player's portrait may be cut from his
    // figure.
    FindSceneParts();
    if (window_) {
        auto* motion = window_->GetComponent<ConversationPanelMotion>();
        panelMotion_ =
            motion != nullptr ? motion : &window_->AddComponent<ConversationPanelMotion>();
        // Fires when the panel's slide ends. The line's fade may still be running then, so the
        // buttons are enabled only if both are over; Update does the same check from the other
        // side, and whichever ends last enables them.
        motionToken_ =
            panelMotion_->Completed.Subscribe([this] { SetButtonsInteractable(!IsAnimating()); });
    }
    // The pose found here is the rest pose that each transition is offset from, so it must be read
    // before any line moves the portraits. The portrait object must carry a RectTransform.
    if (playerPortrait_) {
        auto& rect = *playerPortrait_->gameObject().GetComponent<engine::RectTransform>();
        playerRest_ = rect.anchoredPosition();
        playerScale_ = rect.localScale();
    }
    if (motherPortrait_) {
        auto& rect = *motherPortrait_->gameObject().GetComponent<engine::RectTransform>();
        // Two copies are kept: the scene pose never changes afterwards, while the rest pose is
        // altered for hosts that mirror or raise the portrait.
        otherScenePosition_ = otherRest_ = rect.anchoredPosition();
        otherSceneScale_ = otherScale_ = rect.localScale();
        // A portrait set earlier through SetLandladyPortrait wins over the one in the scene.
        if (!rentalPortrait_)
            rentalPortrait_ = motherPortrait_->sprite;
        rentalPortraitPreserveAspect_ = motherPortrait_->preserveAspect;
    }
    if (nextLabel_)
        rentalNextCaption_ = nextLabel_->text;
    if (next_)
        next_->onClick.AddListener([this] { Next(); });
    if (close_)
        close_->onClick.AddListener([this] { Close(); });
    if (dialogue_ && next_) {
        ConversationPanelMotion::LinkTextToButton(dialogue_.get(), next_.get());
        tapHint_ = &ConversationPanelMotion::AddTapHint(*dialogue_, TapHintText);
    }
    for (int i = 0; i < ChoiceCount; ++i) {
        if (!choices_[i])
            continue;
        // The index is captured by value, so each button keeps its own number after the loop ends.
        choices_[i]->onClick.AddListener([this, i] { Choose(i); });
        ConversationPanelMotion::LinkTextToButton(choiceLabels_[i].get(), choices_[i].get());
    }
    if (window_)
        window_->SetActive(false);
}

// Fills only what Bind left empty, looking the touch controls up by their path in the scene. A
// path that is not found leaves the reference null, and Controls skips it.
void RentalDialogueUI::FindSceneParts() {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    auto group = [scene](const char* path) -> engine::CanvasGroup* {
        engine::GameObject* o = scene->Find(path);
        return o != nullptr ? &GroupOf(*o) : nullptr;
    };
    if (!joystick_)
        joystick_ = group("Gameplay HUD/Safe Area/Touch Controls");
    if (!actions_)
        actions_ = group("Gameplay HUD/Safe Area/Action Buttons");
    // The player's face is cut from his own figure, as the keepers' are.
    if (playerPortrait_ && !playerPortrait_->sprite && player_) {
        if (const auto* body = player_->gameObject().GetComponent<engine::SpriteRenderer>())
            playerPortrait_->sprite = KeeperPortrait(body->sprite());
    }
}

void RentalDialogueUI::OnDisable() {
    if (IsOpen())
        Close();
}

// The session and the panel motion both hold a way back to this object, so both links are cut
// here; otherwise they would call into a destroyed panel. A token of 0 means no subscription was
// made.
void RentalDialogueUI::OnDestroy() {
    if (registered_) {
        if (LifeGameSession* life = life_.get())
            life->RemoveModalWindow(this);
        registered_ = false;
    }
    if (panelMotion_ && motionToken_ != 0)
        panelMotion_->Completed.Unsubscribe(motionToken_);
    showroomPortrait_.reset();
    ojekPortrait_.reset();
}

// ---- queries

bool RentalDialogueUI::IsOpen() const {
    return window_ && window_->activeSelf();
}

// Gives the place only for hosts that speak through a keeper. For the rest it is null, which Line
// and CanAdvance use to fall through to the landlady's rules.
LocationPoint2D* RentalDialogueUI::LocationKeeper() const {
    switch (host_) {
        case Host::Showroom:
        case Host::Ojek:
        case Host::Charging:
        case Host::Dating:
        case Host::Fuel:
            return place_.get();
        default:
            return nullptr;
    }
}

bool RentalDialogueUI::RentalOpen() const {
    return IsOpen() && (host_ == Host::House || host_ == Host::RoomDoor);
}

// True while either movement runs: the line's own fade or the slide of the whole panel.
bool RentalDialogueUI::IsAnimating() const {
    return animating_ || (panelMotion_ && panelMotion_->IsAnimating());
}

// The gate for Next and Choose. Talks not tied to opening hours always pass once the animations
// are over, and so does the date, although it has a place. The other keeper hosts need their place
// to be open.
bool RentalDialogueUI::CanAdvance() const {
    if (!IsOpen() || IsAnimating())
        return false;
    switch (host_) {
        case Host::RoomDoor:
        case Host::Call:
        case Host::Walker:
        case Host::Workshop:
        case Host::Passenger:
        case Host::Dating:
            return true;
        default:
            break;
    }
    if (ratnaMeeting_)
        return true;
    if (const LocationPoint2D* keeper = LocationKeeper())
        return keeper->IsOpen();
    // What remains is the landlady's house: she must be receiving or Ratna must be at the door for
    // the bill. Stage 13 passes at any hour, and CheckEachFrame makes the same exception, so the
    // two tests must stay in step.
    const RentalGameState* s = Record();
    return (s != nullptr && (s->MotherVisitingHours() || s->RatnaAtDoorForBill())) || stage_ == 13;
}

bool RentalDialogueUI::PlayerPortraitVisible() const {
    return Shown(playerPortrait_.get());
}
bool RentalDialogueUI::MotherPortraitVisible() const {
    return Shown(motherPortrait_.get());
}
// Looking at the first button is enough, because Options fills the buttons from index 0 without
// gaps.
bool RentalDialogueUI::ChoicesVisible() const {
    return Shown(choices_[0].get());
}
bool RentalDialogueUI::NextVisible() const {
    return Shown(next_.get());
}
bool RentalDialogueUI::CloseVisible() const {
    return Shown(close_.get());
}
std::string RentalDialogueUI::DialogueText() const {
    return dialogue_ ? dialogue_->text : std::string();
}
std::string RentalDialogueUI::SpeakerText() const {
    return speaker_ ? speaker_->text : std::string();
}
std::string RentalDialogueUI::NextCaption() const {
    return nextLabel_ ? nextLabel_->text : std::string();
}
std::vector<std::string> RentalDialogueUI::ChoiceTexts() const {
    std::vector<std::string> out;
    for (int i = 0; i < ChoiceCount; ++i) {
        if (Shown(choices_[i].get()) && choiceLabels_[i])
            out.push_back(choiceLabels_[i]->text);
    }
    return out;
}
engine::SpritePtr RentalDialogueUI::OtherPortrait() const {
    return motherPortrait_ ? motherPortrait_->sprite : nullptr;
}
bool RentalDialogueUI::OtherPortraitPreservesAspect() const {
    return motherPortrait_ && motherPortrait_->preserveAspect;
}

// Null without a session, so callers check it before reading the life's state.
RentalGameState* RentalDialogueUI::Record() const {
    LifeGameSession* life = life_.get();
    return life != nullptr ? &life->State() : nullptr;
}

std::string RentalDialogueUI::Nickname() const {
    const RentalGameState* s = Record();
    return s != nullptr ? s->nickname : std::string(LifeGameSession::DefaultNickname);
}

// ---- lines and choices

void RentalDialogueUI::Line(bool fromPlayer, const std::string& text) {
    // Ends the previous line's fade at its final pose while fromPlayer_ still names the previous
    // speaker.
    ResetLine();
    std::string name;
    if (fromPlayer) {
        name = Nickname();
    } else if (host_ == Host::Walker) {
        name = Upper(walker_.displayName);
    } else if (host_ == Host::Workshop) {
        name = MechanicSpeaker;
    } else if (host_ == Host::Passenger) {
        name = PassengerSpeaker;
    } else if (const LocationPoint2D* keeper = LocationKeeper()) {
        name = Upper(keeper->KeeperName());
    } else {
        name = LandladySpeaker;
    }
    // These hosts override the name chosen above. On the phone both parties get the suffix, at the
    // door only Ratna's name says she is outside, and at the house she replaces the landlady
    // during her own visits.
    if (host_ == Host::Call)
        name = (fromPlayer ? Nickname() : std::string(RatnaSpeaker)) + PhoneSuffix;
    else if (host_ == Host::RoomDoor)
        name = fromPlayer ? Nickname() : std::string(RatnaOutside);
    else if (host_ == Host::House && (ratnaMeeting_ || ratnaCollection_) && !fromPlayer)
        name = RatnaSpeaker;
    // A keeper without a name would leave the speaker line empty, so the place's name stands in.
    if (!fromPlayer && host_ == Host::Charging && Blank(name) && place_)
        name = Upper(place_->DisplayName());
    if (speaker_)
        speaker_->text = name;
    if (dialogue_)
        dialogue_->text = text;
    SetShown(playerPortrait_.get(), fromPlayer);
    SetShown(motherPortrait_.get(), !fromPlayer);
    if (playerPortrait_)
        playerPortrait_->color = engine::Color::White();
    if (motherPortrait_)
        motherPortrait_->color = engine::Color::White();
    // Each line starts with Next shown and the choices hidden. Options therefore has to be called
    // after Line; in the other order its choices would vanish at once.
    SetShown(next_.get(), true);
    for (auto& choice : choices_)
        SetShown(choice.get(), false);
    // The speaker must be set before the transition is applied, since ApplyTransition picks the
    // moving portrait from it. The buttons stay off until the fade and any slide are over.
    fromPlayer_ = fromPlayer;
    animating_ = true;
    elapsed_ = 0.0f;
    ApplyTransition(0.0f);
    SetButtonsInteractable(false);
}

// Swaps Next for as many buttons as there are labels, up to ChoiceCount; further labels are
// ignored. With two labels the third button is hidden.
void RentalDialogueUI::Options(const std::vector<std::string>& labels) {
    SetShown(next_.get(), false);
    if (tapHint_ && dialogue_)
        ConversationPanelMotion::SetTapHint(*dialogue_, *tapHint_, false);
    for (int i = 0; i < ChoiceCount; ++i) {
        const bool shown = i < static_cast<int>(labels.size());
        SetShown(choices_[i].get(), shown);
        if (shown && choiceLabels_[i])
            choiceLabels_[i]->text = OptionLabel(i, labels[i]);
    }
    // Applies the current state again rather than enabling: right after Line it is false, so the
    // new choices wait for the fade like Next does.
    SetButtonsInteractable(buttonsUsable_);
}

void RentalDialogueUI::WorkshopLine(bool fromPlayer, const std::string& message,
                                    const std::string& caption,
                                    const std::vector<std::string>& options) {
    SetNextCaption(caption);
    Line(fromPlayer, message);
    if (!options.empty())
        Options(options);
}

void RentalDialogueUI::ResetLine() {
    animating_ = false;
    ApplyTransition(1.0f);
}

// Sets the whole look for progress a, from 0 (line just begun) to 1 (at rest). It works from the
// stored rest poses and not from the current ones, so repeated calls never add up.
void RentalDialogueUI::ApplyTransition(float a) {
    SetAlpha(speaker_.get(), a);
    SetAlpha(dialogue_.get(), a);
    // The choices start later than the text: invisible up to a = 0.25, half visible at 0.625 and
    // full at 1.
    if (choiceParent_)
        SetAlpha(choiceParent_.get(), Smooth(std::clamp((a - 0.25f) / 0.75f, 0.0f, 1.0f)));
    engine::Image* speaking = fromPlayer_ ? playerPortrait_.get() : motherPortrait_.get();
    engine::Image* quiet = fromPlayer_ ? motherPortrait_.get() : playerPortrait_.get();
    auto pose = [this](engine::Image* image, float alpha, float shift, float grow) {
        if (image == nullptr)
            return;
        auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
        const bool player = image == playerPortrait_.get();
        const engine::Vec2 rest = player ? playerRest_ : otherRest_;
        const engine::Vec3 scale = player ? playerScale_ : otherScale_;
        rect->SetAnchoredPosition({rest.x + shift, rest.y});
        rect->SetLocalScale({scale.x * grow, scale.y * grow, scale.z});
        SetAlpha(image, alpha);
    };
    // The player's portrait comes in from the left, the other from the right. At a = 0.5 the
    // speaker stands 17 units off his place at 0.98 of his size; the silent portrait is held at
    // rest.
    const float side = fromPlayer_ ? -1.0f : 1.0f;
    pose(speaking, a, (1.0f - a) * PortraitSlide * side, 0.96f + 0.04f * a);
    pose(quiet, 1.0f, 0.0f, 1.0f);
}

// Leaves the close button alone, so a talk can be closed at any time. The state is remembered for
// Options, and the tap hint shows only when Next is both usable and visible.
void RentalDialogueUI::SetButtonsInteractable(bool usable) {
    buttonsUsable_ = usable;
    if (next_)
        next_->SetInteractable(usable);
    for (auto& choice : choices_) {
        if (choice)
            choice->SetInteractable(usable);
    }
    if (tapHint_ && dialogue_)
        ConversationPanelMotion::SetTapHint(*dialogue_, *tapHint_, usable && NextVisible());
}

// Enables the buttons only if the panel is open, so calling it on a closed panel leaves them off.
void RentalDialogueUI::FinishAnimations() {
    if (panelMotion_ && panelMotion_->IsAnimating())
        panelMotion_->ResetMotion();
    animating_ = false;
    ApplyTransition(1.0f);
    SetButtonsInteractable(IsOpen());
}

void RentalDialogueUI::SetNextCaption(const std::string& caption) {
    if (nextLabel_)
        nextLabel_->text = caption;
}

void RentalDialogueUI::SetCloseVisible(bool visible) {
    SetShown(close_.get(), visible);
}

// ---- opening and closing

bool RentalDialogueUI::PlayerLockedOrGone(bool needPlayer) const {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return needPlayer;
    return player->InteractionLocked();
}

void RentalDialogueUI::LockPlayer(bool locked) {
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(locked);
}

// Alpha alone would leave invisible controls that still take touches, so input and raycasts are
// switched off with it.
void RentalDialogueUI::Controls(bool visible) {
    for (engine::CanvasGroup* group : {joystick_.get(), actions_.get()}) {
        if (group == nullptr)
            continue;
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

// Without hideControls the player's lock and the touch controls are left as they are. The window
// is activated before the bubble effect is started on it.
void RentalDialogueUI::Open(bool hideControls) {
    if (hideControls) {
        LockPlayer(true);
        Controls(false);
    }
    if (window_) {
        window_->SetActive(true);
        SpeechBubbleSfx::ShowUI(window_.get());
    }
}

void RentalDialogueUI::SlideIn() {
    if (panelMotion_ && footer_)
        panelMotion_->Show(*footer_, OpeningDuration);
    // With no slide to wait for, the buttons work at once; otherwise they stay off until the
    // motion reports its end.
    SetButtonsInteractable(!IsAnimating());
}

// Only hides the panel. The host, the callbacks and the player's lock stay, and the Close methods
// deal with those. The effect is called while the window is still active, and not at all if it is
// already hidden.
void RentalDialogueUI::HideConversation() {
    animating_ = false;
    ApplyTransition(1.0f);
    if (panelMotion_)
        panelMotion_->ResetMotion();
    if (window_ && window_->activeSelf()) {
        SpeechBubbleSfx::HideUI(window_.get());
        window_->SetActive(false);
    }
}

void RentalDialogueUI::HideWorkshop() {
    HideConversation();
}

void RentalDialogueUI::ShowWorkshop() {
    Open(false);
    SlideIn();
}

// Works from the scene pose, so a second raised portrait sits 48 units up and not 96. The mirror
// is a negative x scale. Only the rest pose changes here; the next ApplyTransition moves the
// portrait to it.
void RentalDialogueUI::PutOtherPortrait(const engine::SpritePtr& sprite, bool mirrored,
                                        bool raised) {
    if (!motherPortrait_)
        return;
    motherPortrait_->sprite = sprite;
    motherPortrait_->preserveAspect = true;
    otherRest_ = {otherScenePosition_.x,
                  otherScenePosition_.y + (raised ? WalkerPortraitRaise : 0)};
    otherScale_ = {otherSceneScale_.x * (mirrored ? -1.0f : 1.0f), otherSceneScale_.y,
                   otherSceneScale_.z};
}

// Undoes PutOtherPortrait and a host's own Next caption, so the landlady's next talk starts from
// what Start recorded.
void RentalDialogueUI::RestoreLandladyLook() {
    if (motherPortrait_) {
        motherPortrait_->sprite = rentalPortrait_;
        motherPortrait_->preserveAspect = rentalPortraitPreserveAspect_;
    }
    otherRest_ = otherScenePosition_;
    otherScale_ = otherSceneScale_;
    SetNextCaption(rentalNextCaption_);
}

// Clears what the hosts share. The walker's data and the landlady's flags are cleared by their own
// closing methods.
void RentalDialogueUI::ClearHost() {
    host_ = Host::None;
    place_ = nullptr;
    closeHost_ = nullptr;
    continueHost_ = nullptr;
    step_ = 0;
    boardPassenger_ = nullptr;
    workshop_ = nullptr;
}

// ---- routing

void RentalDialogueUI::Next() {
    if (!CanAdvance())
        return;
    switch (host_) {
        case Host::Walker:
            WalkerNext();
            return;
        case Host::Charging:
            ChargingNext();
            return;
        case Host::Workshop:
            if (workshop_ != nullptr)
                workshop_->Advance();
            return;
        case Host::Passenger:
            PassengerNext();
            return;
        case Host::Showroom:
            ShowroomNext();
            return;
        case Host::Dating:
            DatingNext();
            return;
        case Host::Fuel:
            FuelNext();
            return;
        case Host::Ojek:
            // Runs a copy, because the callback may end the notice and so clear continueHost_
            // while it is still executing.
            if (Action go = continueHost_)
                go();
            else
                Close();
            return;
        default:
            LandladyNext();
            return;
    }
}

void RentalDialogueUI::Choose(int index) {
    if (!CanAdvance())
        return;
    switch (host_) {
        case Host::Walker:
            // The collector's talk stays open after a choice, so his callback can go on with it.
            // Police and the son close the panel first and only then report.
            if (walk_ == Walk::Collector && index >= 0 && index <= 2) {
                if (auto choice = collectorChoice_)
                    choice(index);
            } else if ((walk_ == Walk::Son && (index == 0 || index == 1)) ||
                       (walk_ == Walk::Police && (index == 0 || index == 1) && fightLine_ == 2)) {
                // Copied before Close, which clears boolChoice_. The second button, index 1, means
                // fight.
                auto choice = boolChoice_;
                Close();
                if (choice)
                    choice(index == 1);
            }
            return;
        case Host::Charging:
            ChargingChoose(index);
            return;
        case Host::Workshop:
            if (workshop_ != nullptr)
                workshop_->Choose(index);
            return;
        case Host::Showroom:
        case Host::Ojek:
        case Host::Passenger:
        case Host::Dating:
        case Host::Fuel:
            return;
        default:
            LandladyChoose(index);
            return;
    }
}

// A host's own close callback, where set, runs in place of the matching End method, so releasing
// the panel is then up to that callback. It is copied first because it may clear closeHost_ while
// running.
void RentalDialogueUI::Close() {
    switch (host_) {
        case Host::Walker:
            CloseWalker();
            return;
        case Host::Charging:
            EndPhoneCharging();
            return;
        case Host::Workshop:
            if (workshop_ != nullptr)
                workshop_->Close();
            else
                EndWorkshop();
            return;
        case Host::Passenger:
            EndPassenger();
            return;
        case Host::Dating:
            if (Action close = closeHost_)
                close();
            else
                EndDatingMeeting();
            return;
        case Host::Fuel:
            if (Action close = closeHost_)
                close();
            else
                EndFuelStation();
            return;
        case Host::Showroom:
        case Host::Ojek:
            if (Action close = closeHost_)
                close();
            else if (host_ == Host::Showroom)
                EndShowroom();
            else
                EndOjekNotice();
            return;
        default:
            CloseLandlady();
            return;
    }
}

// The end callback is taken out first and run last, when the panel is free, the look restored and
// the player unlocked. It can therefore start another talk without this method wiping it.
void RentalDialogueUI::CloseWalker() {
    Action finished = std::move(finishFightDialogue_);
    finishFightDialogue_ = nullptr;
    resolveHelp_ = nullptr;
    receiveBatuBacan_ = nullptr;
    boolChoice_ = nullptr;
    collectorChoice_ = nullptr;
    HideConversation();
    walker_ = {};
    walk_ = Walk::None;
    ClearHost();
    RestoreLandladyLook();
    SetCloseVisible(true);
    LockPlayer(false);
    Controls(true);
    if (finished)
        finished();
}

void RentalDialogueUI::CloseLandlady() {
    Action call = std::move(finishRatnaCall_);
    Action stay = std::move(finishDoorWarning_);
    finishRatnaCall_ = nullptr;
    finishDoorWarning_ = nullptr;
    leaveRoom_ = nullptr;
    // Must come before the two flags are reset, since ratnaCollection_ tells the record which kind
    // of visit is being dismissed.
    if (ratnaMeeting_ || ratnaCollection_) {
        if (RentalGameState* s = Record())
            s->DismissRatnaVisit(ratnaCollection_);
    }
    ratnaCollection_ = ratnaMeeting_ = false;
    offeredCollateral_.reset();
    returnedCollateral_ = returnedCollateralOutside_ = false;
    // Read before the panel is hidden. If it was not open, the player's lock and controls are left
    // alone and no life action is run at the end.
    const bool wasOpen = IsOpen();
    HideConversation();
    ClearHost();
    if (wasOpen) {
        LockPlayer(false);
        Controls(true);
    }
    // The callbacks run after the state is cleared, so they find the panel without a host. The one
    // for staying is dropped if the panel is disabled or the player is missing or dead.
    if (call)
        call();
    const PlayerLocomotion2D* player = player_.get();
    if (stay && isActiveAndEnabled() && player != nullptr && !player->IsDead())
        stay();
    if (LifeGameSession* life = life_.get(); life != nullptr && wasOpen)
        life->Run(LifeAction::Plain());
}

// ---- each frame

bool RentalDialogueUI::EscapePressed() const {
    return engine::Input::Main().GetKeyDown(engine::Key::Escape);
}

void RentalDialogueUI::Update() {
    // Uses real time, so lines still fade in while the game's time is stopped. The curve is fast
    // at first and then slows: halfway, at 0.11 s, a is already 1 - 0.125 = 0.875.
    if (animating_) {
        elapsed_ += engine::Time::unscaledDeltaTime();
        const float t = elapsed_ / std::max(SpeakerTransitionDuration, 0.01f);
        const float a = 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 3.0f);
        ApplyTransition(a);
        if (t >= 1.0f) {
            animating_ = false;
            ApplyTransition(1.0f);
            SetButtonsInteractable(!IsAnimating());
        }
    }
    if (IsOpen())
        CheckEachFrame();
}

// Ends a talk that events have overtaken. Dead and caught are each read from both the player and
// the life record, so either source is enough.
void RentalDialogueUI::CheckEachFrame() {
    const PlayerLocomotion2D* player = player_.get();
    const RentalGameState* s = Record();
    const bool dead =
        (player != nullptr && player->IsDead()) || (s != nullptr && s->vitals.hp <= 0.0);
    const bool caught =
        (player != nullptr && player->IsCaught()) || (s != nullptr && s->caughtPickpocket);
    const bool hit = player != nullptr && player->IsTakingHit();
    // Ratna's meeting at the house is handled here, so the visiting hours tested further down do
    // not cut it short.
    if (host_ == Host::RoomDoor || host_ == Host::Call || (host_ == Host::House && ratnaMeeting_)) {
        if (dead || caught || hit) {
            Close();
            return;
        }
    } else if (host_ == Host::Walker) {
        if ((walk_ == Walk::Help && (caught || hit)) || player == nullptr || dead) {
            Close();
            return;
        }
        // Only the Help and Beaten talks go on to the Escape check; in the other walker talks the
        // key does nothing.
        if (walk_ != Walk::Help && walk_ != Walk::Beaten)
            return;
    } else if (host_ == Host::Charging) {
        if (!ChargingPlaceUsable()) {
            EndPhoneCharging();
            return;
        }
    } else if (host_ == Host::Workshop || host_ == Host::Passenger || host_ == Host::Dating ||
               host_ == Host::Fuel) {
        if (dead || caught || hit) {
            Close();
            return;
        }
    } else if (host_ == Host::House) {
        if (s != nullptr && !s->MotherVisitingHours() && !s->RatnaAtDoorForBill() && stage_ != 13) {
            Close();
            return;
        }
    }
    if (IsOpen() && EscapePressed())
        Close();
}

// Turns a draw into an index below count: with 4 entries, 0.6 gives 2.4 and so 2. The clamp keeps
// a draw of exactly 1 on the last entry, and without a generator the first is taken. Count must be
// at least 1.
int RentalDialogueUI::Pick(int count) {
    const double draw = random_ ? random_() : 0.0;
    return std::clamp(static_cast<int>(std::floor(draw * count)), 0, count - 1);
}

// Stricter than the other hosts: besides being hurt or caught, an overturned motorbike, a running
// travel screen, stopped game time or stepping out of the place's range also ends the charging
// talk.
bool RentalDialogueUI::ChargingPlaceUsable() const {
    const PlayerLocomotion2D* player = player_.get();
    const LocationPoint2D* place = place_.get();
    if (player == nullptr || player->IsDead() || player->IsCaught() || player->IsTakingHit() ||
        player->IsMotorOverturned() || TravelLoadingPanel::IsBusy() ||
        engine::Time::timeScale() <= 0.0f || place == nullptr)
        return false;
    const engine::Vec3 p = player->transform().position();
    return place->InRange({p.x, p.y});
}

}  // namespace kv

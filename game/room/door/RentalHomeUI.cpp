/*
 * Runs the rental door: a marker near it opens a window for entering, resting and handling
 * motorbikes. Open takes the touch controls and locks the player, and Close gives both back, so
 * the two must stay paired. Without a loadable room scene the same window stands in for the
 * interior, with the player's sprites hidden. Sleep is a sequence of steps driven by Update, which
 * advances the life record while the screen is black and then closes the window. Motorbike changes
 * go through the session, after which the section is computed again from the state.
 */
#include "game/room/door/RentalHomeUI.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/MarkerClearance.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/phone/PhoneBattery.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/door/RentalDoorTexts.h"
#include "game/room/door/SleepDuration.h"

namespace kv {
namespace {

// Null widgets are skipped, so callers need no check for a piece that was not bound. An object
// already in the wanted state is left alone, which matters because UpdateMarker calls this every
// frame.
void Show(engine::Component* c, bool shown) {
    if (c != nullptr && c->gameObject().activeSelf() != shown)
        c->gameObject().SetActive(shown);
}

void Show(engine::GameObject* o, bool shown) {
    if (o != nullptr && o->activeSelf() != shown)
        o->SetActive(shown);
}

// Asks for the whole hierarchy, so a widget that is itself active under a hidden parent does not
// count as shown.
bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeInHierarchy();
}

void SetText(engine::Text* t, const std::string& text) {
    if (t != nullptr)
        t->text = text;
}

}  // namespace

// Eases in and out with a smoothstep curve. From 0 to 1, a quarter of the way through gives t =
// 0.25 and s = 0.0625 * 2.5 = 0.156, while halfway gives exactly 0.5. The tiny minimum duration
// prevents division by zero, and the end returns the target itself, free of rounding.
float RentalHomeUI::FadeValue(float from, float to, float elapsed, float duration) {
    const float t = std::clamp(elapsed / std::max(duration, 0.0001f), 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);
    return t >= 1.0f ? to : from + s * (to - from);
}

// The flag keeps a repeated call from adding this window to the session twice. A null session
// leaves the flag unset, so a later call can still register.
void RentalHomeUI::BindLife(LifeGameSession* life, PlayerLocomotion2D* player) {
    if (life != nullptr && !registered_) {
        life->AddModalWindow(this);
        registered_ = true;
    }
    life_ = life;
    player_ = player;
}

void RentalHomeUI::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    // An earlier BindLife wins over the search. The player already held is passed along because
    // BindLife overwrites both references.
    if (!life_)
        BindLife(LifeGameSession::FindInScene(scene), player_.get());
    if (!player_) {
        std::vector<PlayerLocomotion2D*> players =
            scene->FindObjectsOfType<PlayerLocomotion2D>(true);
        if (!players.empty())
            player_ = players.front();
    }
    // Adds a CanvasGroup where the object has none, since Controls hides the touch controls
    // through that component. A path that is not found gives null, which Controls skips.
    auto group = [scene](const char* path) -> engine::CanvasGroup* {
        engine::GameObject* o = scene->Find(path);
        if (o == nullptr)
            return nullptr;
        auto* g = o->GetComponent<engine::CanvasGroup>();
        return g != nullptr ? g : &o->AddComponent<engine::CanvasGroup>();
    };
    // Looked up once: the marker asks it every frame whether a place is open.
    places_ = LocationInteraction2D::FindInScene(scene);
    joystick_ = group("Gameplay HUD/Safe Area/Touch Controls");
    actions_ = group("Gameplay HUD/Safe Area/Action Buttons");
    if (PlayerLocomotion2D* player = player_.get()) {
        for (engine::SpriteRenderer* r :
             player->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            playerParts_.push_back({&r->gameObject(), r->gameObject().activeSelf()});
    }
    if (window_)
        window_->SetActive(false);
    Show(blackout_.get(), false);
    Show(toast_.get(), false);
    Show(marker_.get(), false);
}

// The sleeping flag alone is not enough here: in the toast step it is already false while a step
// is still running. EndSleep closes the window itself, so the second check serves a window that
// was open without sleep.
void RentalHomeUI::OnDisable() {
    if (sleeping_ || sleepStep_ != Sleep::None) {
        sleepStep_ = Sleep::None;
        EndSleep(false);
    }
    if (IsOpen())
        Close();
}

// The session may be gone before this object, so its reference is checked before the window is
// taken off its list.
void RentalHomeUI::OnDestroy() {
    if (registered_) {
        if (LifeGameSession* life = life_.get())
            life->RemoveModalWindow(this);
        registered_ = false;
    }
}

// ---- queries

bool RentalHomeUI::IsOpen() const {
    // Sleep counts as open even apart from the window, which keeps the marker hidden and Open
    // refused for the whole blackout.
    return (window_ && window_->activeSelf()) || sleeping_;
}

bool RentalHomeUI::MarkerVisible() const {
    return marker_ && marker_->gameObject().activeSelf();
}

// The spot on the road where the player stands to use the door, not the door itself: the door's x,
// and 0.35 inside the road's upper edge. A road with y = -3 and height 2 gives y = -1.35. Without
// a road it lies one unit below the door.
engine::Vec2 RentalHomeUI::DoorPoint() const {
    const PlayerLocomotion2D* player = player_.get();
    if (player != nullptr && player->Road() != nullptr) {
        const engine::Rect& road = player->Road()->Bounds();
        return {door_.x, road.y + road.height - 0.35f};
    }
    return {door_.x, door_.y - 1.0f};
}

bool RentalHomeUI::InRange() const {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return false;
    const engine::Vec3 p = player->transform().position();
    const engine::Vec2 d = DoorPoint();
    return std::hypot(p.x - d.x, p.y - d.y) <= DoorRange;
}

bool RentalHomeUI::SleepFormShown() const {
    return sleepForm_ && sleepForm_->activeSelf();
}

// Either source is enough, so the door stops responding even if only the player or only the life
// record reports the death so far.
bool RentalHomeUI::Dead() const {
    const PlayerLocomotion2D* player = player_.get();
    const LifeGameSession* life = life_.get();
    return (player != nullptr && player->IsDead()) ||
           (life != nullptr && life->State().vitals.IsDead());
}

bool RentalHomeUI::LockedPlayer() const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr && player->InteractionLocked();
}

bool RentalHomeUI::OtherWindowOpen() const {
    const RentalDialogueUI* panel = panel_.get();
    if (panel != nullptr && panel->IsOpen())
        return true;
    const LocationInteraction2D* places = places_.get();
    return places != nullptr && places->DialogOpen();
}

// Decides between two ways of being indoors: loading the room scene, or showing the interior
// inside this window. Open, Enter and ShowSleep all ask here, so they agree on which one applies.
bool RentalHomeUI::RoomSceneLoadable() const {
    return engine::SceneManager::Get().CanLoadScene(RoomScene);
}

std::string RentalHomeUI::Heading() const {
    return heading_ ? heading_->text : std::string();
}
std::string RentalHomeUI::Description() const {
    return description_ && Shown(description_.get()) ? description_->text : std::string();
}
std::string RentalHomeUI::Prediction() const {
    return prediction_ ? prediction_->text : std::string();
}
std::string RentalHomeUI::Toast() const {
    return toastText_ && toast_ && toast_->activeSelf() ? toastText_->text : std::string();
}
float RentalHomeUI::CricketVolume() const {
    return crickets_ ? crickets_->Volume() : 0.0f;
}
std::string RentalHomeUI::SleepCaption() const {
    return sleepCaption_ ? sleepCaption_->text : std::string();
}
float RentalHomeUI::BlackoutOpacity() const {
    return blackoutGroup_ && blackout_ && blackout_->activeSelf() ? blackoutGroup_->alpha : 0.0f;
}
bool RentalHomeUI::EnterShown() const {
    return enter_ && enter_->gameObject().activeSelf();
}
bool RentalHomeUI::RestShown() const {
    return rest_ && rest_->gameObject().activeSelf();
}
bool RentalHomeUI::SleepUsable() const {
    return sleepButton_ && sleepButton_->gameObject().activeSelf() && sleepButton_->interactable();
}
std::string RentalHomeUI::MotorStatus() const {
    return status_ && status_->gameObject().activeSelf() ? status_->text : std::string();
}

// ---- each frame

void RentalHomeUI::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Sleep goes first, so in the frame where the fade-out ends and the window closes, the marker
    // is already judged against the closed window.
    if (sleepStep_ != Sleep::None)
        UpdateSleep(dt);
    UpdateMarker();
}

// The door stands under the HUD's status block when the player is close: the marker drops below
// the block rather than covering the meters the player reads.
engine::Vec2 RentalHomeUI::BelowStatus(engine::Vec2 centre) const {
    const LifeGameSession* life = life_.get();
    const engine::RectTransform* marker = marker_.get();
    if (life == nullptr || marker == nullptr)
        return centre;
    return MarkerClearance::BelowBlock(centre, *marker, life->TitleAnchor());
}

void RentalHomeUI::UpdateMarker() {
    if (Dead()) {
        Show(marker_.get(), false);
        return;
    }
    if (IsOpen()) {
        Show(marker_.get(), false);
        // Escape does nothing during sleep, when Close would refuse as well. The return below also
        // keeps F from being read while the window is open.
        if (!sleeping_ && engine::Input::Main().GetKeyDown(engine::Key::Escape))
            Close();
        return;
    }
    const bool ready = InRange() && !LockedPlayer() && !OtherWindowOpen();
    bool onScreen = false;
    if (ready && marker_) {
        if (const engine::WorldCamera* camera = engine::WorldCamera::Main()) {
            const engine::Vec3 screen =
                camera->WorldToScreenPoint({door_.x, door_.y + MarkerHeight, door_.z});
            // The depth test is needed because a point behind the camera can still project to
            // coordinates within the screen.
            onScreen = screen.z > 0 && screen.x >= 0 &&
                       screen.x <= static_cast<float>(engine::Screen::width()) && screen.y >= 0 &&
                       screen.y <= static_cast<float>(engine::Screen::height());
            engine::RectTransform* parent = marker_->parentRect();
            engine::Vec2 local;
            if (onScreen && parent != nullptr &&
                engine::ScreenPointToLocalPoint(*parent, BelowStatus({screen.x, screen.y}), nullptr,
                                                local)) {
                const engine::Rect area = parent->rect();
                // Converts from the parent's pivot-based space to an offset from its centre. With
                // xMin = 0, width 800 and local x 500 the result is 500 - 0 - 400 = 100; with a
                // centred pivot, xMin = -400 and local x 100, it is 100 again.
                marker_->SetAnchoredPosition({local.x - area.xMin() - area.width * 0.5f,
                                              local.y - area.yMin() - area.height * 0.5f});
            }
        }
    }
    Show(marker_.get(), ready && onScreen);
    // The key depends on ready alone, so the door can be opened by keyboard even when its marker
    // point is off the screen.
    if (ready && engine::Input::Main().GetKeyDown(engine::Key::F))
        Open();
}

// ---- opening, entering, closing

void RentalHomeUI::Controls(bool visible) {
    // Fades the groups out instead of deactivating them. Alpha alone would leave invisible buttons
    // that still take touches, so interaction and raycasts are switched along with it.
    for (engine::CanvasGroup* g : {joystick_.get(), actions_.get()}) {
        if (g == nullptr)
            continue;
        g->alpha = visible ? 1.0f : 0.0f;
        g->interactable = visible;
        g->blocksRaycasts = visible;
    }
}

void RentalHomeUI::SetTexts(const std::string& heading, const std::string& description) {
    SetText(heading_.get(), heading);
    SetText(description_.get(), description);
}

void RentalHomeUI::Open() {
    LifeGameSession* life = life_.get();
    // The range and lock tests are repeated here, so a call that does not come from UpdateMarker
    // obeys the same conditions. The lock test must come before this method locks the player
    // itself.
    if (life == nullptr || Dead() || LockedPlayer() || IsOpen() || !InRange() || OtherWindowOpen())
        return;
    const RentalGameState& s = life->State();
    inside_ = false;
    // Records that this window took the controls, so Close releases only a lock that was set here.
    ownsControls_ = true;
    Controls(false);
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(true);
    Show(marker_.get(), false);
    Show(toast_.get(), false);
    window_->SetActive(true);
    SpeechBubbleSfx::ShowUI(window_.get());
    Show(sleepForm_.get(), false);
    Show(exterior_.get(), true);
    Show(interior_.get(), false);
    choosingMotor_ = false;
    feedback_.clear();
    SetTexts(RentalDoorTexts::Heading(s), RentalDoorTexts::Description(s));
    Show(enter_.get(), s.DoorOpen());
    // Rest is offered at the door only when the interior lives in this window; with a loadable
    // room scene, Enter is the way in.
    Show(rest_.get(), s.DoorOpen() && !RoomSceneLoadable());
    Show(sleepButton_.get(), false);
    SetText(closeLabel_.get(), "Tutup");
    // Runs after the sleep form, the motorbike list and the feedback have been reset, because it
    // reads all three. It may also hide the description set above.
    RefreshMotorSection();
    if (motion_ && card_)
        motion_->Show(*card_, ConversationPanelMotion::DefaultDuration);
}

void RentalHomeUI::Close() {
    // EndSleep clears the flag before calling this, so only the sleep sequence itself can close
    // the window during sleep.
    if (sleeping_)
        return;
    if (motion_)
        motion_->ResetMotion();
    if (window_ && window_->activeSelf()) {
        SpeechBubbleSfx::HideUI(window_.get());
        window_->SetActive(false);
    }
    // Must be tested before inside_ is cleared below, or the player's sprites would stay hidden
    // after leaving.
    if (inside_)
        HidePlayerSprites(false);
    inside_ = false;
    movedInside_ = false;
    SetText(closeLabel_.get(), "Tutup");
    if (ownsControls_) {
        Controls(true);
        if (PlayerLocomotion2D* player = player_.get())
            player->SetInteractionLocked(false);
        ownsControls_ = false;
    }
    if (LifeGameSession* life = life_.get(); life != nullptr && !TravelLoadingPanel::IsBusy())
        life->Run(LifeAction::Plain());
}

void RentalHomeUI::HidePlayerSprites(bool hidden) {
    for (auto& [part, visible] : playerParts_) {
        engine::GameObject* o = part.get();
        if (o == nullptr)
            continue;
        // Remembers each part's state at the moment of hiding, so a part that was already off
        // stays off when the others return. Hiding twice in a row would record every part as off;
        // movedInside_ in ShowInterior prevents that.
        if (hidden)
            visible = o->activeSelf();
        o->SetActive(hidden ? false : visible);
    }
}

void RentalHomeUI::ShowInterior() {
    // Enter followed by ShowSleep comes through here twice. The move and the hiding happen only
    // the first time; the panels and texts are set on each call.
    if (!movedInside_) {
        movedInside_ = true;
        if (PlayerLocomotion2D* player = player_.get()) {
            // The player is placed at the point InRange measures from, held within the road's
            // bounds, and so reappears in front of the door on leaving. Depth is kept.
            engine::Vec2 at = DoorPoint();
            if (player->Road() != nullptr)
                at = player->Road()->Clamp(at);
            player->transform().SetPosition({at.x, at.y, player->transform().position().z});
        }
        HidePlayerSprites(true);
    }
    inside_ = true;
    Show(exterior_.get(), false);
    Show(interior_.get(), true);
    Show(enter_.get(), false);
    SetTexts(RentalDoorTexts::InsideHeading, RentalDoorTexts::InsideDescription);
    SetText(closeLabel_.get(), "Keluar");
}

void RentalHomeUI::Enter() {
    LifeGameSession* life = life_.get();
    if (!window_ || !window_->activeSelf() || sleeping_ || life == nullptr ||
        !life->State().DoorOpen())
        return;
    if (RoomSceneLoadable()) {
        // The failure may be reported after this call has returned, so the callback looks the
        // window up through its reference and does nothing if it is gone. A load refused at once
        // shows the same message.
        engine::Ref<RentalHomeUI> self = this;
        auto failed = [self] {
            if (RentalHomeUI* ui = self.get())
                SetText(ui->description_.get(), RentalDoorTexts::RoomLoadFailed);
        };
        if (!OjekTravelUI::TryLoadRentalRoom(life, RoomScene, failed))
            SetText(description_.get(), RentalDoorTexts::RoomLoadFailed);
        return;
    }
    ShowInterior();
}

void RentalHomeUI::ShowSleep() {
    LifeGameSession* life = life_.get();
    if (!window_ || !window_->activeSelf() || sleeping_ || life == nullptr ||
        !life->State().DoorOpen())
        return;
    if (RoomSceneLoadable()) {
        // The room scene replaces the form in this window, so a request to sleep becomes an
        // ordinary entry.
        Enter();
        return;
    }
    // The room's own form, not the roadside popup: behind the door he may sleep for days, and
    // wakes to what the rent did meanwhile.
    ShowInterior();
    SetTexts(RentalDoorTexts::SleepHeading, RentalDoorTexts::SleepDescription);
    SetText(closeLabel_.get(), "Batal");
    Show(sleepForm_.get(), true);
    SpeechBubbleSfx::Play();
    Show(rest_.get(), false);
    Show(sleepButton_.get(), true);
    choosingMotor_ = false;
    RefreshPrediction();
    // Comes after the form is shown, since the section's input includes SleepFormShown.
    RefreshMotorSection();
}

void RentalHomeUI::SetSleepAmount(const std::string& text, int unit) {
    unit_ = unit;
    // The field is filled without its change notice, and the prediction is then refreshed
    // directly, once and with the new unit already in place.
    if (amount_)
        amount_->SetTextWithoutNotify(text);
    RefreshPrediction();
}

void RentalHomeUI::RefreshPrediction() {
    const LifeGameSession* life = life_.get();
    if (life == nullptr || !prediction_)
        return;
    const std::string text = amount_ ? amount_->text() : std::string();
    double seconds = 0;
    engine::DateTime wake;
    std::string error;
    // StartSleep uses the same check, so the wake time shown and the sleep accepted follow the
    // same rules. On failure the error takes the place of the prediction and the sleep button is
    // disabled.
    const bool ok = SleepDuration::TryGet(text, unit_, life->State().Now(), seconds, wake, error);
    prediction_->text = ok ? "Bangun: " + engine::FormatDate(wake, "dd/MM/yyyy HH:mm") +
                                 "\nWaktu tidur: " + SleepDuration::DurationText(text, unit_)
                           : error;
    prediction_->color = ok ? PredictionInk : PredictionError;
    if (sleepButton_)
        sleepButton_->SetInteractable(ok);
    for (int i = 0; i < 2; ++i) {
        if (engine::Button* b = unitButtons_[i].get())
            if (auto* image = b->gameObject().GetComponent<engine::Image>())
                image->color = i == unit_ ? engine::Color{0.84f, 0.52f, 0.16f, 1}
                                          : engine::Color{0.25f, 0.34f, 0.31f, 1};
    }
}

// ---- sleeping

void RentalHomeUI::StartSleep() {
    LifeGameSession* life = life_.get();
    // Sleep needs both the interior and the form to be showing; a call while only the outside of
    // the door is displayed does nothing.
    if (!window_ || !window_->activeSelf() || !inside_ || sleeping_ || life == nullptr ||
        !life->State().DoorOpen() || !SleepFormShown())
        return;
    const std::string text = amount_ ? amount_->text() : std::string();
    double seconds = 0;
    engine::DateTime wake;
    std::string error;
    // The amount is read again instead of relying on the last prediction, because the game clock
    // may have moved since then. A refusal refreshes the label so that the reason is visible.
    if (!SleepDuration::TryGet(text, unit_, life->State().Now(), seconds, wake, error)) {
        RefreshPrediction();
        return;
    }
    // From here on IsOpen holds and Close, Enter and ShowSleep refuse, so nothing else can end or
    // change the window until EndSleep.
    sleeping_ = true;
    if (sleepButton_)
        sleepButton_->SetInteractable(false);
    sleepSeconds_ = seconds;
    sleepText_ = SleepDuration::DurationText(text, unit_);
    Show(blackout_.get(), true);
    SetBlackout(0.0f);
    GameplaySfx::Play("Sleep", 0.5f);
    SetText(sleepCaption_.get(), "Sedang tidur...\n" + sleepText_);
    if (engine::AudioSource* crickets = crickets_.get()) {
        crickets->SetVolume(0.0f);
        crickets->Play();
    }
    sleepStep_ = Sleep::FadeIn;
    sleepElapsed_ = 0.0f;
}

// One value drives both the darkness and the crickets, so the sound rises and falls with the black
// screen.
void RentalHomeUI::SetBlackout(float opacity) {
    if (blackoutGroup_)
        blackoutGroup_->alpha = opacity;
    if (engine::AudioSource* crickets = crickets_.get())
        crickets->SetVolume(opacity);
}

// Moves at most one step per frame: FadeIn, Hold, FadeOut, Toast, then None. The timer restarts at
// each change, so time beyond a step's end is dropped, not carried over.
void RentalHomeUI::UpdateSleep(float dt) {
    sleepElapsed_ += dt;
    LifeGameSession* life = life_.get();
    switch (sleepStep_) {
        case Sleep::FadeIn:
            SetBlackout(FadeValue(0, 1, sleepElapsed_, FadeInSeconds));
            if (sleepElapsed_ < FadeInSeconds)
                return;
            // Life advances in one jump, and only once the fade has reached full black, so the
            // player never sees the world change. Leaving this step straight afterwards keeps the
            // sleep from being applied twice.
            if (life != nullptr) {
                life->AdvanceSleep(sleepSeconds_);
                life->Refresh();
            }
            // Dying in sleep, or losing the session, skips the waking part: the blackout goes and
            // the window closes without a toast.
            if (life == nullptr || life->State().vitals.IsDead()) {
                sleepStep_ = Sleep::None;
                EndSleep(false);
                return;
            }
            // The caption takes the wake time from the clock after the advance, not from the
            // earlier prediction.
            SetText(sleepCaption_.get(),
                    "Tidur " + sleepText_ + "\nBangun " +
                        engine::FormatDate(life->State().Now(), "dd/MM/yyyy HH:mm"));
            sleepStep_ = Sleep::Hold;
            sleepElapsed_ = 0.0f;
            return;
        case Sleep::Hold:
            if (sleepElapsed_ >= HoldSeconds) {
                sleepStep_ = Sleep::FadeOut;
                sleepElapsed_ = 0.0f;
            }
            return;
        case Sleep::FadeOut:
            SetBlackout(FadeValue(1, 0, sleepElapsed_, FadeOutSeconds));
            if (sleepElapsed_ < FadeOutSeconds)
                return;
            // The window closes and the player is released before the toast step, so the toast
            // stays up while play goes on.
            EndSleep(true);
            sleepStep_ = Sleep::Toast;
            sleepElapsed_ = 0.0f;
            return;
        case Sleep::Toast:
            if (sleepElapsed_ >= ToastSeconds) {
                Show(toast_.get(), false);
                sleepStep_ = Sleep::None;
            }
            return;
        case Sleep::None:
            return;
    }
}

void RentalHomeUI::EndSleep(bool awake) {
    if (engine::AudioSource* crickets = crickets_.get())
        crickets->Stop();
    SetBlackout(0.0f);
    Show(blackout_.get(), false);
    // Must come before Close, which returns at once while this is set and would leave the player
    // locked and hidden.
    sleeping_ = false;
    Close();
    if (!awake)
        return;
    if (const LifeGameSession* life = life_.get()) {
        if (!life->State().vitals.IsDead())
            GameplaySfx::Play("Wake", 0.5f);
        // Built after the sleep has been applied, so it can tell of a door that was locked or a
        // tenancy that was lost overnight.
        SetText(toastText_.get(), RentalDoorTexts::WakeToast(life->State()));
        Show(toast_.get(), true);
    }
}

// ---- motorbikes

bool RentalHomeUI::ActiveMotor() const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr && (player->IsRidingMotor() || player->IsPushingMotor());
}

bool RentalHomeUI::ParkedAtDoor() const {
    const LifeGameSession* life = life_.get();
    const engine::Scene* scene = gameObject().scene();
    if (life == nullptr || scene == nullptr)
        return false;
    const ShowroomAccount& room = life->State().showroom;
    // The scene is compared before the distance, because coordinates from another scene could
    // happen to lie near this door.
    if (!room.HasPurchased() || !room.IsMotorParked() || room.ParkedMotorScene() != scene->name())
        return false;
    const engine::Vec2 p = room.ParkedMotorPosition();
    const engine::Vec2 d = DoorPoint();
    return std::hypot(p.x - d.x, p.y - d.y) <= ParkedReach;
}

bool RentalHomeUI::CanUseMotorStorage() const {
    // Shared by storing, listing and taking. The distance is checked again each time, since the
    // player may have been moved while the window was open. With no player bound, InRange already
    // fails.
    const PlayerLocomotion2D* player = player_.get();
    return window_ && window_->activeSelf() && !sleeping_ && !SleepFormShown() && InRange() &&
           !Dead() && (player == nullptr || !player->IsTakingHit());
}

void RentalHomeUI::RefreshMotorSection(const std::string& feedback) {
    const LifeGameSession* life = life_.get();
    if (life == nullptr)
        return;
    // An empty argument keeps the last message, so a plain refresh does not wipe the outcome of
    // the previous action.
    if (!feedback.empty())
        feedback_ = feedback;
    RentalMotorSectionInput in;
    in.doorOpen = life->State().DoorOpen();
    in.activeMotor = ActiveMotor();
    in.parkedAtDoor = ParkedAtDoor();
    in.listOpen = choosingMotor_;
    in.swapping = swappingMotor_;
    in.formShown = SleepFormShown();
    in.feedback = feedback_;
    section_ = RentalMotorSection::Compute(life->State(), in);
    // The computed section can withdraw the list, for example from a stale request; the flag
    // follows it so that the next toggle opens the list and does not close it.
    if (!section_.choosing)
        choosingMotor_ = false;

    Show(description_.get(), section_.descriptionShown);
    Show(store_.get(), section_.storeShown);
    Show(take_.get(), section_.takeShown);
    if (take_)
        take_->SetInteractable(section_.takeUsable);
    SetText(takeLabel_.get(), section_.takeLabel);
    Show(swap_.get(), section_.swapShown);
    std::vector<engine::RectTransform*> row;
    // The row is built from the buttons just made visible, so the visibility calls above must come
    // first. Hidden buttons leave no gap.
    for (engine::Button* b : {store_.get(), take_.get(), swap_.get()}) {
        if (b != nullptr && b->gameObject().activeSelf())
            row.push_back(b->gameObject().GetComponent<engine::RectTransform>());
    }
    const std::vector<float> xs =
        section_.choosing ? std::vector<float>{185.0f}
                          : RentalMotorSection::RowCentres(static_cast<int>(row.size()));
    for (std::size_t i = 0; i < row.size() && i < xs.size(); ++i)
        row[i]->SetAnchoredPosition({xs[i], -145.0f});

    // The buttons, their labels and the catalogue share one index, but the position comes from the
    // place in the computed list. Its first three entries land at y = 165, 118 and 71, whichever
    // catalogue slots they use.
    for (std::size_t i = 0; i < models_.size(); ++i) {
        engine::Button* b = models_[i].get();
        const ShowroomMotor model = ShowroomAccount::Catalog[i];
        auto found = std::find_if(section_.models.begin(), section_.models.end(),
                                  [model](const RentalMotorButton& m) { return m.model == model; });
        const bool shown = found != section_.models.end();
        Show(b, shown);
        if (!shown || b == nullptr)
            continue;
        const float g = static_cast<float>(found - section_.models.begin());
        b->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {185.0f, 165.0f - 47.0f * g});
        b->SetInteractable(found->usable);
        SetText(modelLabels_[i].get(), found->label);
    }
    if (status_) {
        status_->text = section_.status;
        status_->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {185.0f, section_.choosing ? -87.0f : -69.0f});
    }
    Show(status_.get(), section_.statusShown);
}

void RentalHomeUI::StoreMotor() {
    LifeGameSession* life = life_.get();
    if (life == nullptr || !CanUseMotorStorage() || !section_.canStore)
        return;
    // A full store is answered with a message here, before any change to the state is tried.
    if (life->State().showroom.RentalStorageFull()) {
        RefreshMotorSection(RentalMotorSection::StorageFull);
        return;
    }
    feedback_.clear();
    // The success text is empty, so a stored motorbike leaves no feedback line behind.
    FinishMotorChange([](RentalGameState& s) { return s.showroom.TryStoreRentalMotor(); },
                      ActiveMotor(), {});
}

void RentalHomeUI::ToggleMotorSelection() {
    if (choosingMotor_) {
        choosingMotor_ = false;
        RefreshMotorSection();
        return;
    }
    OpenMotorSelection(false);
}

void RentalHomeUI::OpenMotorSelection(bool swap) {
    const LifeGameSession* life = life_.get();
    // A swap also needs a motorbike in use, ridden or pushed; a plain choice needs only one in
    // storage.
    if (life == nullptr || !CanUseMotorStorage() || !life->State().DoorOpen() ||
        life->State().showroom.StoredMotorCount() <= 0 || (swap && !ActiveMotor()))
        return;
    choosingMotor_ = true;
    swappingMotor_ = swap;
    RefreshMotorSection();
}

void RentalHomeUI::TakeMotor(ShowroomMotor model) {
    LifeGameSession* life = life_.get();
    if (life == nullptr || !choosingMotor_ || !CanUseMotorStorage() || !life->State().DoorOpen())
        return;
    const bool hadActive = ActiveMotor();
    const PlayerLocomotion2D* player = player_.get();
    const bool facingLeft =
        player != nullptr && player->Visual() != nullptr && player->Visual()->flipX();
    const bool swap = swappingMotor_;
    // Taking a second motorbike without a swap reports that the previous one was parked; otherwise
    // the message names the chosen model.
    std::string done = hadActive && !swap ? RentalMotorSection::PreviousParked
                                          : ShowroomAccount::Name(model) + " siap dipakai.";
    FinishMotorChange(
        [=](RentalGameState& s) {
            // The swap flag and the facing were copied beforehand, so the change works from the
            // values at the moment of the press.
            return swap ? s.showroom.TryTakeRentalMotor(model, true)
                        : s.showroom.TryRetrieveRentalMotor(model, s.gameSeconds, facingLeft);
        },
        hadActive, std::move(done));
}

void RentalHomeUI::FinishMotorChange(const LifeAction::Apply& change, bool hadActive,
                                     std::string done) {
    LifeGameSession* life = life_.get();
    const LifeActionResult result = life->Run(LifeAction::RollBack(
        [&](RentalGameState& s) {
            if (!change(s))
                return false;
            // The phone is unplugged inside the same action, and only after the change has
            // succeeded, so a refused change leaves it charging on the motorbike.
            if (hadActive && s.phoneBattery.OnMotor())
                s.phoneBattery.Unplug();
            return true;
        },
        RentalMotorSection::SaveFailed));
    // A refusal without a reason leaves the window, its list and its last message as they were.
    if (!result.applied && result.text.empty())
        return;
    feedback_ = result.Done() ? std::move(done) : result.text;
    if (result.Done()) {
        choosingMotor_ = false;
        // Only a completed change touches the player: held input and pushing end before the
        // session refreshes, so the old motorbike is not still being pushed at that point.
        if (PlayerLocomotion2D* player = player_.get()) {
            player->ResetInput();
            player->StopPushingMotor();
        }
        life->Refresh();
        RefreshMotorSection(feedback_);
        return;
    }
    // The list closes so that the refusal can be read where the status stands.
    choosingMotor_ = false;
    RefreshMotorSection(feedback_);
}

}  // namespace kv

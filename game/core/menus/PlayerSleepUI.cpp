/*
 * Lets the player pick a number of hours and sleeps through them in a short sequence, and runs the
 * motorbike buttons, fuel gauge and parking warning around the same HUD button. Install builds the
 * objects and Start wires them. Open, SelectHours and BeginSleep lead to Step, which Update calls
 * per frame until FinishSleep undoes what BeginSleep changed. The sleep button turns into the
 * parking button while the player has an active motorbike, so both halves depend on session_,
 * player and sleeping_.
 */
#include "game/core/menus/PlayerSleepUI.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Calendar.h"
#include "engine/base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/controls/MotorPedalControls.h"
#include "game/player/controls/SprintToggle.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"

namespace kv {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using Kit = MenuWindowKit;

// ---- rules

double PlayerSleepUI::Goal(double target, float elapsed) {
    // Game time stands still during the first and last LieDownSeconds and runs evenly in between;
    // the clamp holds the result between 0 and the target. Halfway through the sequence a target
    // of 7200 seconds gives 3600.
    const float span = SequenceSeconds - 2.0f * LieDownSeconds;
    return target * std::clamp((elapsed - LieDownSeconds) / span, 0.0f, 1.0f);
}

// Takes the smaller of a rising and a falling ramp: 0 at the start, 1 once LieDownSeconds have
// passed, and back to 0 at the very end. Half of LieDownSeconds in, it is 0.5.
float PlayerSleepUI::PoseProgress(float elapsed) {
    return std::min(std::clamp(elapsed / LieDownSeconds, 0.0f, 1.0f),
                    std::clamp((SequenceSeconds - elapsed) / LieDownSeconds, 0.0f, 1.0f));
}

bool PlayerSleepUI::CalendarHolds(const RentalGameState& state, int hours) {
    // Sleeping past the last date the calendar can represent has to be refused beforehand. Eight
    // hours, for instance, need at least 28800 seconds left before DateTime::MaxValue.
    return engine::DateTime::MaxValue().SecondsSince(state.Now()) >= hours * 3600.0;
}

std::string PlayerSleepUI::StatusText(const RentalGameState& state, bool sheltered) {
    return std::string("Sedang tidur \u00B7 ") + (sheltered ? "Kontrakan" : "Di luar kontrakan") +
           "\n" + engine::FormatDate(state.Now(), "dd/MM/yyyy HH:mm") + " \u00B7 Stamina " +
           engine::FormatNumber(state.vitals.stamina, "0") + " / 100";
}

bool PlayerSleepUI::IsAtRoadEdge() const {
    // No street player yet: he stands where sleeping outside is allowed.
    return true;
}

engine::Vec3 PlayerSleepUI::BedPillowPosition() const {
    engine::GameObject* pose = bedSleepPose.get();
    if (pose == nullptr)
        return {};
    // The offset is given in the pose's local space, so the pillow point follows the bed when it
    // is moved, turned or scaled. With no pose assigned the method has already returned a default
    // vector, which callers cannot tell from a real position there.
    const engine::Transform& t = pose->transform();
    return t.TransformPoint({bedPillowOffset.x, bedPillowOffset.y, 0});
}

// ---- set-up

void PlayerSleepUI::Start() {
    // The session must be a component of this same object, which is why Install adds this
    // component to the session's object. Without one there is nothing to act on, so the component
    // switches itself off.
    session_ = GetComponent<LifeGameSession>();
    if (!session_) {
        SetEnabled(false);
        return;
    }
    // The callback captures `this`, so it must not outlive the component; OnDestroy clears it.
    session_->bottomCentreTaken = [this] { return FuelGaugeVisible(); };
    if (!popup) {
        engine::Log::Error(
            "HUD belum disiapkan. Jalankan Tools/GamePlay/HUD/Prepare All HUD And Panels.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    engine::Scene* scene = gameObject().scene();
    if (scene != nullptr && scene->name() == RoomScene && sleepButton) {
        // No road sleep in the room.
        sleepButton->gameObject().SetActive(false);
        // Dropping the reference also switches off the motorbike half in this scene:
        // PrepareParkingControls and RefreshActionButtons both return early without a sleep
        // button.
        sleepButton = nullptr;
    }
    engine::OnClick(sleepButton.get(), [this] { UseSleepOrPark(); });
    engine::OnClick(confirm.get(), [this] { BeginSleep(); });
    engine::OnClick(closeButton.get(), [this] { Close(); });
    {
        // The popup is a separate object and may outlive this component, so the handler holds a
        // Ref and checks it before use, unlike the click handlers above, which capture `this`.
        const engine::Ref<PlayerSleepUI> self(this);
        EscapeCloses::Attach(*popup, [self] {
            if (PlayerSleepUI* ui = self.get(); ui && ui->IsOpen())
                ui->Close();
        });
    }
    // The lookup depends on the names "Panel", "Less" and "More" given in Install. The handlers
    // read hours_ at the moment of the click, and SelectHours clamps the result, so pressing at a
    // limit changes nothing.
    if (engine::GameObject* panel = popup->FindChild("Panel")) {
        if (engine::GameObject* less = panel->FindChild("Less")) {
            if (auto* b = less->GetComponent<engine::Button>())
                b->onClick.AddListener([this] { SelectHours(hours_ - 1); });
        }
        if (engine::GameObject* more = panel->FindChild("More")) {
            if (auto* b = more->GetComponent<engine::Button>())
                b->onClick.AddListener([this] { SelectHours(hours_ + 1); });
        }
    }
    // Saved before the snore is first moved: PlaceSnore swings around this position and
    // FinishSleep puts it back.
    if (auto* z = zzz.get())
        snoreRest_ = z->anchoredPosition();
    popup->SetActive(false);
    if (auto* o = sleepOverlay.get())
        o->SetActive(false);
    if (!player && scene != nullptr)
        player = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
    // Comes last because it hands the session and the player to the parking component, and both
    // have to be looked up by then.
    PrepareParkingControls();
}

// ---- the popup

bool PlayerSleepUI::Dead() const {
    // A missing session counts as dead. A caller that has passed this check may therefore use
    // session_ without testing it again, as Open and BeginSleep do.
    return !session_ || session_->State().vitals.IsDead();
}

bool PlayerSleepUI::PlaceAllows() const {
    if (!session_)
        return false;
    return sheltered_ ? session_->State().DoorOpen() : IsAtRoadEdge();
}

void PlayerSleepUI::Open(bool inRental) {
    // Nothing opens over a running sleep, an open popup, a dead character or a stopped clock.
    // Dead() also vouches for the session that the next check reads.
    if (!popup || IsOpen() || sleeping_ || Dead() || engine::Time::timeScale() <= 0.0f)
        return;
    // PlaceAllows cannot be used here, since it judges by sheltered_, which still holds the
    // previous choice until the line below sets it.
    if (inRental ? !session_->State().DoorOpen() : !IsAtRoadEdge())
        return;
    sheltered_ = inRental;
    ownsLock_ = true;
    SpeechBubbleSfx::ShowUI(popup.get());
    RefreshPopup();
}

void PlayerSleepUI::Close() {
    // A running sleep cannot be closed from outside. FinishSleep therefore clears sleeping_ before
    // it calls this method.
    if (sleeping_)
        return;
    if (auto* p = popup.get())
        SpeechBubbleSfx::HideUI(p);
    ownsLock_ = false;
}

void PlayerSleepUI::SelectHours(int value) {
    // A value beyond either limit is pulled back to it, so hours_ stays within MinHours and
    // MaxHours whatever the caller passes.
    hours_ = std::clamp(value, MinHours, MaxHours);
    RefreshPopup();
}

// Update repeats this while the popup is open, because the door and the clock can change
// meanwhile. The confirm button then greys out by itself, and the popup stays open.
void PlayerSleepUI::RefreshPopup() {
    if (auto* t = hoursText.get())
        t->text = std::to_string(hours_) + " jam";
    if (auto* t = prediction.get())
        t->text = PredictionText;
    if (auto* b = confirm.get())
        b->SetInteractable(session_ && CalendarHolds(session_->State(), hours_) && PlaceAllows());
}

// ---- the sequence

void PlayerSleepUI::BeginSleep() {
    // The conditions are tested again because they may have changed since the button was last
    // refreshed. The order matters: Dead() rules out a missing session before PlaceAllows and the
    // calendar check read its state.
    if (!IsOpen() || sleeping_ || Dead() || !PlaceAllows() ||
        !CalendarHolds(session_->State(), hours_))
        return;
    SpeechBubbleSfx::HideUI(popup.get());
    if (auto* o = sleepOverlay.get())
        o->SetActive(true);
    // Both progress counters restart at zero, otherwise Step would carry on from the end of the
    // previous sleep.
    elapsed_ = 0.0f;
    advancedSeconds_ = 0.0;
    targetSeconds_ = hours_ * 3600.0;
    // The speed-up is registered under `this`, and FinishSleep has to release it with the same
    // key.
    LifeGameSession::SpeedUp(this, SleepTimeScale);
    session_->SetSleepInProgress(true);
    sleeping_ = true;
    // Filled right away so that the overlay does not show the text of an earlier sleep until the
    // first Step; the snore is placed now for the same reason.
    if (auto* t = status.get())
        t->text = StatusText(session_->State(), sheltered_);
    PlaceSnore();
}

void PlayerSleepUI::Update() {
    // Runs before the sleep branch, so the buttons are refreshed on sleeping frames too and
    // MotorCanAct gets to hide them.
    RefreshActionButtons();
    RefreshParkingWarning();
    if (sleeping_) {
        // The sequence is timed in real seconds. Scaled time would shorten it by the very speed-up
        // that BeginSleep requests.
        Step(engine::Time::unscaledDeltaTime());
        return;
    }
    if (!IsOpen())
        return;
    RefreshPopup();
    // A shut door only holds back the confirmation; leaving the road's edge ends the choice.
    if (Dead() || (!sheltered_ && !IsAtRoadEdge()))
        Close();
}

// Advances the sequence by one frame and lets the character's life catch up with it, ending the
// sleep on death or when the time is up.
void PlayerSleepUI::Step(float realSeconds) {
    if (Dead()) {
        FinishSleep();
        return;
    }
    // While paused neither the sequence nor the game hours move, so the sleep resumes where it
    // stopped.
    if (paused_ || engine::Time::timeScale() <= 0.0f)
        return;
    // A negative delta counts as zero and the sum stops at SequenceSeconds, so even after one very
    // long frame Goal returns the full target and no more.
    elapsed_ = std::min(SequenceSeconds, elapsed_ + std::max(0.0f, realSeconds));
    const double goal = Goal(targetSeconds_, elapsed_);
    RentalGameState& state = session_->State();
    // Only the shortfall is requested, and only what AdvanceLife reports back is counted. With a
    // goal of 3600 and 3000 already passed it asks for 600; if less is reported, the rest is asked
    // for again in the next frame.
    if (advancedSeconds_ < goal) {
        advancedSeconds_ +=
            state.AdvanceLife(goal - advancedSeconds_, LifeActivity::Sleeping, sheltered_);
        session_->Refresh();
    }
    if (auto* t = status.get())
        t->text = StatusText(state, sheltered_);
    if (state.vitals.IsDead() || elapsed_ >= SequenceSeconds)
        FinishSleep();
}

// The single way out of a sleep, whether it ran its course, the character died or the component
// was disabled. The guard makes a second call harmless.
void PlayerSleepUI::FinishSleep() {
    if (!sleeping_)
        return;
    // Has to come before Close, which returns at once while this flag is set.
    sleeping_ = false;
    if (session_)
        session_->SetSleepInProgress(false);
    LifeGameSession::NormalSpeed(this);
    if (auto* o = sleepOverlay.get())
        o->SetActive(false);
    bedPoseApplied_ = false;
    if (auto* z = zzz.get())
        z->SetAnchoredPosition(snoreRest_);
    Close();
    // Runs last, when the session's sleep flag and the speed request have already been taken back.
    if (session_)
        session_->Run(LifeAction::Plain());
}

void PlayerSleepUI::LateUpdate() {
    // Update has moved elapsed_ on by the time this runs, so the snore is drawn at the current
    // frame's time.
    if (sleeping_ && !Dead())
        PlaceSnore();
}

// The height is computed from the resting place and not from the current one, so the swing of 8
// units either way cannot drift. The opacity swings between 0.4 and 1.0. Both follow elapsed_ and
// therefore freeze when the sequence is paused.
void PlayerSleepUI::PlaceSnore() {
    // Without a sleeper on the street the snore floats at its authored place.
    if (auto* z = zzz.get())
        z->SetAnchoredPosition({snoreRest_.x, snoreRest_.y + 8.0f * std::sin(3.0f * elapsed_)});
    if (auto* t = zzzText.get())
        t->color = {1, 1, 1, 0.7f + 0.3f * std::sin(4.0f * elapsed_)};
}

void PlayerSleepUI::OnDestroy() {
    // The session may already be gone when this runs, hence the fetch and test before the callback
    // is cleared.
    if (LifeGameSession* session = session_.get())
        session->bottomCentreTaken = nullptr;
    if (motorPedals_ != nullptr)
        motorPedals_->Dispose();
    motorPedals_.reset();
}

// A sleep cut off here must still go through FinishSleep, or the session would keep its sleep flag
// and the faster time with nobody left to end them.
void PlayerSleepUI::OnDisable() {
    if (sleeping_)
        FinishSleep();
    else
        Close();
}

// ---- the motorbike half

int PlayerSleepUI::FuelShown(double liters) {
    // The tolerance keeps a level like 0.07 (7.000000000000001 hundredths) from reading 0,08.
    return static_cast<int>(std::ceil(std::max(0.0, liters) * 100.0 - 1e-9));
}

// Damage is reported ahead of an empty tank, so a broken motorbike without fuel shows only the
// damage text.
std::string PlayerSleepUI::FuelText(double liters, bool damaged) {
    if (damaged)
        return "Motor rusak \u00B7 Dorong";
    if (liters <= 0.0)
        return "Bensin habis";
    // The level is rounded up to hundredths, so 0.123 litres shows as 13 hundredths and a small
    // remainder does not read as zero.
    return "Bensin " + engine::FormatNumber(FuelShown(liters) / 100.0, "0.00") + " / " +
           engine::FormatNumber(MotorFuelTank::CapacityLiters, "0") + " L";
}

engine::Color PlayerSleepUI::FuelFillColor(double liters) {
    // Exactly half a litre already counts as low.
    return liters > 0.5 ? FuelFull : FuelLow;
}

engine::Color PlayerSleepUI::FuelTextColor(double liters, bool damaged) {
    return damaged || liters <= 0.0 ? FuelWarningText : Paper;
}

bool PlayerSleepUI::FuelGaugeVisible() const {
    const engine::GameObject* gauge = fuelGauge.get();
    // Asks for activity in the whole hierarchy, so a gauge under a hidden parent does not count as
    // visible. ParkingWarningShown below looks only at the warning's own switch.
    return gauge != nullptr && gauge->activeInHierarchy();
}

bool PlayerSleepUI::ParkingWarningShown() const {
    const engine::GameObject* warning = parkingWarning.get();
    return warning != nullptr && warning->activeSelf();
}

// With an active motorbike the press means parking, otherwise sleeping. The early return keeps the
// press that parks from also opening the sleep popup, and the refresh updates the buttons without
// waiting for the next Update.
void PlayerSleepUI::UseSleepOrPark() {
    PlayerLocomotion2D* actor = player.get();
    if (actor != nullptr && actor->ActiveMotor().has_value()) {
        if (PlayerMotorParking* parking = motorParking.get())
            parking->Park();
        RefreshActionButtons();
        return;
    }
    Open(false);
}

void PlayerSleepUI::MountMotor() {
    if (PlayerMotorParking* parking = motorParking.get())
        parking->Mount();
    RefreshActionButtons();
}

void PlayerSleepUI::ToggleMotorPush() {
    if (PlayerLocomotion2D* actor = player.get())
        actor->ToggleMotorPush();
    RefreshActionButtons();
}

// Copies the anchors and pivot of the sleep button, so the new button stays beside it on any
// screen size. The shift is half of both widths plus the gap, which leaves exactly MotorButtonGap
// between the edges. The sleep button must exist and still have its normal size here.
engine::Button& PlayerSleepUI::MotorButton(const char* name, const char* caption,
                                           engine::Text*& label) {
    RectTransform& sleep = *sleepButton->gameObject().GetComponent<RectTransform>();
    RectTransform& rect = Kit::Rect(name, *sleep.parentRect(), {}, MotorButtonSize);
    rect.SetAnchors(sleep.anchorMin(), sleep.anchorMax());
    rect.SetPivot(sleep.pivot());
    // Beside the big button, in its row: above it stand the run and smoking buttons.
    rect.SetAnchoredPosition(
        sleep.anchoredPosition() -
        Vec2{(sleep.sizeDelta().x + MotorButtonSize.x) * 0.5f + MotorButtonGap, 0.0f});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = {0, 0, 0, 200.0f / 255.0f};
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    button.navigation = engine::NavigationMode::None;
    label = &Kit::Label("Label", rect, caption, 21, {0.96f, 0.94f, 0.85f, 1.0f}, {},
                        MotorButtonSize, TextAnchor::MiddleCenter, true);
    // Starts hidden; RefreshActionButtons decides per frame whether it is shown.
    rect.gameObject().SetActive(false);
    return button;
}

void PlayerSleepUI::PrepareParkingControls() {
    // Runs its body once, and not at all without a sleep button. A second pass would duplicate the
    // buttons and gauge and could save the parking look as the original.
    if (motorPrepared_ || !sleepButton)
        return;
    motorPrepared_ = true;
    engine::GameObject& button = sleepButton->gameObject();
    // Remembers the authored look before RefreshParkingButtonStyle first overwrites it, so the
    // button can be turned back afterwards. The icon's own visibility is saved below too, so one
    // that was hidden stays hidden.
    if (engine::Text* caption = button.GetComponentInChildren<engine::Text>(true)) {
        sleepCaptionText_ = caption->text;
        sleepCaptionSize_ = caption->fontSize;
        sleepCaptionColor_ = caption->color;
        sleepCaptionFont_ = caption->font;
        sleepCaptionStyle_ = caption->fontStyle;
        if (auto* rect = caption->gameObject().GetComponent<RectTransform>()) {
            sleepCaptionPosition_ = rect->anchoredPosition();
            sleepCaptionSize2_ = rect->sizeDelta();
        }
    }
    if (auto* rect = button.GetComponent<RectTransform>())
        sleepButtonSize_ = rect->sizeDelta();
    if (auto* image = button.GetComponent<engine::Image>()) {
        sleepButtonSprite_ = image->sprite;
        sleepButtonColor_ = image->color;
    }
    // Our HUD's sleep button carries its moon where other looks keep a surface picture.
    if (engine::GameObject* surface = button.FindChild("Icon"))
        sleepSurfaceEnabled_ = surface->activeSelf();

    // The variable is reused for both buttons, so its value goes into mountLabel before the second
    // MotorButton call replaces it.
    engine::Text* label = nullptr;
    mountButton = &MotorButton("Mount Motor", "Naik Motor", label);
    mountLabel = label;
    engine::OnClick(mountButton.get(), [this] { MountMotor(); });
    pushButton = &MotorButton("Push Motor", "Dorong Motor", label);
    pushLabel = label;
    engine::OnClick(pushButton.get(), [this] { ToggleMotorPush(); });

    RectTransform& safe = *button.GetComponent<RectTransform>()->parentRect();
    RectTransform& gauge = Kit::Rect("Fuel Gauge", safe, {0, 44}, {294, 58});
    gauge.SetAnchors({0.5f, 0}, {0.5f, 0});
    auto& panel = gauge.gameObject().AddComponent<engine::Image>();
    panel.sprite = panelSprite;
    panel.type = engine::ImageType::Sliced;
    panel.color = {0.17f, 0.105f, 0.065f, 0.95f};
    panel.raycastTarget = false;
    RectTransform& track = Kit::Rect("Track", gauge, {0, 13}, {258, 8});
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.color = {0.37f, 0.25f, 0.18f, 1.0f};
    trackImage.raycastTarget = false;
    RectTransform& fill = Kit::Rect("Fill", track, {}, {});
    // Both horizontal anchors start at the left edge with zero offsets, so the fill has no width
    // yet. RefreshFuelGauge widens it by moving only the right anchor.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetOffsetMin({0, 0});
    fill.SetOffsetMax({0, 0});
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.raycastTarget = false;
    fuelFill = &fill;
    fuelFillImage = &fillImage;
    engine::Text& text = Kit::Label("Fuel", gauge, "", 22, Paper, {0, -9}, {278, 32},
                                    TextAnchor::MiddleCenter, true);
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    fuelLabel = &text;
    fuelGauge = &gauge.gameObject();
    gauge.gameObject().SetActive(false);

    // A parking component that is already assigned is kept as it is; only one created here gets
    // bound to the session and the player.
    if (!motorParking) {
        auto& parking = gameObject().AddComponent<PlayerMotorParking>();
        parking.Bind(session_.get(), player.get());
        motorParking = &parking;
    }
    engine::Scene* scene = gameObject().scene();
    PlayerLocomotion2D* actor = player.get();
    // Pedals exist only in this one scene and only when the player has a sprint control to build
    // on. Elsewhere motorPedals_ stays null, which is why its users test it.
    if (scene != nullptr && scene->name() == PedalScene && actor != nullptr &&
        actor->SprintControl() != nullptr) {
        motorPedals_ = std::make_shared<MotorPedalControls>(*actor->SprintControl(),
                                                            *button.GetComponent<RectTransform>(),
                                                            nullptr, ParkingButtonSize.x);
        actor->ConfigureMotorPedals(motorPedals_.get());
        if (engine::GameObject* group = scene->Find(PedalSharedCorner))
            motorPedals_->LiftWhileShown(RectTransform::Of(*group));
    }
}

bool PlayerSleepUI::MotorCanAct() const {
    const PlayerLocomotion2D* actor = player.get();
    // True only for a living, waking character with the popup closed and the motorbike upright. A
    // missing player does not make it false, so callers still test the actor themselves.
    return !Dead() && !(actor != nullptr && actor->IsMotorOverturned()) && !sleeping_ && !IsOpen();
}

void PlayerSleepUI::RefreshActionButtons() {
    engine::Button* sleep = sleepButton.get();
    if (sleep == nullptr || !motorPrepared_)
        return;
    PlayerLocomotion2D* actor = player.get();
    PlayerMotorParking* parking = motorParking.get();
    const bool bike = actor != nullptr && actor->ActiveMotor().has_value();
    const bool canAct = MotorCanAct();
    const bool scaled = engine::Time::timeScale() > 0.0f;
    // A missing player counts as usable, while an existing one must be unlocked, not taking a hit
    // and in running time.
    const bool usable =
        actor == nullptr || (!actor->InteractionLocked() && !actor->IsTakingHit() && scaled);
    // Pedals remain shown for an overturned motorbike, yet the second argument is false then,
    // because MotorCanAct rules that case out.
    if (motorPedals_ != nullptr)
        motorPedals_->Refresh(bike || (actor != nullptr && actor->IsMotorOverturned()),
                              canAct && actor != nullptr && actor->CanDriveMotor(), usable);

    // Starting from false means the button vanishes whenever the character cannot act. On foot it
    // is the sleep button and needs the road's edge; with a motorbike it is the parking button and
    // disappears while a passenger is aboard.
    bool shown = false;
    bool interactable = false;
    std::string mountText;
    const bool canPark = parking != nullptr && parking->CanPark();
    if (!canAct) {
        interactable = bike && canPark;
    } else if (!bike) {
        shown = IsAtRoadEdge();
        interactable = !(actor != nullptr && actor->InteractionLocked()) && scaled;
        mountText = parking != nullptr ? parking->NearbyMotorAction() : "";
    } else {
        shown = !actor->HasOjolPassenger();
        interactable = canPark;
        mountText = parking != nullptr ? parking->NearbyMotorAction() : "";
    }
    // The look follows the motorbike even while the button is hidden, so it is already right when
    // the button appears.
    RefreshParkingButtonStyle(bike);
    if (sleep->gameObject().activeSelf() != shown)
        sleep->gameObject().SetActive(shown);
    sleep->SetInteractable(interactable);

    if (engine::Button* mount = mountButton.get()) {
        // An empty action text doubles as the signal to hide the button. The old caption is left
        // on the label then, and is replaced only when a different text arrives.
        mount->gameObject().SetActive(!mountText.empty());
        if (engine::Text* label = mountLabel.get();
            label != nullptr && !mountText.empty() && label->text != mountText)
            label->text = mountText;
    }
    if (engine::Button* push = pushButton.get()) {
        const bool pushShown = canAct && actor != nullptr && actor->CanToggleMotorPush();
        push->gameObject().SetActive(pushShown);
        const char* caption =
            actor != nullptr && actor->IsPushingMotor() ? "Naik Motor" : "Dorong Motor";
        if (engine::Text* label = pushLabel.get(); label != nullptr && label->text != caption)
            label->text = caption;
    }

    bool gauge = false;
    // `bike` is true only with a player present, so the actor may be used here without another
    // test.
    if (canAct && bike && !actor->InteractionLocked())
        gauge = actor->IsRidingMotor() || actor->MotorDamaged() || actor->MotorOutOfFuel();
    RefreshFuelGauge(gauge);
}

void PlayerSleepUI::RefreshParkingButtonStyle(bool parking) {
    // Called every frame, so it acts only when the style changes. showingParkingStyle_ must match
    // what the button really looks like, or a change would be missed.
    if (parking == showingParkingStyle_)
        return;
    showingParkingStyle_ = parking;
    engine::GameObject& button = sleepButton->gameObject();
    if (auto* rect = button.GetComponent<RectTransform>())
        rect->SetSizeDelta(parking ? ParkingButtonSize : sleepButtonSize_);
    if (auto* image = button.GetComponent<engine::Image>()) {
        image->sprite = parking ? nullptr : sleepButtonSprite_;
        image->color = parking ? engine::Color{0, 0, 0, 200.0f / 255.0f} : sleepButtonColor_;
    }
    if (engine::GameObject* surface = button.FindChild("Icon"))
        surface->SetActive(parking ? false : sleepSurfaceEnabled_);
    engine::Text* caption = button.GetComponentInChildren<engine::Text>(true);
    if (caption == nullptr)
        return;
    caption->text = parking ? "Parkir" : sleepCaptionText_;
    caption->fontSize = parking ? 25 : sleepCaptionSize_;
    // The upper bound for fitting the text moves with the font size, so the bound of the other
    // style does not linger.
    caption->resizeTextMaxSize = caption->fontSize;
    caption->color = parking ? ParkingLabelColor : sleepCaptionColor_;
    caption->font = parking ? nullptr : sleepCaptionFont_;
    caption->fontStyle = parking ? engine::FontStyleKind::Bold : sleepCaptionStyle_;
    if (auto* rect = caption->gameObject().GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(parking ? Vec2{} : sleepCaptionPosition_);
        rect->SetSizeDelta(parking ? ParkingButtonSize : sleepCaptionSize2_);
    }
}

// Pass true only when a player exists: past the visibility check, `player` is dereferenced without
// a test. RefreshActionButtons keeps to this, since its gauge flag requires an active motorbike.
void PlayerSleepUI::RefreshFuelGauge(bool visible) {
    engine::GameObject* gauge = fuelGauge.get();
    if (gauge == nullptr)
        return;
    if (gauge->activeSelf() != visible)
        gauge->SetActive(visible);
    if (!visible)
        return;
    const bool charm = session_ && session_->State().BatuBacanActive();
    // Placed before the early return below because the charm can start or end while the fuel
    // reading stays the same. An active charm moves the gauge 155 units to the left.
    if (auto* rect = gauge->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({charm ? -155.0f : 0.0f, 44.0f});
    const PlayerLocomotion2D& actor = *player;
    const double level = actor.MotorTank().Liters();
    const int shown = FuelShown(level);
    const bool damaged = actor.MotorDamaged();
    // Levels are compared as shown, in hundredths, so a change too small to see does not rebuild
    // the text and colours.
    if (shown == displayedFuel_ && damaged == displayedMotorDamaged_)
        return;
    displayedFuel_ = shown;
    displayedMotorDamaged_ = damaged;
    if (RectTransform* fill = fuelFill.get())
        fill->SetAnchorMax({static_cast<float>(shown) / 400.0f, 1.0f});
    if (engine::Image* image = fuelFillImage.get())
        image->color = FuelFillColor(level);
    if (engine::Text* text = fuelLabel.get()) {
        text->text = FuelText(level, damaged);
        text->color = FuelTextColor(level, damaged);
    }
}

// Hides a warning that has expired or no longer applies, then looks for a new one. Having a
// motorbike again, dying or falling asleep ends it early.
void PlayerSleepUI::RefreshParkingWarning() {
    const PlayerLocomotion2D* actor = player.get();
    const bool hasBike = actor != nullptr && actor->ActiveMotor().has_value();
    engine::GameObject* warning = parkingWarning.get();
    const float now = engine::Time::unscaledTime();
    if (warning != nullptr && warning->activeSelf() &&
        (now >= parkingWarningUntil_ || hasBike || Dead() || sleeping_))
        warning->SetActive(false);
    PlayerMotorParking* parking = motorParking.get();
    // TryTakeRoadWarning is asked last, so with the popup open or during sleep it is not called at
    // all.
    if (IsOpen() || sleeping_ || parking == nullptr || !parking->TryTakeRoadWarning())
        return;
    // The panel is built the first time it is needed and reused afterwards. Without a canvas root
    // there is nowhere to put it, and the warning is dropped.
    if (warning == nullptr) {
        engine::GameObject* root = canvasRoot.get();
        if (root == nullptr)
            return;
        // Below the status block, clear of the meters and the clock on every screen width.
        RectTransform& rect = Kit::Rect("Parking Warning", *root, {0, -376}, {744, 100});
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        auto& panel = rect.gameObject().AddComponent<engine::Image>();
        panel.sprite = panelSprite;
        panel.type = engine::ImageType::Sliced;
        panel.color = Brown;
        panel.raycastTarget = false;
        engine::Text& message = Kit::Label("Message", rect, ParkingWarningText, 28, Paper, {},
                                           {700, 86}, TextAnchor::MiddleCenter, true);
        message.font = warningFont;
        parkingWarning = &rect.gameObject();
        warning = &rect.gameObject();
    }
    warning->SetActive(true);
    // Measured in unscaled time, so the warning runs out at the same pace when game time is
    // stopped or sped up. A new warning restarts the full duration.
    parkingWarningUntil_ = now + WarningSeconds;
}

// ---- the authored popup

PlayerSleepUI& PlayerSleepUI::Install(engine::GameObject& sessionObject) {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& safe = Kit::Screen("Sleep UI", 20);
    auto& ui = sessionObject.AddComponent<PlayerSleepUI>();
    // The root above the safe area is kept because RefreshParkingWarning later builds its panel
    // there.
    ui.canvasRoot = safe.gameObject().parent();
    ui.panelSprite = corners;

    // The HUD's button for sleeping at the roadside, in the bottom-right corner.
    RectTransform& button = Kit::Rect("Sleep Button", safe, {-110, 70}, {180, 84});
    button.SetAnchors({1, 0}, {1, 0});
    engine::Button& sleep = PhoneScreen::MakeButton(button, corners, Kit::CardColor, {});
    // The names of these children matter: the style switch finds the picture as "Icon".
    Kit::Picture("Icon", button, "ui/menu/Moon", {-50, 0}, {52, 52});
    Kit::Label("Label", button, "Tidur", 30, Kit::Ink, {28, 0}, {100, 60}, TextAnchor::MiddleCenter,
               true);
    ui.sleepButton = &sleep;

    RectTransform& window = Kit::ModalWindow("Sleep Popup", safe, {720, 470}, corners);
    engine::GameObject& card = *window.gameObject().FindChild("Card");
    // Start searches the popup for "Panel", so this rename has to happen for the Less and More
    // buttons to be connected.
    card.SetName("Panel");
    Kit::Label("Title", card, "Tidur", 40, Kit::Gold, {0, 180}, {640, 56}, TextAnchor::MiddleCenter,
               true);
    Kit::TextButton("Less", card, "-", {-210, 70}, {100, 96}, corners, Kit::SecondaryColor, {}, 52);
    Kit::TextButton("More", card, "+", {210, 70}, {100, 96}, corners, Kit::SecondaryColor, {}, 52);
    ui.hoursText = &Kit::Label("Hours", card, "", 52, Kit::Ink, {0, 70}, {300, 96},
                               TextAnchor::MiddleCenter, true);
    ui.prediction = &Kit::Label("Prediction", card, "", 26, Kit::Muted, {0, -30}, {640, 40});
    ui.confirm = &Kit::TextButton("Confirm", card, "Mulai tidur", {150, -160}, {280, 72}, corners,
                                  Kit::PrimaryColor);
    ui.closeButton = &Kit::TextButton("Close", card, "Batal", {-150, -160}, {280, 72}, corners,
                                      Kit::SecondaryColor);
    FullScreenModalBlocker::Cover(window.gameObject().GetComponent<engine::Image>());
    ui.popup = &window.gameObject();

    // Night falls over the whole screen while the hours pass.
    RectTransform& overlay = PhoneScreen::Stretch("Sleep Transition", *safe.parentRect());
    auto& night = overlay.gameObject().AddComponent<engine::Image>();
    night.color = {0.02f, 0.03f, 0.08f, 0.9f};
    // The snore's frame and its text are kept separately because PlaceSnore moves the one and
    // fades the other.
    ui.zzz = &Kit::Rect("Snore", overlay, {0, 90}, {400, 120});
    ui.zzzText = &Kit::Label("Text", *ui.zzz, "Zzz...", 72, engine::Color::White(), {0, 0},
                             {400, 120}, TextAnchor::MiddleCenter, true);
    ui.status = &Kit::Label("Status", overlay, "", 32, Kit::Ink, {0, -80}, {900, 100});
    ui.sleepOverlay = &overlay.gameObject();
    return ui;
}

}  // namespace kv

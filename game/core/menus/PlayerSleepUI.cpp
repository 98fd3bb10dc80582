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

namespace kv {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using Kit = MenuWindowKit;

// ---- rules

double PlayerSleepUI::Goal(double target, float elapsed) {
    const float span = SequenceSeconds - 2.0f * LieDownSeconds;
    return target * std::clamp((elapsed - LieDownSeconds) / span, 0.0f, 1.0f);
}

float PlayerSleepUI::PoseProgress(float elapsed) {
    return std::min(std::clamp(elapsed / LieDownSeconds, 0.0f, 1.0f),
                    std::clamp((SequenceSeconds - elapsed) / LieDownSeconds, 0.0f, 1.0f));
}

bool PlayerSleepUI::CalendarHolds(const RentalGameState& state, int hours) {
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
    const engine::Transform& t = pose->transform();
    return t.TransformPoint({bedPillowOffset.x, bedPillowOffset.y, 0});
}

// ---- set-up

void PlayerSleepUI::Start() {
    session_ = GetComponent<LifeGameSession>();
    if (!session_) {
        SetEnabled(false);
        return;
    }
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
        sleepButton = nullptr;
    }
    engine::OnClick(sleepButton.get(), [this] { Open(false); });
    engine::OnClick(confirm.get(), [this] { BeginSleep(); });
    engine::OnClick(closeButton.get(), [this] { Close(); });
    {
        const engine::Ref<PlayerSleepUI> self(this);
        EscapeCloses::Attach(*popup, [self] {
            if (PlayerSleepUI* ui = self.get(); ui && ui->IsOpen())
                ui->Close();
        });
    }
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
    if (auto* z = zzz.get())
        snoreRest_ = z->anchoredPosition();
    popup->SetActive(false);
    if (auto* o = sleepOverlay.get())
        o->SetActive(false);
}

// ---- the popup

bool PlayerSleepUI::Dead() const {
    return !session_ || session_->State().vitals.IsDead();
}

bool PlayerSleepUI::PlaceAllows() const {
    if (!session_)
        return false;
    return sheltered_ ? session_->State().DoorOpen() : IsAtRoadEdge();
}

void PlayerSleepUI::Open(bool inRental) {
    if (!popup || IsOpen() || sleeping_ || Dead() || engine::Time::timeScale() <= 0.0f)
        return;
    if (inRental ? !session_->State().DoorOpen() : !IsAtRoadEdge())
        return;
    sheltered_ = inRental;
    ownsLock_ = true;
    SpeechBubbleSfx::ShowUI(popup.get());
    RefreshPopup();
}

void PlayerSleepUI::Close() {
    if (sleeping_)
        return;
    if (auto* p = popup.get())
        SpeechBubbleSfx::HideUI(p);
    ownsLock_ = false;
}

void PlayerSleepUI::SelectHours(int value) {
    hours_ = std::clamp(value, MinHours, MaxHours);
    RefreshPopup();
}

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
    if (!IsOpen() || sleeping_ || Dead() || !PlaceAllows() ||
        !CalendarHolds(session_->State(), hours_))
        return;
    SpeechBubbleSfx::HideUI(popup.get());
    if (auto* o = sleepOverlay.get())
        o->SetActive(true);
    elapsed_ = 0.0f;
    advancedSeconds_ = 0.0;
    targetSeconds_ = hours_ * 3600.0;
    previousTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(SleepTimeScale);
    session_->SetSleepInProgress(true);
    sleeping_ = true;
    if (auto* t = status.get())
        t->text = StatusText(session_->State(), sheltered_);
    PlaceSnore();
}

void PlayerSleepUI::Update() {
    if (sleeping_) {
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

void PlayerSleepUI::Step(float realSeconds) {
    if (Dead()) {
        FinishSleep();
        return;
    }
    if (paused_ || engine::Time::timeScale() <= 0.0f)
        return;
    elapsed_ = std::min(SequenceSeconds, elapsed_ + std::max(0.0f, realSeconds));
    const double goal = Goal(targetSeconds_, elapsed_);
    RentalGameState& state = session_->State();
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

void PlayerSleepUI::FinishSleep() {
    if (!sleeping_)
        return;
    sleeping_ = false;
    if (session_)
        session_->SetSleepInProgress(false);
    engine::Time::SetTimeScale(previousTimeScale_);
    if (auto* o = sleepOverlay.get())
        o->SetActive(false);
    bedPoseApplied_ = false;
    if (auto* z = zzz.get())
        z->SetAnchoredPosition(snoreRest_);
    Close();
    if (session_) {
        session_->Refresh();
        session_->Save();
    }
}

void PlayerSleepUI::LateUpdate() {
    if (sleeping_ && !Dead())
        PlaceSnore();
}

void PlayerSleepUI::PlaceSnore() {
    // Without a sleeper on the street the snore floats at its authored place.
    if (auto* z = zzz.get())
        z->SetAnchoredPosition({snoreRest_.x, snoreRest_.y + 8.0f * std::sin(3.0f * elapsed_)});
    if (auto* t = zzzText.get())
        t->color = {1, 1, 1, 0.7f + 0.3f * std::sin(4.0f * elapsed_)};
}

void PlayerSleepUI::OnDisable() {
    if (sleeping_)
        FinishSleep();
    else
        Close();
}

// ---- the authored popup

PlayerSleepUI& PlayerSleepUI::Install(engine::GameObject& sessionObject) {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& safe = Kit::Screen("Sleep UI", 20);
    auto& ui = sessionObject.AddComponent<PlayerSleepUI>();
    ui.canvasRoot = safe.gameObject().parent();

    // The HUD's button for sleeping at the roadside, in the bottom-right corner.
    RectTransform& button = Kit::Rect("Sleep Button", safe, {-110, 70}, {180, 84});
    button.SetAnchors({1, 0}, {1, 0});
    engine::Button& sleep = PhoneScreen::MakeButton(button, corners, Kit::CardColor, {});
    Kit::Picture("Icon", button, "ui/menu/Moon", {-50, 0}, {52, 52});
    Kit::Label("Label", button, "Tidur", 30, Kit::Ink, {28, 0}, {100, 60}, TextAnchor::MiddleCenter,
               true);
    ui.sleepButton = &sleep;

    RectTransform& window = Kit::ModalWindow("Sleep Popup", safe, {720, 470}, corners);
    engine::GameObject& card = *window.gameObject().FindChild("Card");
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
    ui.zzz = &Kit::Rect("Snore", overlay, {0, 90}, {400, 120});
    ui.zzzText = &Kit::Label("Text", *ui.zzz, "Zzz...", 72, engine::Color::White(), {0, 0},
                             {400, 120}, TextAnchor::MiddleCenter, true);
    ui.status = &Kit::Label("Status", overlay, "", 32, Kit::Ink, {0, -80}, {900, 100});
    ui.sleepOverlay = &overlay.gameObject();
    return ui;
}

}  // namespace kv

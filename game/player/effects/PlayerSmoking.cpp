/*
 * Keeps the on/off flag active_ apart from the lit stick stored in the session, and burns, puffs
 * and animates only while IsShowingSmoking holds. The button and the R key both end in SetActive,
 * which is where the flag changes. Update handles input, the animator flag and the notice's
 * expiry; LateUpdate then spends the frame's time on the stick and either emits puffs or ends it
 * through BurnOut. Start must have run first, since it finds the player, the session and the
 * animator and creates the smoke.
 */
#include "game/player/effects/PlayerSmoking.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/player/effects/CigaretteSmoke.h"
#include "game/player/effects/WalkingCigarette.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/shops/CigaretteSmoking.h"

namespace kv {
namespace {

constexpr int kSmokingHash = engine::Animator::StringToHash("Smoking");
// After the movement, before the hit reaction.
constexpr int kSmokingOrder = 100;

}  // namespace

PlayerSmoking::PlayerSmoking() {
    SetExecutionOrder(kSmokingOrder);
}

// Defined here because the header only forward-declares CigaretteSmoke, and unique_ptr needs the
// complete type to delete it.
PlayerSmoking::~PlayerSmoking() = default;

// Copies the authored links only. The flag, the smoke and the click subscription begin afresh, and
// the copy's own Start fills them in.
std::unique_ptr<engine::Component> PlayerSmoking::Clone() const {
    auto copy = std::make_unique<PlayerSmoking>();
    copy->button_ = button_;
    copy->label_ = label_;
    copy->smokeSprite_ = smokeSprite_;
    copy->notice_ = notice_;
    copy->noticeRoot_ = noticeRoot_;
    return copy;
}

void PlayerSmoking::Configure(engine::Button* button, engine::Text* label,
                              engine::SpritePtr sprite) {
    button_ = button;
    label_ = label;
    smokeSprite_ = std::move(sprite);
}

void PlayerSmoking::ConfigureNotice(engine::Text* text, engine::GameObject* root) {
    notice_ = text;
    noticeRoot_ = root;
}

void PlayerSmoking::Start() {
    const engine::Scene* scene = gameObject().scene();
    session_ = LifeGameSession::FindInScene(scene);
    player_ = GetComponent<PlayerLocomotion2D>();
    animator_ = GetComponent<engine::Animator>();
    visual_ = GetComponent<engine::SpriteRenderer>();
    // A button given through Configure wins; the scene path is only a fallback, and it fills the
    // label only when that is missing as well.
    if (!button_.get() && scene != nullptr) {
        if (engine::GameObject* found = scene->Find(ButtonPath)) {
            button_ = found->GetComponent<engine::Button>();
            if (!label_.get())
                label_ = found->GetComponentInChildren<engine::Text>(true);
        }
    }
    // The listener captures this, so the token is kept for OnDestroy to remove it; otherwise a
    // click could reach a destroyed component.
    if (engine::Button* button = button_.get())
        clickToken_ = button->onClick.AddListener([this] { Toggle(); });
    // Guards the SetBool calls, so an animator without this parameter is left alone.
    hasParameter_ = animator_ != nullptr && animator_->HasParameter(kSmokingHash);
    smoke_ = std::make_unique<CigaretteSmoke>(visual_, smokeSprite_, "Player Cigarette Smoke",
                                              PuffCapacity);
    RefreshButton();
}

// active_ stays as it was, so smoking goes on after re-enabling if the stick is still lit. The
// animator flag is cleared here because Update no longer runs to do it.
void PlayerSmoking::OnDisable() {
    if (hasParameter_ && animator_ != nullptr)
        animator_->SetBool(kSmokingHash, false);
    ClearSmoke();
    HideNotice();
}

void PlayerSmoking::OnDestroy() {
    if (engine::Button* button = button_.get(); button != nullptr && clickToken_ != 0)
        button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    if (smoke_)
        smoke_->Destroy();
    smoke_.reset();
    if (engine::GameObject* root = noticeRoot_.get())
        engine::Destroy(root);
}

// ---- queries

bool PlayerSmoking::Held() const {
    // A missing player counts as held, which is what lets CanLight use player_ without a check of
    // its own.
    return player_ == nullptr || player_->IsDead() || player_->InteractionLocked();
}

bool PlayerSmoking::CanLight() const {
    return !Held() && !player_->IsRidingMotor() && !player_->IsPushingMotor();
}

// The common gate for the animation, the burning, the puffs and the cigarette drawn by
// WalkingCigarette. Running or a hit makes it false without touching active_, so smoking resumes
// by itself afterwards.
bool PlayerSmoking::IsShowingSmoking() const {
    if (!active_ || session_ == nullptr || !session_->State().cigarettes.HasLit())
        return false;
    if (player_ == nullptr || player_->IsDead() || player_->IsTakingHit() ||
        player_->InteractionLocked() || player_->IsRunning() || player_->IsRidingMotor() ||
        player_->IsPushingMotor())
        return false;
    if (paused_ || engine::Time::timeScale() <= 0.0f)
        return false;
    return visual_ != nullptr && visual_->isActiveAndEnabled();
}

int PlayerSmoking::VisiblePuffs() const {
    return smoke_ ? smoke_->VisiblePuffs() : 0;
}

void PlayerSmoking::ClearSmoke() {
    if (smoke_)
        smoke_->Clear();
}

std::string PlayerSmoking::StockNotice() const {
    const engine::Text* text = notice_.get();
    const engine::GameObject* root = noticeRoot_.get();
    if (text == nullptr || (root != nullptr && !root->activeSelf()))
        return {};
    return text->text;
}

// ---- lighting and putting out

void PlayerSmoking::SetActive(bool enabled) {
    // Putting out has no preconditions, so it also works on the motor or when the stick is already
    // gone. The session's cigarettes are not changed here.
    if (!enabled) {
        active_ = false;
        nextPuff_ = 0.0f;
        RefreshButton();
        if (hasParameter_ && animator_ != nullptr)
            animator_->SetBool(kSmokingHash, false);
        ClearSmoke();
        return;
    }
    if (!CanLight())
        return;
    // Read before TryLight, since afterwards a resumed stick could not be told from a new one. The
    // lighter sound below is played for a new one only.
    const bool wasLit = session_ != nullptr && session_->State().cigarettes.HasLit();
    // Plain: a failed save keeps the stick lit in memory for the next one.
    if (session_ == nullptr ||
        !session_
             ->Run(LifeAction::Plain([](RentalGameState& s) { return s.cigarettes.TryLight(); }))
             .applied) {
        ShowNotice(NoStickNotice);
        return;
    }
    if (!active_ && !wasLit)
        GameplaySfx::Play("Lighter", 1.0f, 0.3f, true);
    // Zero makes the first puff come on the first frame in which smoking is shown.
    nextPuff_ = 0.0f;
    active_ = true;
    RefreshButton();
    HideNotice();
}

void PlayerSmoking::RefreshButton() {
    engine::Button* button = button_.get();
    if (button == nullptr)
        return;
    if (engine::Graphic* back = button->targetGraphic.get())
        back->color = active_ ? ActiveButton : IdleButton;
    if (engine::GameObject* icon = button->gameObject().Find("Icon")) {
        if (auto* image = icon->GetComponent<engine::Image>())
            image->color = active_ ? ActiveIcon : IdleIcon;
    }
}

void PlayerSmoking::ShowNotice(const std::string& text) {
    engine::Text* label = notice_.get();
    engine::GameObject* root = noticeRoot_.get();
    if (label == nullptr || root == nullptr)
        return;
    label->text = text;
    root->SetActive(true);
    root->transform().SetAsLastSibling();
    // Unscaled time lets the notice expire even while the game's time scale is zero.
    noticeUntil_ = engine::Time::unscaledTime() + NoticeSeconds;
}

void PlayerSmoking::HideNotice() {
    if (engine::GameObject* root = noticeRoot_.get())
        root->SetActive(false);
}

// ---- each frame

void PlayerSmoking::Update() {
    // Switches the flag off when the session no longer has a lit stick, so the button does not
    // stay highlighted.
    if (active_ && (session_ == nullptr || !session_->State().cigarettes.HasLit()))
        SetActive(false);
    if (engine::Time::unscaledTime() > noticeUntil_)
        HideNotice();
    const engine::Input& in = engine::Input::Main();
    // Tests Held rather than CanLight, so R can still put the cigarette out on the motor, where
    // the button is not interactable and SetActive refuses to light.
    if (in.KeyboardPresent() && in.GetKeyDown(engine::Key::R) && !Held())
        Toggle();
    if (hasParameter_ && animator_ != nullptr)
        animator_->SetBool(kSmokingHash, IsShowingSmoking());
    if (engine::Button* button = button_.get())
        button->SetInteractable(CanLight());
}

void PlayerSmoking::LateUpdate() {
    if (!IsShowingSmoking()) {
        ClearSmoke();
        return;
    }
    const float dt = engine::Time::deltaTime();
    double gain = 0.0;
    RentalGameState& life = session_->State();
    // Consume works directly on the session's state. True means the stick is finished: BurnOut
    // takes over and no puff is made this frame.
    if (CigaretteSmoking::Consume(life.cigarettes, dt, life.vitals, gain)) {
        BurnOut(gain);
        return;
    }
    // The timer is reset, not topped up, so at most one puff comes per frame and any overshoot is
    // dropped. With frames of 0.05 s it goes 0.12, 0.07, 0.02, -0.03: a puff every third frame, or
    // 0.15 s.
    nextPuff_ -= dt;
    if (nextPuff_ <= 0.0f) {
        EmitPuff();
        nextPuff_ = PuffInterval;
    }
    smoke_->Advance(dt);
}

void PlayerSmoking::BurnOut(double gain) {
    SetActive(false);
    // The action is empty because Consume has already changed the state in place; Run is called
    // for the save.
    session_->Run(LifeAction::Plain());
    ShowNotice(std::string(BurntOutNotice) + engine::FormatNumber(gain, "0.#") + BurntOutHint);
}

void PlayerSmoking::EmitPuff() {
    ++cursor_;
    const float facing = visual_ != nullptr && visual_->flipX() ? -1.0f : 1.0f;
    float height = 2.12f;
    float forward = 0.57f;
    // The counter is raised first, so puffs 1 to 6 are exhaled, 7 to 23 are not, and 24 to 30 are
    // again. The sound plays for each exhaled puff, but the height and forward values matter only
    // when there is no cigarette tip below.
    if (cursor_ % 24 <= 6) {
        GameplaySfx::Play("Exhale", 1.0f, 4.0f, true);
        height = 2.34f;
        forward = 0.34f;
    }
    const engine::Transform& t = transform();
    engine::Vec3 origin;
    const auto* cigarette = GetComponent<WalkingCigarette>();
    // Tip is already in world space and mirrored; the fallback is a local point that has to be
    // mirrored by facing and transformed here.
    if (cigarette != nullptr && cigarette->HasTip())
        origin = cigarette->Tip();
    else
        origin = t.TransformPoint({facing * forward, height, 0.0f});
    smoke_->Emit(origin, facing, std::fabs(t.lossyScale().x));
}

}  // namespace kv

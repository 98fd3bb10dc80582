/*
 * Joins the whistle button, the F key and the caption to the traffic model, which holds the
 * countdown itself. Click and key both end in Blow, which CanBlow may refuse, and Update uses the
 * same test to enable the button. It then repaints colour and caption from the model's state.
 * Configure may come before or after the component is enabled, and a click token of 0 means that
 * nothing is listening.
 */
#include "game/scenes/uturn/TopDownWhistle.h"

#include <cmath>
#include <string>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/scenes/uturn/TopDownPlayerController.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"

namespace kv {
namespace {

bool Differs(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance over all four channels, so colours less than 0.00001 apart
    // count as equal and cause no repaint.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

std::string TopDownWhistle::CaptionFor(bool active, float remaining) {
    if (!active)
        return IdleCaption;
    return engine::FormatNumber(remaining, "0.0") + "s";
}

void TopDownWhistle::Awake() {
    Find();
}

// Repeated on every enable, so the references are fresh. The player has to be on this same object,
// while the traffic may be anywhere in the scene.
void TopDownWhistle::Find() {
    player_ = GetComponent<TopDownPlayerController>();
    if (const engine::Scene* scene = gameObject().scene())
        world_ = scene->FindFirstObjectOfType<TopDownTrafficScene>(true);
    LifeGameSession* session = player_ != nullptr ? player_->Session() : nullptr;
    session_ = session != nullptr ? session : LifeGameSession::FindInScene(gameObject().scene());
}

void TopDownWhistle::Configure(engine::Button* button, engine::Text* caption, engine::Image* icon) {
    // The token belongs to the old button, so the listener is removed before the pointer changes.
    if (button_ != nullptr && clickToken_ != 0)
        button_->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    button_ = button;
    caption_ = caption;
    icon_ = icon;
    // If the component is not enabled yet, the token stays 0 and OnEnable adds the listener.
    if (button_ != nullptr && isActiveAndEnabled())
        clickToken_ = button_->onClick.AddListener([this] { Blow(); });
}

void TopDownWhistle::OnEnable() {
    Find();
    // Configure may have added the listener already, and a second one would blow twice for each
    // click.
    if (button_ != nullptr && clickToken_ == 0)
        clickToken_ = button_->onClick.AddListener([this] { Blow(); });
}

void TopDownWhistle::OnDisable() {
    if (button_ != nullptr && clickToken_ != 0)
        button_->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    // A blow does not outlast the component: the held traffic is let go.
    if (world_ != nullptr && world_->Simulation() != nullptr)
        world_->Simulation()->CancelWhistle();
}

bool TopDownWhistle::CanBlow() const {
    if (player_ == nullptr || player_->IsControlLocked() || paused_ ||
        engine::Time::timeScale() <= 0.0f)
        return false;
    // Looks again when the session is not known yet. If there is still none, the player counts as
    // alive.
    if (session_.get() == nullptr)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    const LifeGameSession* session = session_.get();
    return session == nullptr || !session->State().vitals.IsDead();
}

void TopDownWhistle::Blow() {
    if (world_ == nullptr || world_->Simulation() == nullptr || !CanBlow())
        return;
    world_->Simulation()->BlowWhistle();
    GameplaySfx::Play("Whistle", 1.0f, 0.0f, false, true);
}

bool TopDownWhistle::IsActive() const {
    return world_ != nullptr && world_->Simulation() != nullptr &&
           world_->Simulation()->WhistleActive();
}

float TopDownWhistle::Remaining() const {
    return IsActive() ? world_->Simulation()->WhistleRemaining() : 0.0f;
}

void TopDownWhistle::Update() {
    // Asked once a frame for both button and key, so the two cannot disagree.
    const bool can = CanBlow();
    if (button_ != nullptr && button_->interactable() != can)
        button_->SetInteractable(can);
    if (can && engine::Input::Main().GetKeyDown(engine::Key::F))
        Blow();
    // Read after the key, so a blow made in this frame already shows.
    const bool active = IsActive();
    Paint(active);
    Caption(active);
}

void TopDownWhistle::Paint(bool active) {
    const engine::Color want = active ? ActiveColor : engine::Color::White();
    if (icon_ != nullptr && Differs(icon_->color, want))
        icon_->color = want;
    if (caption_ != nullptr && Differs(caption_->color, want))
        caption_->color = want;
}

void TopDownWhistle::Caption(bool active) {
    if (caption_ == nullptr)
        return;
    // Halves go to the even tenth, as the caption's own rounding does.
    const int tenths = active ? static_cast<int>(std::nearbyint(Remaining() * 10.0f)) : -1;
    if (tenths != displayedTenths_ || caption_->text.empty()) {
        displayedTenths_ = tenths;
        caption_->text = CaptionFor(active, Remaining());
    }
    // While idle the number stays at -1 and the test above is quiet, so a caption with other words
    // in it is put right here.
    if (!active && caption_->text != IdleCaption)
        caption_->text = IdleCaption;
}

void TopDownWhistle::Suspend(bool paused) {
    paused_ = paused;
    // The hold is given up on a pause and does not come back on resuming.
    if (paused && world_ != nullptr && world_->Simulation() != nullptr)
        world_->Simulation()->CancelWhistle();
}

}  // namespace kv

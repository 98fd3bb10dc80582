/*
 * Runs a tutorial window that holds the game clock and the player's controls while it is open.
 * Start hides the window and arms one automatic opening, which Update tries once no trip is
 * loading. Show takes the pause and the lock, and Release gives them back, whether the play button
 * or a disabled component ends it. The flag ownsPause_ ties the two together, so each hold is
 * released once.
 */
#include "game/scenes/uturn/PakOgahTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/scenes/uturn/TopDownPlayerController.h"

namespace kv {

void PakOgahTutorial::Configure(engine::GameObject* window, engine::Toggle* dontShowAgain,
                                engine::Button* play, TopDownPlayerController* player) {
    window_ = window;
    dontShowAgain_ = dontShowAgain;
    play_ = play;
    player_ = player;
}

bool PakOgahTutorial::IsOpen() const {
    return window_ != nullptr && window_->activeSelf();
}

bool PakOgahTutorial::InJobScene() const {
    const engine::Scene* scene = gameObject().scene();
    return scene != nullptr && scene->name() == SceneName;
}

void PakOgahTutorial::Start() {
    if (play_ != nullptr)
        playToken_ = play_->onClick.AddListener([this] { BeginPlaying(); });
    if (window_ != nullptr)
        window_->SetActive(false);
    waiting_ = true;
}

void PakOgahTutorial::Update() {
    // Opens after the card of the trip that brought him here, not under it.
    if (!waiting_ || TravelLoadingPanel::IsBusy())
        return;
    // Cleared before the checks, so a refused opening is not tried again until Start runs anew.
    waiting_ = false;
    if (isActiveAndEnabled() && InJobScene() &&
        !LifeSaveStore::Default().ReadPreferences().hidePakOgahTutorial)
        Show();
}

void PakOgahTutorial::Show() {
    // A second Show while open would record the tutorial's own lock as the earlier one, and the
    // player would stay locked after closing.
    if (ownsPause_ || !InJobScene())
        return;
    // Unticked without notice, so that listeners do not take the reset for the player's choice.
    if (dontShowAgain_ != nullptr)
        dontShowAgain_->SetIsOnWithoutNotify(false);
    // Must be read before the controls are locked below.
    previousLock_ = player_ != nullptr && player_->IsControlLocked();
    ownsPause_ = true;
    if (player_ != nullptr)
        player_->SetControlsLocked(true);
    // The clock's ledger stops time and later gives back the speed it had.
    LifeGameSession::Pause(this);
    if (window_ != nullptr)
        window_->SetActive(true);
}

void PakOgahTutorial::BeginPlaying() {
    if (!ownsPause_)
        return;
    if (dontShowAgain_ != nullptr && dontShowAgain_->isOn()) {
        // A failed write is logged by the store; the window then simply comes back next visit.
        LifeSaveStore::Default().UpdatePreferences(
            [](LifeSaveStore::Preferences& p) { p.hidePakOgahTutorial = true; });
    }
    if (window_ != nullptr)
        window_->SetActive(false);
    Release();
}

void PakOgahTutorial::Release() {
    if (!ownsPause_)
        return;
    // Cleared first, so that a further call, such as OnDisable after BeginPlaying, does nothing.
    ownsPause_ = false;
    LifeGameSession::Resume(this);
    if (player_ == nullptr)
        return;
    const LifeGameSession* session = player_->Session();
    // Checked on closing, because a dead player must not get his controls back even if he was free
    // before.
    const bool dead = session != nullptr && session->State().vitals.IsDead();
    player_->SetControlsLocked(previousLock_ || dead);
}

// Closing this way does not store the tick box; only BeginPlaying does.
void PakOgahTutorial::OnDisable() {
    if (window_ != nullptr)
        window_->SetActive(false);
    Release();
}

void PakOgahTutorial::OnDestroy() {
    // The listener captures this component, so it must not outlive it on the button.
    if (play_ != nullptr && playToken_ != 0)
        play_->onClick.RemoveListener(playToken_);
    playToken_ = 0;
}

}  // namespace kv

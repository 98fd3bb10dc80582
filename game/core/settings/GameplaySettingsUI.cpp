/*
 * Runs the in-game settings window: it binds the authored buttons and sliders, holds a pause while
 * the window is shown, and offers a way out to the main menu. Slider moves go straight to
 * GameAudioPreferences, which applies them at once, while writing them out waits for the window to
 * close. The ownsPause_ flag ties opening to closing, so the pause is given back once and only by
 * the window that took it. Configure has to come first, since the other methods work on the
 * references it stores and skip those that are empty.
 */
#include "game/core/settings/GameplaySettingsUI.h"

#include "game/core/ui/EscapeCloses.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/online/PlayGamesSettings.h"

namespace kv {

// With the default rounding mode, 0.125 becomes 12.5 and reads "12%", while 0.375 becomes 37.5 and
// reads "38%".
std::string GameplaySettingsUI::PercentText(float value) {
    const float percent = value * 100.0f;  // single precision, as the slider holds it
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void GameplaySettingsUI::Configure(engine::GameObject* panel, engine::Button* trigger,
                                   engine::Button* done, engine::Slider* sound,
                                   engine::Slider* song, engine::Text* soundValue,
                                   engine::Text* songValue) {
    // Must come before the references change: the tokens belong to the old controls, and after the
    // resets there would be no way to reach those to remove the listeners.
    Unbind();
    window_.Reset(panel);
    open_.Reset(trigger);
    close_.Reset(done);
    effects_.Reset(sound);
    music_.Reset(song);
    effectsValue_.Reset(soundValue);
    musicValue_.Reset(songValue);
    if (open_)
        openToken_ = open_->onClick.AddListener([this] { Open(); });
    if (close_)
        closeToken_ = close_->onClick.AddListener([this] { Close(); });
    if (engine::GameObject* w = window_.get()) {
        // Unbind does not take this handler back, so it holds a checked reference to the component
        // where the button listeners use a plain this.
        const engine::Ref<GameplaySettingsUI> self(this);
        EscapeCloses::Attach(*w, [self] {
            if (GameplaySettingsUI* ui = self.get())
                ui->Close();
        });
    }
    if (effects_) {
        effectsToken_ = effects_->onValueChanged.AddListener([this](float v) {
            GameAudioPreferences::SetEffects(v);
            RefreshValues();
        });
    }
    if (music_) {
        musicToken_ = music_->onValueChanged.AddListener([this](float v) {
            GameAudioPreferences::SetMusic(v);
            RefreshValues();
        });
    }
}

// Safe to repeat in the sense that the tokens return to 0 and empty references are skipped;
// Configure and OnDestroy both come through here.
void GameplaySettingsUI::Unbind() {
    if (open_)
        open_->onClick.RemoveListener(openToken_);
    if (close_)
        close_->onClick.RemoveListener(closeToken_);
    if (effects_)
        effects_->onValueChanged.RemoveListener(effectsToken_);
    if (music_)
        music_->onValueChanged.RemoveListener(musicToken_);
    openToken_ = closeToken_ = effectsToken_ = musicToken_ = 0;
}

bool GameplaySettingsUI::IsOpen() const {
    return window_ && window_->activeSelf();
}

void GameplaySettingsUI::Open() {
    // A time scale of zero means something else has already stopped the game. Opening over it
    // would add a second pause.
    if (ownsPause_ || engine::Time::timeScale() <= 0.0f || TripIsLoading() || PlayerIsDead()) {
        return;
    }
    // Set without notifying, because the slider's listener would record the loaded value as a new
    // change and Close would then save it.
    if (effects_)
        effects_->SetValueWithoutNotify(GameAudioPreferences::EffectsVolume());
    if (music_)
        music_->SetValueWithoutNotify(GameAudioPreferences::MusicVolume());
    // The silent updates above do not reach the listeners, so the percentages are refreshed by
    // hand.
    RefreshValues();
    if (close_)
        PlayGamesSettings::AddTo(close_.get());
    if (!mainMenu_)
        BuildMainMenuButton();
    // The line may still be showing from a failed save during an earlier opening.
    if (saveError_)
        saveError_->gameObject().SetActive(false);

    ownsPause_ = true;
    // The component itself is the key of the pause; Close passes the same one to Resume.
    LifeGameSession::Pause(this);
    if (window_)
        window_->SetActive(true);
}

void GameplaySettingsUI::Close() {
    if (window_)
        window_->SetActive(false);
    // OnDisable also ends up here, possibly with the window never opened or already closed.
    // Without a held pause there is nothing to resume or save.
    if (!ownsPause_)
        return;
    ownsPause_ = false;
    LifeGameSession::Resume(this);
    GameAudioPreferences::Save();
}

// Reads the sliders, not the stored preferences, so the text matches the handle. Each pair is
// handled alone and skipped if either half is missing.
void GameplaySettingsUI::RefreshValues() {
    if (effects_ && effectsValue_)
        effectsValue_->text = PercentText(effects_->value());
    if (music_ && musicValue_)
        musicValue_->text = PercentText(music_->value());
}

// Copies the close button to get a second one of the same look, then splits the space between
// them. Without a close button there is nothing to copy, and the window goes without the extra
// button.
void GameplaySettingsUI::BuildMainMenuButton() {
    if (!close_)
        return;
    engine::GameObject& closeObject = close_->gameObject();
    engine::GameObject* parent = closeObject.parent();
    engine::GameObject& copy = engine::Instantiate(closeObject, parent, false);
    copy.SetName(MainMenuName);
    mainMenu_.Reset(copy.GetComponent<engine::Button>());
    if (mainMenu_)
        mainMenu_->onClick.SetListener([this] { ReturnToMainMenu(); });

    engine::RectTransform& closeRect = engine::RectTransform::Of(closeObject);
    engine::RectTransform& menuRect = engine::RectTransform::Of(copy);
    // Read before either button moves, since both new positions and the error line are measured
    // from it. With the close button at x 0, the centres go to -162 and 162; at 300 wide each,
    // that leaves a gap of 24.
    const engine::Vec2 former = closeRect.anchoredPosition();
    for (engine::RectTransform* rect : {&closeRect, &menuRect}) {
        rect->SetSizeDelta({SplitButtonWidth, rect->sizeDelta().y});
    }
    menuRect.SetAnchoredPosition({former.x - SplitOffset, former.y});
    closeRect.SetAnchoredPosition({former.x + SplitOffset, former.y});

    engine::Text* caption = copy.GetComponentInChildren<engine::Text>(true);
    // Without a caption there is no text to clone for the error line; the menu button still works,
    // and users of saveError_ check it first.
    if (!caption)
        return;
    caption->text = MainMenuCaption;

    // The error line sits in the panel, just above the two buttons.
    engine::Text* error = engine::Instantiate(*caption, parent, false);
    error->gameObject().SetName(SaveErrorName);
    error->text = SaveErrorText;
    error->fontSize = 19;
    error->resizeTextForBestFit = false;
    error->color = engine::Color::White();
    error->raycastTarget = false;
    engine::RectTransform& errorRect = engine::RectTransform::Of(error->gameObject());
    errorRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    errorRect.SetSizeDelta({620.0f, 24.0f});
    // For a close button at y -150 the line lands at -105.
    errorRect.SetAnchoredPosition({former.x, former.y + SaveErrorRaise});
    saveError_.Reset(error);
}

// A scene without a life controller counts as having a living player.
bool GameplaySettingsUI::PlayerIsDead() const {
    const LifeGameSession* life = LifeGameSession::FindInScene(gameObject().scene());
    return life && life->State().vitals.IsDead();
}

bool GameplaySettingsUI::SaveLife() {
    LifeGameSession* life = LifeGameSession::FindInScene(gameObject().scene());
    return !life || life->TrySave();
}

void GameplaySettingsUI::ReturnToMainMenu() {
    if (!IsOpen() || TripIsLoading())
        return;
    // Saving comes before anything is closed, so a failure leaves the player in the paused window
    // and able to try again.
    if (!SaveLife()) {
        if (saveError_)
            saveError_->gameObject().SetActive(true);
        return;
    }
    // Releases the pause and hands over the volumes while this scene's component still exists.
    Close();
    engine::SceneManager::Get().LoadScene(MainMenuScene);
}

}  // namespace kv

#pragma once
// The settings window of the gameplay scenes: pauses the game while it is open, shows the
// effects and music volumes, and offers the way back to the main menu once the life is saved.
// The window is authored with the scene (Build makes that layout in code); the "Main Menu"
// button and its error line are added on the first opening.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/life/AreaTable.h"

namespace kv {

class GameplaySettingsUI final : public engine::Component {
public:
    static constexpr const char* WindowName = "Settings Window";
    // Above the sleep button's screen (20) and the profile overlay (30), below the game-over card.
    static constexpr int WindowSortingOrder = 35;
    static constexpr const char* MainMenuName = "Main Menu";
    static constexpr const char* SaveErrorName = "Save Error";
    static constexpr const char* MainMenuScene = areas::MainMenu;
    static constexpr const char* MainMenuCaption = "MENU UTAMA";
    static constexpr const char* SaveErrorText = "Progres gagal disimpan. Coba lagi.";
    static constexpr float SplitButtonWidth = 300.0f;
    static constexpr float SplitOffset = 162.0f;
    static constexpr float SaveErrorRaise = 45.0f;

    // Builds the scene's layout under the HUD's safe area: the hidden window (backdrop, panel,
    // title, two labelled sliders with their values, close button) and the gear button that
    // opens it; adds the component to the window's parent and configures it.
    static GameplaySettingsUI& Build(engine::RectTransform& safeArea);

    // The window, its open and close buttons, the effects and music sliders and their value
    // texts, in that order. Binds the buttons and sliders to this window.
    void Configure(engine::GameObject* panel, engine::Button* trigger, engine::Button* done,
                   engine::Slider* sound, engine::Slider* song, engine::Text* soundValue,
                   engine::Text* songValue);

    bool IsOpen() const;
    // Pauses the game and shows the window; refused while it already holds the pause, while
    // another screen has stopped the game, during a trip or when the player is dead.
    void Open();
    // Hides the window; resumes the clock and saves the volumes when it held the pause.
    void Close();
    // Saves the life and loads the main menu; on a failed save the window stays open with the
    // error line.
    void ReturnToMainMenu();

    engine::Button* OpenButton() const { return open_.get(); }
    engine::Button* CloseButton() const { return close_.get(); }
    engine::Button* MainMenuButton() const { return mainMenu_.get(); }
    engine::Text* SaveError() const { return saveError_.get(); }
    engine::Slider* EffectsSlider() const { return effects_.get(); }
    engine::Slider* MusicSlider() const { return music_.get(); }
    engine::Text* EffectsValue() const { return effectsValue_.get(); }
    engine::Text* MusicValue() const { return musicValue_.get(); }
    bool OwnsPause() const { return ownsPause_; }

    // A slider value as the window shows it: value x 100 rounded, halves to even, then "%".
    static std::string PercentText(float value);

    void OnDisable() override { Close(); }
    void OnDestroy() override { Unbind(); }

private:
    void Unbind();
    void RefreshValues();
    void BuildMainMenuButton();
    // The scene's life controller: its player's death refuses the window, and its save must
    // succeed before the main menu loads (a scene without one just leaves).
    bool PlayerIsDead() const;
    bool SaveLife();
    // Trips and their loading card come with the travel subsystem; until then none is loading.
    static bool TripIsLoading() { return false; }

    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::Button> open_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Slider> effects_;
    engine::Ref<engine::Slider> music_;
    engine::Ref<engine::Text> effectsValue_;
    engine::Ref<engine::Text> musicValue_;
    engine::Ref<engine::Button> mainMenu_;
    engine::Ref<engine::Text> saveError_;
    bool ownsPause_ = false;

    engine::EventToken openToken_ = 0;
    engine::EventToken closeToken_ = 0;
    engine::EventToken effectsToken_ = 0;
    engine::EventToken musicToken_ = 0;
};

}  // namespace kv

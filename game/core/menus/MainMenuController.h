#pragma once
// The first scene's controller: a new life under a nickname (asking before a save is
// replaced), continuing the saved life, reviving a dead one, and the audio settings. New Game
// and Revive write the save first; every action that starts play then loads the gameplay scene,
// whose life controller reads the save by itself. While the cloud service's first check runs,
// the actions that touch the save wait.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/life/AreaTable.h"
#include "game/online/WeeklyLeaderboardView.h"

namespace kv {

class RentalGameState;

class MainMenuController : public engine::Component {
public:
    // Where every new or revived life starts.
    static constexpr const char* StartScene = areas::Outskirts;
    static constexpr float StartX = -24.634867f;
    static constexpr float StartY = -2.9192572f;
    static constexpr int MaxNicknameUnits = 20;

    static constexpr const char* NicknameLengthError = "Isi nickname 1–20 karakter.";
    static constexpr const char* NicknameCharacterError =
        "Gunakan huruf, angka, spasi, atau tanda baca biasa.";
    static constexpr const char* StartMissingError = "Lokasi awal belum tersedia.";
    static constexpr const char* NewGameSaveError = "Permainan baru belum tersimpan. Coba lagi.";
    static constexpr const char* ContinueMissingError = "Lokasi permainan belum tersedia.";
    static constexpr const char* UnreadableSaveError =
        "Data save tidak dapat dibaca. Mulai permainan baru untuk menggantinya.";
    static constexpr const char* ReviveError = "Karakter belum bisa dibangkitkan. Coba lagi.";
    static constexpr const char* LoadError = "Permainan gagal dibuka. Coba lagi.";
    static constexpr const char* CloudWaitMessage = "Memeriksa save Google Play Games...";
    static constexpr const char* PlaceBrokenError =
        "Lokasi gagal dimuat. Kamu kembali ke menu utama.";
    static constexpr const char* ReviveCaption = "Bangkitkan ";

    // Scene references, in this order: newGame, resume, settings, gear, nicknameWindow,
    // nickname, nicknameError, start, cancelNickname, overwriteWindow, confirmOverwrite,
    // cancelOverwrite, settingsWindow, effects, effectsValue, music, musicValue, closeSettings,
    // menuError.
    void Configure(engine::Button* play, engine::Button* continueButton,
                   engine::Button* configuration, engine::Button* gear,
                   engine::GameObject* namePanel, engine::InputField* name, engine::Text* nameError,
                   engine::Button* begin, engine::Button* nameCancel,
                   engine::GameObject* warningPanel, engine::Button* replace, engine::Button* keep,
                   engine::GameObject* audioPanel, engine::Slider* soundSlider,
                   engine::Text* soundValue, engine::Slider* musicSlider,
                   engine::Text* soundtrackValue, engine::Button* audioClose, engine::Text* error);

    // Leaderboard settings of the scene.
    engine::SpritePtr leaderboardTrophy;
    engine::SpritePtr leaderboardNotebook;
    const engine::FontProvider* leaderboardNotebookFont = nullptr;
    std::string weeklyLeaderboardId;
    bool showLeaderboardMoneyBreakdown = false;

    // ---- actions (wired to the buttons)
    void NewGame();
    void ApproveOverwrite();
    void CancelNewGame();
    void StartNewGame();
    void Continue();
    void Revive();
    void OpenSettings();
    void CloseSettings();
    void SetEffects(float value);
    void SetMusic(float value);

    // Shows Continue for a living saved life, Revive for a dead one, neither otherwise.
    void RefreshSaveAvailability();
    // After a cloud restore: the buttons, the death list and the open settings follow the new
    // profile.
    void RefreshCloudSave();
    // Drops the waiting line once the cloud check is over.
    void RefreshCloudMessage();

    // ---- views
    engine::RectTransform* WeeklyLeaderboardButton() const;
    bool WeeklyLeaderboardOpen() const;
    bool SettingsOpen() const { return Active(settingsWindow_.get()); }
    bool NicknameOpen() const { return Active(nicknameWindow_.get()); }
    bool OverwriteOpen() const { return Active(overwriteWindow_.get()); }
    bool ModalOpen() const;
    bool Busy() const { return busy_; }
    bool OverwriteApproved() const { return overwriteApproved_; }

    engine::Button* NewGameButton() const { return newGame_.get(); }
    engine::Button* ContinueButton() const { return resume_.get(); }
    engine::Button* ReviveButton() const { return revive_.get(); }
    engine::Button* SettingsButton() const { return settings_.get(); }
    engine::Button* StartButton() const { return start_.get(); }
    engine::Button* CancelNicknameButton() const { return cancelNickname_.get(); }
    engine::Button* ConfirmOverwriteButton() const { return confirmOverwrite_.get(); }
    engine::Button* CancelOverwriteButton() const { return cancelOverwrite_.get(); }
    engine::Button* CloseSettingsButton() const { return closeSettings_.get(); }
    engine::InputField* Nickname() const { return nickname_.get(); }
    engine::Slider* EffectsSlider() const { return effects_.get(); }
    engine::Slider* MusicSlider() const { return music_.get(); }
    std::string NicknameError() const;
    std::string MenuError() const;
    engine::Text* ReviveLabel() const { return reviveLabel_.get(); }

    // Scenes the saved life may be continued in.
    static bool IsGameplayScene(std::string_view scene);
    // The nickname rules: the input without surrounding white space, its length in UTF-16
    // code units, and the error line for a trimmed name (empty when it is acceptable).
    static std::string TrimNickname(std::string_view input);
    static int Utf16Length(std::string_view text);
    static std::string NicknameProblem(std::string_view trimmed);
    // A volume as its label shows it: value x 100 to the nearest whole number (halves to even)
    // and "%".
    static std::string Percent(float value);
    // Puts a life at the starting place.
    static void PlaceAtStart(RentalGameState& state);
    // A line the next menu to start shows in its error text (a place that could not be built
    // sent the player back here).
    static void TellOnNextStart(std::string text);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Active(const engine::GameObject* window) {
        return window != nullptr && window->activeInHierarchy();
    }
    bool WaitingForCloud();
    void OpenNickname();
    void ShowWindow(engine::GameObject* window, bool visible);
    void SetMenuError(std::string text);
    void SetNicknameError(std::string text);
    void RefreshVolumes();
    void RefreshLabels();
    void MakeReviveButton();
    void SetButtonsInteractable(bool value);
    // Starts loading a scene; false (with the failure line) when it could not start.
    bool LoadScene(const std::string& scene);
    bool Refused() const { return busy_ || ModalOpen(); }

    engine::Ref<engine::Button> newGame_, resume_, settings_, gear_, start_, cancelNickname_,
        confirmOverwrite_, cancelOverwrite_, closeSettings_, revive_;
    engine::Ref<engine::GameObject> nicknameWindow_, overwriteWindow_, settingsWindow_;
    engine::Ref<engine::InputField> nickname_;
    engine::Ref<engine::Text> nicknameError_, menuError_, effectsValue_, musicValue_, reviveLabel_;
    engine::Ref<engine::Slider> effects_, music_;
    engine::Ref<WeeklyLeaderboardView> weeklyLeaderboard_;
    engine::EventToken restoredToken_ = 0;
    engine::EventToken changedToken_ = 0;
    bool busy_ = false;
    bool overwriteApproved_ = false;
};

}  // namespace kv

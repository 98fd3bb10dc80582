#pragma once
// The side-view HUD's body meters and the death screen. The meters sit in the status block the
// scene builds ("Gameplay HUD/Safe Area/Player Status"); the death screen comes up 3 real
// seconds after the player dies, grows its card into place and leads back to the main menu.
// Nothing here changes the life, apart from the save the death screen's button asks for.

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/hud/PlayerStatusView.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeView.h"

namespace kv {

class LifeGameSession;
class PlayerVitals;

// Carried by a scene's own game-over card: while an active one is in the scene, the death is
// its to show and the HUD's death screen stays hidden.
class IGameOverCard {
public:
    virtual ~IGameOverCard() = default;
};

class PlayerVitalsHUD final : public engine::Component, public LifeView {
public:
    struct Meter {
        const char* name;  // the name on the HUD, and of its track and fill objects
        double maximum;
    };
    // HP, energy, hunger, hydration and stamina, in this order everywhere.
    static constexpr std::array<Meter, PlayerStatusView::MeterCount> Meters = {{
        {"HP", 150.0},
        {"Energi", 100.0},
        {"Nutrisi", 100.0},
        {"Dehidrasi", 100.0},
        {"Stamina", 100.0},
    }};
    static constexpr const char* StatusPath = "Gameplay HUD/Safe Area/Player Status";
    static constexpr const char* MessageLabel = "HP habis. Perjalananmu berakhir.";
    static constexpr const char* MessageText = "Kembali ke menu utama untuk bangkit.";
    static constexpr const char* NotPrepared =
        "HUD belum disiapkan. Jalankan Tools/GamePlay/HUD/Prepare All HUD And Panels.";
    static constexpr const char* MenuScene = areas::MainMenu;
    static constexpr float DeathDelay = 3.0f;
    static constexpr float RevealSeconds = 0.65f;
    static constexpr float CardStartScale = 0.15f;
    static constexpr engine::Color LabelInk{1.0f, 0.92f, 0.78f, 1.0f};

    static double MeterValue(const PlayerVitals& vitals, int index);
    // A meter as the HUD writes it: the value as a 32-bit float, rounded up (149.2 HP is 150).
    static std::int32_t ShownNumber(double value);
    // value / maximum, clamped to 0..1.
    static float FillFraction(double value, double maximum);
    // The HUD's label: an object named after the text, centred, not a touch target.
    static engine::Text& Label(engine::GameObject& parent, std::string value,
                               const engine::FontProvider* font, int size, engine::Vec2 position,
                               engine::Vec2 bounds);

    // ---- set when the scene is built
    std::array<engine::Ref<engine::Image>, PlayerStatusView::MeterCount> bars;
    engine::Ref<PlayerStatusView> statusView;
    engine::Ref<engine::GameObject> deathScreen;
    engine::Ref<engine::RectTransform> deathText;
    engine::Ref<engine::Button> deathButton;

    void Initialize(LifeGameSession& session);
    void BeginShowing(LifeGameSession& session) override { Initialize(session); }
    void ShowLife(const RentalGameState& state) override;
    void Refresh(const PlayerVitals& vitals);
    // Runs the death screen on real time (it goes on while the game's time scale is 0).
    void AdvanceDeathPresentation(float seconds);

    bool DeathPanelVisible() const;
    bool DeathButtonReady() const;
    bool IsDead() const { return isDead_; }
    bool SharedGameOver() const { return sharedGameOver_; }
    bool PresentationPaused() const { return presentationPaused_; }
    float DeathElapsed() const { return deathElapsed_; }
    float RevealElapsed() const { return revealElapsed_; }

    void Update() override { AdvanceDeathPresentation(engine::Time::unscaledDeltaTime()); }
    void OnApplicationFocus(bool hasFocus) override { presentationPaused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { presentationPaused_ = paused; }

private:
    void FindMeters(engine::GameObject& status, const std::string& nickname);
    void DrawBars(const PlayerVitals& vitals);
    void ReturnToMenu();

    // The controller (a LifeGameSession, which includes this header).
    engine::Ref<engine::Component> session_;
    // Beside each bar: its "Value" text and its "Highlight" strip, and the number shown.
    std::array<engine::Ref<engine::Text>, PlayerStatusView::MeterCount> numbers_;
    std::array<engine::Ref<engine::RectTransform>, PlayerStatusView::MeterCount> highlights_;
    std::array<std::int32_t, PlayerStatusView::MeterCount> shown_{-1, -1, -1, -1, -1};
    bool isDead_ = false;
    bool presentationPaused_ = false;
    bool sharedGameOver_ = false;
    float deathElapsed_ = 0.0f;
    float revealElapsed_ = 0.0f;
};

}  // namespace kv

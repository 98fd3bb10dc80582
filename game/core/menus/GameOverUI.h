#pragma once
// The game-over card of a gameplay scene: 3 real seconds after the player dies it stops the game
// and tells who died, when, of what and with how much money, and sends the player to the main
// menu to revive him. A scene that holds the card never shows the HUD's own death screen.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

class RentalGameState;

class GameOverUI : public engine::Component, public IGameOverCard {
public:
    static constexpr float RevealDelay = 3.0f;
    static constexpr const char* Heading = "HP habis. Perjalananmu berakhir.";
    static constexpr const char* RetryText =
        "Progres belum tersimpan. Coba tekan tombol menu lagi.";
    static constexpr const char* MenuScene = areas::MainMenu;

    void Configure(engine::GameObject* panel, engine::Text* summary, engine::Button* button);
    // A card of the game's look on its own canvas above the HUD, in the scene being built.
    static GameOverUI& Create();

    bool IsOpen() const { return window_ && window_->activeInHierarchy(); }
    bool Shown() const { return shown_; }
    void AdvancePresentation(float seconds);
    void ReturnToMenu();
    // The card's text for a dead life at its current game time.
    static std::string Summary(const RentalGameState& state);

    engine::GameObject* Window() const { return window_.get(); }
    engine::Text* Details() const { return details_.get(); }
    engine::Button* MenuButton() const { return menu_.get(); }
    void BindSession(LifeGameSession* session) { session_ = session; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::Text> details_;
    engine::Ref<engine::Button> menu_;
    engine::Ref<LifeGameSession> session_;
    float elapsed_ = 0.0f;
    bool shown_ = false;
};

}  // namespace kv

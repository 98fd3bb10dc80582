#pragma once
// PlayerSmoking: lights and puts out the cigarette bought at the grocery kiosk (the HUD button
// or R). While the smoking is shown (standing or walking, not running, not on the bike, not
// held by a window or a hit), the stick burns down in seconds of play, puffs rise from its tip
// and, once it has burnt out, the body gains energy.
//
// Putting it out keeps the lit stick with its remaining seconds: lighting again resumes it
// without taking a new one.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class CigaretteSmoke;
class LifeGameSession;
class PlayerLocomotion2D;

class PlayerSmoking : public engine::Component {
public:
    static constexpr const char* ButtonPath = "Gameplay HUD/Safe Area/Action Buttons/Smoking";
    static constexpr int PuffCapacity = 24;
    static constexpr float PuffInterval = 0.12f;
    static constexpr float NoticeSeconds = 4.0f;
    static constexpr const char* NoStickNotice = "Rokok habis. Beli dulu di warung kelontong.";
    static constexpr const char* BurntOutNotice = "Rokok selesai. Energi +";
    static constexpr const char* BurntOutHint = ". Ketuk tombol rokok untuk merokok lagi.";
    static constexpr engine::Color ActiveButton{1.0f, 0.78f, 0.27f, 1.0f};
    static constexpr engine::Color IdleButton{0.01f, 0.015f, 0.01f, 0.85f};
    static constexpr engine::Color ActiveIcon{0.12f, 0.17f, 0.11f, 1.0f};
    static constexpr engine::Color IdleIcon{0.93f, 0.93f, 0.88f, 1.0f};

    PlayerSmoking();
    ~PlayerSmoking() override;

    // Scene authoring: the HUD button, its label and the puff picture; the notice panel.
    void Configure(engine::Button* button, engine::Text* label, engine::SpritePtr sprite);
    void ConfigureNotice(engine::Text* text, engine::GameObject* root);

    void SetActive(bool enabled);
    void Toggle() { SetActive(!active_); }
    bool IsActive() const { return active_; }
    bool IsShowingSmoking() const;
    int VisiblePuffs() const;
    void ClearSmoke();
    // The notice shown now ("" without a notice text or while it is hidden).
    std::string StockNotice() const;
    int PuffsEmitted() const { return cursor_; }
    const CigaretteSmoke* Smoke() const { return smoke_.get(); }
    const engine::SpritePtr& SmokeSprite() const { return smokeSprite_; }
    engine::Button* ToggleButton() const { return button_.get(); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    bool Held() const;
    bool CanLight() const;
    void RefreshButton();
    void ShowNotice(const std::string& text);
    void HideNotice();
    void EmitPuff();
    void BurnOut(double gain);

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Text> label_;
    engine::SpritePtr smokeSprite_;
    engine::Ref<engine::Text> notice_;
    engine::Ref<engine::GameObject> noticeRoot_;
    float noticeUntil_ = 0.0f;

    PlayerLocomotion2D* player_ = nullptr;
    LifeGameSession* session_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    std::unique_ptr<CigaretteSmoke> smoke_;
    engine::EventToken clickToken_ = 0;

    float nextPuff_ = 0.0f;
    int cursor_ = 0;
    bool paused_ = false;
    bool hasParameter_ = false;
    bool active_ = false;
};

}  // namespace kv

#pragma once
// Darkens a side-view scene by the hour of the game clock and switches the HUD's small sun or
// moon icon. The overlay's objects are built with the scene; this component only reads them and
// tolerates a missing icon.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/session/LifeView.h"

namespace kv {

class LifeGameSession;

class DayNightOverlay final : public engine::Component, public LifeView {
public:
    static constexpr engine::Color MoonTint{0.23f, 0.34f, 0.54f, 1.0f};
    // Below this the shade is invisible and its canvas is switched off.
    static constexpr float VisibleAlpha = 0.0001f;

    float nightOpacity = 0.82f;
    engine::Color nightColor{0.025f, 0.045f, 0.12f, 1.0f};
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> shade;
    engine::Ref<engine::Image> weather;
    engine::SpritePtr dayIcon;
    engine::SpritePtr moonIcon;
    engine::Color dayIconColor = engine::Color::White();

    // Darkness 0..1 at an hour of the day (0 <= hour < 24, fractional): full night before 5 and
    // from 19, an eased dawn from 5 to 6 and an eased dusk from 17 to 19.
    static float DarknessAt(double hour);

    void Initialize(LifeGameSession& owner);
    void BeginShowing(LifeGameSession& session) override { Initialize(session); }
    void ShowLife(const RentalGameState&) override { Refresh(); }
    void Refresh();
    LifeGameSession* owner() const;

    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowIcon(const engine::SpritePtr& sprite, engine::Color tint);

    // The controller (a LifeGameSession, which includes this header).
    engine::Ref<engine::Component> owner_;
};

}  // namespace kv

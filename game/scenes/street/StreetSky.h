#pragma once
// StreetSky: the colour of the street's sky and far scenery by the hour of the game clock (a
// clear blue day, a warm dusk and dawn, a deep blue night), and the street lamps' glow after
// dark. The HUD's day-night shade darkens the whole view on top of it.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class SpriteRenderer;
class WorldCamera;
}  // namespace engine

namespace kv {

class LifeGameSession;

class StreetSky : public engine::Component {
public:
    static constexpr std::size_t MaxGlows = 24;

    // The sky's tint at an hour of the day (0 up to 24).
    static engine::Color SkyTint(double hour);
    // How strongly the lamps glow at an hour of the day, 0 (off) to 1.
    static float LampGlow(double hour);

    engine::SpriteRenderer* sky = nullptr;
    engine::WorldCamera* camera = nullptr;
    std::array<engine::SpriteRenderer*, 8> farScenery{};
    std::array<engine::SpriteRenderer*, MaxGlows> glows{};
    std::size_t glowCount = 0;

    void AddGlow(engine::SpriteRenderer* glow);
    void Start() override;
    void LateUpdate() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<StreetSky>(*this);
    }

private:
    LifeGameSession* session_ = nullptr;
};

}  // namespace kv

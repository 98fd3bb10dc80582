#pragma once
// TopDownNightLighting: the cars' headlights after dark, drawn for the whole road as one
// screen-space glow (every beam and lamp in one mesh) above the night's shade. Each frame it
// reads the darkness of the hour and hands it to the car visuals, which turn it into their own
// intensity (a car held 25 s flashes its lights, by day too); with nothing lit the glow's
// canvas is off.

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class MeshBuilder;
class MeshGraphic;
struct Rect;
}  // namespace engine

namespace kv {

class TopDownTrafficScene;

class TopDownNightLighting : public engine::Component {
public:
    static constexpr float LitIntensity = 0.001f;

    float Darkness() const { return darkness_; }
    bool AnyLit() const { return anyLit_; }
    void Configure(engine::Canvas* canvas, engine::MeshGraphic* glow, TopDownTrafficScene* road);

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Draw(engine::MeshBuilder& mesh, const engine::Rect& rect) const;

    engine::Canvas* canvas_ = nullptr;
    engine::MeshGraphic* glow_ = nullptr;
    TopDownTrafficScene* road_ = nullptr;
    float darkness_ = 0.0f;
    bool anyLit_ = false;
};

}  // namespace kv

#pragma once
// The burgled house on the screen: a picture under the HUD that fills the screen, drawn every
// frame just before the UI's draw list by the banded capture and uploaded to the picture's
// texture. Its size follows the screen (times a scale: a lower inner resolution keeps the
// screen's aspect and is stretched over it), and the house's camera takes the same aspect, so
// the see-through walls and every camera query match what is shown.
//
// Headless runs with captures on demand draw the house only when asked (Draw), so a scripted
// run pays for no picture nobody looks at.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/three/BandedCapture.h"
#include "engine/three/RasterTarget.h"

namespace engine {
class RawImage;
}

namespace kv {

class StealthHouse;

class StealthHouseView : public engine::Component {
public:
    static constexpr const char* ObjectName = "Gambar Rumah";
    static constexpr int SortingOrder = -100;  // beneath every HUD canvas
    static constexpr engine::Color Ground{0.46f, 0.48f, 0.32f, 1.0f};

    // A canvas of its own holding the stretched picture, showing `house`.
    static StealthHouseView& Create(StealthHouse& house, float scale = 1.0f);

    void SetHouse(StealthHouse* house) { house_ = house; }
    // Draws and uploads the picture now.
    void Draw();
    const engine::RasterTarget& Target() const { return target_; }
    engine::RawImage* Picture() const { return picture_; }

    void Awake() override;
    void OnDestroy() override;

private:
    StealthHouse* house_ = nullptr;
    engine::RawImage* picture_ = nullptr;
    float scale_ = 1.0f;
    std::unique_ptr<engine::BandedCapture> pool_;
    engine::RasterTarget target_;
    engine::TexturePtr texture_;
    engine::Engine* hooked_ = nullptr;
    engine::PhaseToken phase_ = 0;
};

}  // namespace kv

#pragma once
// StreetParallax: a band of far scenery (the distant town, the clouds) that moves slower than
// the street as the camera follows the player. Its copies stand one picture width apart; the
// band is kept around the camera so that it never runs out, and clouds may drift on their own.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kv {

class StreetParallax : public engine::Component {
public:
    // 0 moves with the street, 1 stays with the camera (infinitely far).
    float follow = 0.6f;
    // The distance between copies, in world units.
    float tileWidth = 12.0f;
    // World units a second the band drifts by itself (clouds in the wind).
    float drift = 0.0f;
    engine::Transform* camera = nullptr;

    // Where the band's origin stands for a camera at cameraX after `seconds` of drift.
    static float BandX(float cameraX, float follow, float tileWidth, float driftOffset);

    StreetParallax();
    void LateUpdate() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<StreetParallax>(*this);
    }
};

}  // namespace kv

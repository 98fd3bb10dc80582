#pragma once
// HighwayWheelVisuals: wheels that turn with the distance a side-view vehicle drives. The rims
// are cut out of the vehicle's own picture as discs and turned over it; a motorcycle also keeps
// its fork and engine drawn over the turning rims. Where the wheels sit is a table by kind, in
// the pixels of a picture 1774 (cars) or 1536 (motorcycles) wide.

#include <array>

#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kv {

class HighwayWheelVisuals {
public:
    struct Row {
        engine::Vec2 front, rear;  // centres, y from the picture's top
        float tyre = 0.0f;
        float rim = 0.0f;
    };
    // The row of a car (variant 0, 1, 2, or 3 and above) or a motorcycle (0, or any other).
    static Row RowFor(int variant, bool motorcycle);

    HighwayWheelVisuals(engine::SpriteRenderer& body, int variant, float x, bool motorcycle);
    ~HighwayWheelVisuals();
    HighwayWheelVisuals(const HighwayWheelVisuals&) = delete;
    HighwayWheelVisuals& operator=(const HighwayWheelVisuals&) = delete;

    // Turns the wheels by the way travelled since the last call; draws them over the body.
    void Refresh(float x, int sortingOrder);
    void Dispose();

    float Angle() const { return angle_; }
    float LocalRadius() const { return localRadius_; }

private:
    engine::SpriteRenderer* MakePart(const char* name, engine::Vec2 centre, float radius,
                                     float fromDegrees, float toDegrees, bool closed);

    engine::SpriteRenderer* body_;
    std::array<engine::SpriteRenderer*, 2> wheels_{};
    std::array<engine::SpriteRenderer*, 2> stationary_{};
    float localRadius_ = 0.0f;
    float previousX_ = 0.0f;
    float angle_ = 0.0f;
};

}  // namespace kv

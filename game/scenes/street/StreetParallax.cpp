#include "game/scenes/street/StreetParallax.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kv {
namespace {

// After the camera follower (a late pass of order 0) has moved the camera.
constexpr int kParallaxOrder = 50;

}  // namespace

StreetParallax::StreetParallax() {
    SetExecutionOrder(kParallaxOrder);
}

float StreetParallax::BandX(float cameraX, float follow, float tileWidth, float driftOffset) {
    if (tileWidth <= 0.0f)
        return cameraX;
    // The far picture slides past at (1 - follow) of the street's pace; wrapping by one tile
    // keeps a copy under the camera whatever the distance walked.
    const float slide = (1.0f - follow) * cameraX - driftOffset;
    float wrapped = std::fmod(slide, tileWidth);
    if (wrapped < 0.0f)
        wrapped += tileWidth;
    return cameraX - wrapped;
}

void StreetParallax::LateUpdate() {
    if (camera == nullptr)
        return;
    const engine::Vec3 p = transform().position();
    const float driftOffset = drift * engine::Time::time();
    transform().SetPosition(
        {BandX(camera->position().x, follow, tileWidth, driftOffset), p.y, p.z});
}

}  // namespace kv

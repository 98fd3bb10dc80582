#pragma once

#include "engine/base/Math.h"
#include "engine/render/Camera.h"

namespace engine {

// World points to screen pixels for one camera, with the camera's axes taken apart once so
// that a frame's vertices cost a few dot products each (the same results as
// Camera::WorldToScreenPoint).
class ScreenProjector {
public:
    explicit ScreenProjector(const Camera& camera);

    // x, y in screen pixels, z the depth in front of the camera (negative behind it).
    Vec3 Project(Vec3 world) const {
        const Vec3 d = world - position_;
        const float depth = Dot(forward_, d);
        float x = Dot(right_, d) * fx_;
        float y = Dot(up_, d) * fy_;
        if (!orthographic_) {
            const float inv = std::fabs(depth) > 1e-6f ? 1.0f / depth : 0.0f;
            x *= inv;
            y *= inv;
        }
        return {cx_ + x, cy_ + y, depth};
    }
    bool orthographic() const { return orthographic_; }
    float nearClip() const { return near_; }

private:
    Vec3 position_, right_, up_, forward_;
    float fx_ = 1, fy_ = 1, cx_ = 0, cy_ = 0, near_ = 0;
    bool orthographic_ = true;
};

}  // namespace engine

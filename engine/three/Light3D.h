#pragma once
// The lights of a capture stage. Surfaces are lit per vertex with Lambert's cosine law plus an
// ambient term; lit colours saturate at white.

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct DirectionalLight3D {
    Vec3 direction = Vec3::Down();  // the way the light travels
    Color color = Color::White();
    float intensity = 0.0f;  // 0: no directional light
};

// Falls off as 1 / (1 + 25 q) with q = (distance / range)^2, faded to exactly 0 at the range so
// that moving a light never makes a visible step.
struct PointLight3D {
    Vec3 position;
    Color color = Color::White();
    float range = 10.0f;
    float intensity = 1.0f;
};

struct Lighting3D {
    Color ambient{0.35f, 0.35f, 0.35f, 1.0f};
    DirectionalLight3D directional;
    std::vector<PointLight3D> points;

    // What a surface at `position` with unit normal `normal` receives (alpha unused).
    Color Irradiance(Vec3 position, Vec3 normal) const;
};

}  // namespace engine

/*
 * Sums the ambient, directional and point light reaching one surface point. The sum is not clamped
 * here and may exceed 1.
 */
#include "engine/three/Light3D.h"

namespace engine {

Color Lighting3D::Irradiance(Vec3 position, Vec3 normal) const {
    float r = ambient.r;
    float g = ambient.g;
    float b = ambient.b;
    if (directional.intensity > 0.0f) {
        // The direction points away from the light, hence the minus; surfaces facing away get 0.
        const float lambert = std::max(0.0f, -Dot(normal, directional.direction.Normalized()));
        const float k = lambert * directional.intensity;
        r += directional.color.r * k;
        g += directional.color.g * k;
        b += directional.color.b * k;
    }
    for (const PointLight3D& light : points) {
        const Vec3 toLight = light.position - position;
        const float distanceSq = toLight.SqrMagnitude();
        const float rangeSq = light.range * light.range;
        // Skips lights out of range, and a light exactly at the point, which would divide by zero
        // below.
        if (!(distanceSq < rangeSq) || distanceSq <= 0.0f)
            continue;
        const float q = distanceSq / rangeSq;
        // At half the range q is 0.25, giving 0.75 / 7.25, about 0.10.
        const float falloff = (1.0f - q) / (1.0f + 25.0f * q);
        const float lambert = std::max(0.0f, Dot(normal, toLight) / std::sqrt(distanceSq));
        const float k = lambert * falloff * light.intensity;
        r += light.color.r * k;
        g += light.color.g * k;
        b += light.color.b * k;
    }
    return {r, g, b, 1.0f};
}

}  // namespace engine

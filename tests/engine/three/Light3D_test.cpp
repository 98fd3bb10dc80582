/*
 * Checks the light reaching a surface point, worked out by Lighting3D::Irradiance, against
 * hand-computed values. Small helpers build a lighting with an ambient level, alone or with one
 * sun or one point light added, and the table compares the red channel for a position and a
 * normal. A last test walks away from a point light to see that its share keeps shrinking towards
 * the range.
 */
#include "engine/three/Light3D.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace engine;

namespace {

struct IrradianceCase {
    const char* name;
    Lighting3D lighting;
    Vec3 position;
    Vec3 normal;
    float expected;  // red channel
    friend void PrintTo(const IrradianceCase& c, std::ostream* os) { *os << c.name; }
};

Lighting3D Ambient(float a) {
    Lighting3D l;
    l.ambient = {a, a, a, 1};
    return l;
}

// The direction is the way the light travels, so Down lights a face that points up: 0.1 + 0.5 =
// 0.6. At sixty degrees the cosine halves the sun's part: 0.1 + 0.25 = 0.35.
Lighting3D WithSun(Vec3 direction, float intensity) {
    Lighting3D l = Ambient(0.1f);
    l.directional = {direction, Color::White(), intensity};
    return l;
}

Lighting3D WithPoint(Vec3 position, float range, float intensity, Color color = Color::White()) {
    Lighting3D l = Ambient(0.1f);
    l.points.push_back({position, color, range, intensity});
    return l;
}

class Irradiance : public testing::TestWithParam<IrradianceCase> {};

TEST_P(Irradiance, FollowsLambertAndTheFalloff) {
    const IrradianceCase& c = GetParam();
    EXPECT_NEAR(c.lighting.Irradiance(c.position, c.normal).r, c.expected, 1e-5f);
}

// Point light falloff: (1 - q) / (1 + 25 q), q = (distance / range)^2.
INSTANTIATE_TEST_SUITE_P(
    Lights, Irradiance,
    testing::Values(
        IrradianceCase{"ambientOnly", Ambient(0.25f), {}, Vec3::Up(), 0.25f},
        IrradianceCase{"sunHeadOn", WithSun(Vec3::Down(), 0.5f), {}, Vec3::Up(), 0.6f},
        IrradianceCase{
            "sunAtSixtyDegrees", WithSun(Vec3{0.8660254f, -0.5f, 0}, 0.5f), {}, Vec3::Up(), 0.35f},
        IrradianceCase{"sunFromBehind", WithSun(Vec3::Up(), 0.5f), {}, Vec3::Up(), 0.1f},
        IrradianceCase{"sunNotNormalised", WithSun(Vec3{0, -3, 0}, 0.5f), {}, Vec3::Up(), 0.6f},
        IrradianceCase{"pointHalfRange",
                       WithPoint({0, 3, 0}, 6, 4.5f),
                       {},
                       Vec3::Up(),
                       0.1f + 4.5f * 0.75f / 7.25f},
        IrradianceCase{"pointSlanted",
                       WithPoint({3, 3, 0}, 6, 2.0f),
                       {},
                       Vec3::Up(),
                       0.1f + 2.0f * 0.70710678f * 0.5f / 13.5f},
        IrradianceCase{"pointBeyondRange", WithPoint({0, 7, 0}, 6, 4.5f), {}, Vec3::Up(), 0.1f},
        IrradianceCase{"pointAtRange", WithPoint({0, 6, 0}, 6, 4.5f), {}, Vec3::Up(), 0.1f},
        IrradianceCase{"pointBehind", WithPoint({0, -1, 0}, 6, 4.5f), {}, Vec3::Up(), 0.1f},
        IrradianceCase{"pointOnTheSurface", WithPoint({0, 0, 0}, 6, 4.5f), {}, Vec3::Up(), 0.1f},
        IrradianceCase{"pointColoured",
                       WithPoint({0, 3, 0}, 6, 4.5f, {0.5f, 0, 0, 1}),
                       {},
                       Vec3::Up(),
                       0.1f + 0.5f * 4.5f * 0.75f / 7.25f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Lighting3DTest, FalloffFadesSmoothlyToTheRange) {
    Lighting3D l = WithPoint({0, 0, 0}, 6, 4.5f);
    float previous = 1e9f;
    for (float d = 0.5f; d < 6.0f; d += 0.25f) {
        // Takes the ambient 0.1 off, leaving the point light's part; the surface lies straight
        // below and faces it, so distance alone changes it.
        const float e = l.Irradiance({0, -d, 0}, Vec3::Up()).r - 0.1f;
        EXPECT_LT(e, previous) << d;
        previous = e;
    }
    EXPECT_LT(l.Irradiance({0, -5.99f, 0}, Vec3::Up()).r - 0.1f, 1e-3f);
}

}  // namespace

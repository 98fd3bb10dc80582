#include "engine/three/Camera3D.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace engine;

namespace {

struct Clip {
    float x, y, z, w;
};

Clip Project(const Mat4& m, Vec3 p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
            m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14],
            m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15]};
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vec3 point;         // in view space
    float x, y, depth;  // expected normalised device coordinates
    friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }
};

class Projection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, MapsTheViewVolumeToUnitCoordinates) {
    const ProjectionCase& c = GetParam();
    Camera3D camera;
    camera.orthographic = c.orthographic;
    camera.orthographicSize = 1.7f;
    camera.fieldOfView = 90.0f;
    camera.nearPlane = 0.1f;
    camera.farPlane = 7.0f;
    const Clip p = Project(camera.Projection(2.0f), c.point);
    ASSERT_GT(p.w, 0.0f);
    EXPECT_NEAR(p.x / p.w, c.x, 1e-5f);
    EXPECT_NEAR(p.y / p.w, c.y, 1e-5f);
    EXPECT_NEAR(p.z / p.w, c.depth, 1e-5f);
}

// Aspect 2: the orthographic view is 6.8 x 3.4 units; the 90 degree frustum is as high as deep.
INSTANTIATE_TEST_SUITE_P(
    Volumes, Projection,
    testing::Values(ProjectionCase{"orthoNearCorner", true, {3.4f, 1.7f, 0.1f}, 1, 1, 0},
                    ProjectionCase{"orthoFarCorner", true, {-3.4f, -1.7f, 7.0f}, -1, -1, 1},
                    ProjectionCase{"orthoMiddle", true, {0, 0, 3.55f}, 0, 0, 0.5f},
                    ProjectionCase{"perspectiveNear", false, {0.2f, 0.1f, 0.1f}, 1, 1, 0},
                    ProjectionCase{"perspectiveFar", false, {-7.0f, 3.5f, 7.0f}, -0.5f, 0.5f, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Camera3DTest, ViewPutsTheCameraAtTheOriginLookingAlongZ) {
    Camera3D camera;
    camera.position = {0, 1.15f, -4};
    camera.rotation = Quat::AngleAxis(30.0f, Vec3::Up());
    const Mat4 view = camera.View();
    const Vec3 ahead = camera.position + camera.rotation * Vec3{0, 0, 2};
    const Vec3 v = view.MultiplyPoint3x4(ahead);
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.y, 0, 1e-5f);
    EXPECT_NEAR(v.z, 2, 1e-5f);
    const Mat4 look = Mat4::LookAt(camera.position, ahead);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(look.m[static_cast<std::size_t>(i)], view.m[static_cast<std::size_t>(i)], 1e-5f)
            << i;
}

}  // namespace

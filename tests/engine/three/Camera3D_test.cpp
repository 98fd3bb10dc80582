/*
 * Tests the camera's matrices and viewport queries against values worked out by hand, against each
 * other and against a rendered picture. Points go through the projection matrix and the
 * perspective divide, or through WorldToViewport and back along the ray of ViewportToRay, which
 * must pass through the point it started from. The last test closes the loop by drawing a box and
 * looking for it at the pixel the query names.
 */
#include "engine/three/Camera3D.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Bounds.h"
#include "engine/three/Primitives3D.h"
#include "tests/engine/three/RasterTestScene.h"

using namespace engine;

namespace {

struct Clip {
    float x, y, z, w;
};

// Multiplies a column-major matrix with the point (x, y, z, 1) and keeps w, since the caller needs
// it for the perspective divide. m[12] to m[15] are the translation column.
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
    // Half the height of the view: 1.7 gives 3.4 units up and down and, at aspect 2, 6.8 across.
    camera.orthographicSize = 1.7f;
    camera.fieldOfView = 90.0f;
    camera.nearPlane = 0.1f;
    camera.farPlane = 7.0f;
    // At aspect 2 the perspective point (-7, 3.5, 7) gives x = -7 / (7 * 2) = -0.5 and y = 3.5 / 7
    // = 0.5.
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
    // The camera is only turned about the up axis, so it has no roll and a matrix built from two
    // points alone can equal its view.
    const Mat4 look = Mat4::LookAt(camera.position, ahead);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(look.m[static_cast<std::size_t>(i)], view.m[static_cast<std::size_t>(i)], 1e-5f)
            << i;
}

}  // namespace

namespace {

engine::Camera3D TiltedEye(bool orthographic) {
    engine::Camera3D c;
    c.orthographic = orthographic;
    c.orthographicSize = 4.0f;
    c.fieldOfView = 38.0f;
    c.position = {1.5f, 15.0f, -10.0f};
    c.rotation = engine::Quat::Euler(56.0f, 10.0f, 0.0f);
    return c;
}

TEST(Camera3DViewport, ProjectionAndRayRoundTrip) {
    const engine::Vec3 points[] = {{0, 0, 0}, {-6, 1.64f, 5.5f}, {7, 0.85f, -4}, {3, 2, 1}};
    for (bool ortho : {false, true}) {
        const engine::Camera3D eye = TiltedEye(ortho);
        for (float aspect : {16.0f / 9.0f, 0.75f}) {
            for (const engine::Vec3& p : points) {
                engine::Vec3 v;
                ASSERT_TRUE(eye.WorldToViewport(p, aspect, v));
                const engine::Ray ray = eye.ViewportToRay({v.x, v.y}, aspect);
                // Distance along the ray to the spot nearest p, given a direction of unit length;
                // what remains between that spot and p is the error of the round trip.
                const float along = Dot(ray.direction, p - ray.origin);
                EXPECT_LT(Distance(ray.GetPoint(along), p), 1e-3f) << ortho << " " << aspect;
                // In the perspective view z is the depth along the camera's forward axis, not the
                // length of the slanted ray.
                if (!ortho) {
                    EXPECT_NEAR(v.z, Dot(eye.Forward(), p - eye.position), 1e-3f);
                }
            }
        }
    }
}

TEST(Camera3DViewport, APointBehindTheEyeHasNoPlace) {
    const engine::Camera3D eye = TiltedEye(false);
    // Marker values: a failed query must leave the output as it was.
    engine::Vec3 v{-1, -1, -1};
    EXPECT_FALSE(eye.WorldToViewport(eye.position - eye.Forward() * 2.0f, 1.5f, v));
    EXPECT_FALSE(eye.WorldToViewport(eye.position, 1.5f, v));
    EXPECT_EQ(v, (engine::Vec3{-1, -1, -1}));
    EXPECT_TRUE(eye.WorldToViewport(eye.position + eye.Forward() * 0.01f, 1.5f, v));
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
}

// The queries and the picture agree: a small box lands on the pixel its projection names, and
// the ray through that pixel meets the box.
TEST(Camera3DViewport, TheRasterizerDrawsWhereTheProjectionSays) {
    using namespace kv_test;
    for (const engine::Vec3 at : {engine::Vec3{-3, 0.5f, 2}, engine::Vec3{4, 1, -2}}) {
        TestScene scene;
        scene.Add(engine::Primitives3D::Cube(), Unlit(engine::Color{1, 0, 0, 1}),
                  engine::Mat4::TRS(at, engine::Quat::Identity(), {0.3f, 0.3f, 0.3f}));
        const engine::Camera3D eye = TiltedEye(false);
        const int w = 320, h = 180;
        const engine::PixelImage image = Render(scene.scene, eye, w, h);
        engine::Vec3 v;
        ASSERT_TRUE(eye.WorldToViewport(at, static_cast<float>(w) / h, v));
        // The viewport runs from 0 to 1, so 0.5 * 320 is column 160; y needs no flip, as image
        // rows count in the same direction.
        const int px = static_cast<int>(v.x * w);
        const int py = static_cast<int>(v.y * h);
        EXPECT_EQ(image.At(px, py).r, 255) << at.x;
        const engine::Ray ray = eye.ViewportToRay({v.x, v.y}, static_cast<float>(w) / h);
        float hit = 0;
        // Half the edge length of 0.3, since Bounds takes a centre and extents.
        const engine::Bounds box{at, {0.15f, 0.15f, 0.15f}};
        ASSERT_TRUE(box.IntersectRay(ray, hit));
        EXPECT_LT(hit, Dot(ray.direction, at - ray.origin));
    }
}

}  // namespace

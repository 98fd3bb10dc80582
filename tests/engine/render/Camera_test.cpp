/*
 * Checks that Camera maps world points to the screen or viewport and back, in orthographic and
 * perspective mode.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Camera, OrthographicProjectionRoundTrips) {
    Camera cam;
    // Half the visible height: 9 units fill 900 pixels, so one unit is 100 pixels. The point (2,
    // -2.5, 5) is 8 left and 4.5 below the camera, which gives the corner (0, 0), and its depth is
    // 5 + 10 = 15.
    cam.orthographicSize = 4.5f;
    cam.position = {10, 2, -10};
    cam.pixelRect = {0, 0, 1600, 900};
    struct Case {
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {{10, 2, 0}, {800, 450, 10}},
        {{10, 6.5f, 0}, {800, 900, 10}},
        {{2, -2.5f, 5}, {0, 0, 15}},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        const Vec3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(Camera, PerspectiveMarksPointsBehindWithNegativeDepth) {
    Camera cam;
    cam.orthographic = false;
    // The angle is vertical: at depth 1 half the height is 1, so y 1 lands on the top edge.
    cam.fieldOfView = 90;
    cam.position = {0, 0, 0};
    cam.pixelRect = {0, 0, 200, 100};
    const Vec3 front = cam.WorldToViewportPoint({1, 1, 1});
    EXPECT_NEAR(front.x, 0.5f + 0.5f / 2.0f, 1e-5f);  // half width at depth 1 is 2 (aspect 2)
    EXPECT_NEAR(front.y, 1.0f, 1e-5f);
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -3}).z, 0);
    // The depth in front.z is what lets the way back find a single point on the ray.
    const Vec3 world = cam.ViewportToWorldPoint(front);
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.z, 1, 1e-4f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the camera's point conversions, its frustum test and the choice of main camera, and that
 * what is drawn agrees with them. Each test builds its own WorldScene, whose first camera stands
 * at (0, 0, -10), changes camera fields directly, then reads back converted points or draw list
 * vertices. The scene sets the global screen size when built and a different one when destroyed,
 * so two scenes must not be alive at once.
 */
#include "engine/world/WorldCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using worldtest::WorldScene;

// A failure is reported at these lines, not in the calling test, so what has to tell which case
// was running.
void ExpectNear(Vec3 got, Vec3 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST(WorldCamera, PointsRoundTripThroughScreenAndViewport) {
    struct Case {
        const char* what;
        bool orthographic;
        Vec3 position;
        Vec3 euler;
        Vec3 world;
    } cases[] = {
        {"ortho, moved", true, {3, -1, -10}, {0, 0, 0}, {5, 2, 4}},
        {"ortho, rolled", true, {0, 0, -10}, {0, 0, 30}, {-4, 1, 0}},
        {"perspective, ahead", false, {0, 1, -10}, {0, 0, 0}, {2, -1, 5}},
        {"perspective, turned", false, {0, 0, 0}, {10, 40, 0}, {6, 1, 8}},
    };
    for (const Case& c : cases) {
        WorldScene w;
        WorldCamera& cam = *w.camera;
        cam.orthographic = c.orthographic;
        cam.transform().SetPosition(c.position);
        cam.transform().SetEulerAngles(c.euler);
        const Vec3 screen = cam.WorldToScreenPoint(c.world);
        EXPECT_GT(screen.z, 0) << c.what;
        // The z of a screen point is its depth from the camera, and the way back needs it: without
        // a depth, one pixel stands for a whole line of world points.
        ExpectNear(cam.ScreenToWorldPoint(screen), c.world, 1e-3f, c.what);
        const Vec3 viewport = cam.WorldToViewportPoint(c.world);
        ExpectNear(cam.ViewportToScreenPoint(viewport), screen, 1e-2f, c.what);
        ExpectNear(cam.ViewportToWorldPoint(viewport), c.world, 1e-3f, c.what);
        ExpectNear(cam.ScreenToViewportPoint(screen), viewport, 1e-5f, c.what);
    }
}

TEST(WorldCamera, KnownPointsOfTheOrthographicView) {
    WorldScene w;
    // Size 5 on a 1000 x 500 screen: 20 x 10 units, 50 pixels each.
    ExpectNear(w.camera->WorldToScreenPoint({0, 0, 0}), {500, 250, 10}, 1e-3f, "centre");
    ExpectNear(w.camera->WorldToScreenPoint({10, 5, 0}), {1000, 500, 10}, 1e-3f, "corner");
    ExpectNear(w.camera->WorldToViewportPoint({-10, -5, 2}), {0, 0, 12}, 1e-5f, "far corner");
    EXPECT_FLOAT_EQ(w.camera->aspect(), 2.0f);
}

TEST(WorldCamera, BehindThePerspectiveCameraTheDepthIsNegative) {
    WorldScene w;
    w.camera->orthographic = false;
    const Vec3 ahead = w.camera->WorldToScreenPoint({1, 0, 0});
    // With the camera at z = -10 this point has depth -20 + 10 = -10. Dividing by a negative depth
    // flips the sign of the x offset, so the same x = 1 ends up left of the centre.
    const Vec3 behind = w.camera->WorldToScreenPoint({1, 0, -20});
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_NEAR(behind.z, -10, 1e-4f);
    // A label placed from a point behind the camera must be able to tell: the point mirrors
    // through the centre rather than landing where the point ahead does.
    EXPECT_LT(behind.x, 500);
    EXPECT_GT(ahead.x, 500);
}

// The orthographic view spans x from -10 to 10, so a box centred at 10.2 still reaches in and one
// at 10.6 does not. The perspective view widens with depth: at 60 degrees and an aspect of 2 its
// half-width is about 11.5 at depth 10 and 46 at depth 40, so x = 20 is outside at z = 0 but
// inside at z = 30.
TEST(WorldCamera, FrustumTestsBounds) {
    struct Case {
        const char* what;
        bool orthographic;
        Bounds box;
        bool seen;
    } cases[] = {
        {"ortho centre", true, {{0, 0, 0}, {0.5f, 0.5f, 0}}, true},
        {"ortho straddling the right edge", true, {{10.2f, 0, 0}, {0.5f, 0.5f, 0}}, true},
        {"ortho just past the right edge", true, {{10.6f, 0, 0}, {0.5f, 0.5f, 0}}, false},
        {"ortho above", true, {{0, 6, 0}, {0.5f, 0.5f, 0}}, false},
        {"ortho behind", true, {{0, 0, -11}, {0.5f, 0.5f, 0.5f}}, false},
        {"ortho beyond far", true, {{0, 0, 995}, {1, 1, 1}}, false},
        {"perspective ahead", false, {{0, 0, 0}, {1, 1, 0}}, true},
        {"perspective wide at depth", false, {{20, 0, 30}, {1, 1, 0}}, true},
        {"perspective outside the cone", false, {{20, 0, 0}, {1, 1, 0}}, false},
        {"perspective behind", false, {{0, 0, -15}, {1, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        WorldScene w;
        w.camera->orthographic = c.orthographic;
        EXPECT_EQ(w.camera->Sees(c.box), c.seen) << c.what;
    }
}

TEST(WorldCamera, ACameraThatCannotSeeDrawsNothing) {
    struct Case {
        const char* what;
        void (*change)(WorldCamera&);
    } cases[] = {
        {"zero-width rect",
         [](WorldCamera& c) {
             c.rect = {0.2f, 0, 0, 1};
         }},
        {"zero-height pixel rect",
         [](WorldCamera& c) {
             c.SetPixelRect({0, 0, 100, 0});
         }},
        {"near equal to far", [](WorldCamera& c) { c.nearClipPlane = c.farClipPlane = 5; }},
        {"near beyond far", [](WorldCamera& c) { c.nearClipPlane = 50, c.farClipPlane = 1; }},
    };
    for (const Case& c : cases) {
        WorldScene w;
        // The sprite stands at the origin, in the middle of the view, so the list cannot be empty
        // for want of something to draw.
        w.MakeSprite("s", WorldScene::Square(), {});
        c.change(*w.camera);
        EXPECT_FALSE(w.camera->CanDraw()) << c.what;
        EXPECT_EQ(w.Draw().Vertices().size(), 0u) << c.what;
    }
}

TEST(WorldCamera, SeveralCamerasDrawByDepthIntoTheirPixelRects) {
    WorldScene w;
    w.camera->backgroundColor = {0, 0, 1, 1};
    w.camera->depth = 5;
    WorldCamera& inset = w.MakeCamera("Inset", {0, 0, -10});
    inset.depth = -1;
    inset.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    inset.backgroundColor = {1, 0, 0, 1};
    WorldCamera& overlay = w.MakeCamera("Overlay", {0, 0, -10});
    overlay.depth = 10;
    overlay.backgroundColor = {0, 1, 0, 0};  // transparent: clears nothing

    DrawList list;
    // Cameras are drawn by rising depth: inset at -1, main at 5, overlay at 10. The scene's own
    // Draw helper would not do here, as it draws just the one camera.
    WorldRenderPass::Main().Draw(list);
    // The inset (lowest depth) clears first, the main camera over it; the overlay adds nothing.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Vertices()[list.Indices()[0]].color, (Color32{255, 0, 0, 255}));
    ASSERT_NE(list.ClipOf(list.Commands()[0]), nullptr);
    // The rect is in fractions of the screen: half of 1000 x 500, starting halfway along both
    // axes, gives these pixels.
    EXPECT_EQ(*list.ClipOf(list.Commands()[0]), (RectInt{500, 250, 500, 250}));
    EXPECT_EQ(*list.ClipOf(list.Commands()[1]), (RectInt{0, 0, 1000, 500}));
    EXPECT_EQ(WorldCamera::Main(), &inset);
}

TEST(WorldCamera, MainIsTheMarkedCameraElseTheLowestScreenCamera) {
    WorldScene w;
    WorldCamera& low = w.MakeCamera("Low", {});
    low.depth = -3;
    EXPECT_EQ(WorldCamera::Main(), &low);
    // The mark outranks depth, so this camera wins although Low has the lower depth. Disabling it
    // takes it out of the choice even while it is still marked.
    w.camera->isMain = true;
    EXPECT_EQ(WorldCamera::Main(), w.camera);
    w.camera->SetEnabled(false);
    EXPECT_EQ(WorldCamera::Main(), &low);
}

TEST(WorldCamera, WorldSpaceCanvasFollowsTheCamera) {
    WorldScene w;
    UiSystem ui(w.eng());
    GameObject& canvasObject = GameObject::Create("Sign");
    RectTransform& rt = RectTransform::Of(canvasObject);
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.worldCamera = &w.camera->view();
    rt.SetSizeDelta({2, 1});
    rt.SetAnchoredPosition({4, 0});
    canvasObject.AddComponent<Image>().color = {1, 1, 0, 1};
    w.camera->clearFlags = CameraClear::Nothing;

    // Each call steps one frame, so it picks up camera moves made since the last one. The check
    // inside is an EXPECT because gtest's ASSERT macros need a function that returns void.
    auto imageLeft = [&] {
        w.eng().Step(1.0 / 60.0);
        const DrawList& list = ui.drawList();
        EXPECT_EQ(list.Vertices().size(), 4u);
        float x = 1e9f;
        for (const DrawVertex& v : list.Vertices())
            x = std::min(x, v.position.x);
        return x;
    };
    // The canvas is 2 units wide and centred on x = 4, so its left edge is at 3 and lands on pixel
    // 650. Moving the camera 2 units right leaves that edge 1 unit from the centre, at 550.
    EXPECT_NEAR(imageLeft(), 500 + 3 * 50, 1e-3f);
    w.camera->transform().SetPosition({2, 0, -10});
    EXPECT_NEAR(imageLeft(), 500 + 1 * 50, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WorldCamera, PerspectiveDrawsByDepthAndLeavesOutWhatCrossesTheNearPlane) {
    WorldScene w;
    w.camera->orthographic = false;
    w.camera->clearFlags = CameraClear::Nothing;
    SpriteRenderer& near = w.MakeSprite("Near", WorldScene::Square(), {0, 0, 0});
    SpriteRenderer& far = w.MakeSprite("Far", WorldScene::Square(), {0, 0, 10});
    const DrawList& list = w.Draw();
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The far one draws first; at twice the depth it is half the size.
    const float farWidth = list.Vertices()[2].position.x - list.Vertices()[0].position.x;
    // The near sprite is drawn second, so it owns vertices 4 to 7. Vertices 4 and 6 lie on
    // opposite sides, and their distance is the width: about 43.3 pixels, against 21.65 for the
    // far sprite.
    const float nearWidth = list.Vertices()[6].position.x - list.Vertices()[4].position.x;
    EXPECT_NEAR(nearWidth, 2 * farWidth, 1e-3f);
    // 1 unit at depth 10 with a 60 degree view 500 pixels high.
    EXPECT_NEAR(nearWidth, 250.0f / (10 * std::tan(30 * kDeg2Rad)), 1e-2f);
    (void)far;
    near.transform().SetPosition({0, 0, -9.9f});  // straddles the near plane at 0.3
    // The near sprite is now at depth 0.1, so it is dropped whole and the far sprite's four
    // vertices remain.
    EXPECT_EQ(w.Draw().Vertices().size(), 4u);
}

TEST(WorldCamera, ScreenPointsOfTheWorldMatchWhereItIsDrawn) {
    // Labels over characters live on screen-space canvases placed at world-to-screen points.
    for (const bool ortho : {true, false}) {
        WorldScene w;
        w.camera->orthographic = ortho;
        w.camera->clearFlags = CameraClear::Nothing;
        w.camera->transform().SetPosition({1.5f, 0.5f, -8});
        // The pivot is at the bottom centre, so the sprite rises one unit from its position and
        // its top-left corner is at (2.5, 0, 0). In the orthographic pass that is pixel (550,
        // 225), since the camera stands at (1.5, 0.5).
        SpriteRenderer& walker = w.MakeSprite("Walker", WorldScene::Square({0.5f, 0}), {3, -1, 0});
        const DrawList& list = w.Draw();
        ASSERT_EQ(list.Vertices().size(), 4u);
        // Vertex 1 is the top-left corner: (x - 0.5, y + 1).
        const Vec3 head =
            w.camera->WorldToScreenPoint(walker.transform().position() + Vec3{-0.5f, 1, 0});
        EXPECT_NEAR(list.Vertices()[1].position.x, head.x, 1e-3f);
        EXPECT_NEAR(list.Vertices()[1].position.y, head.y, 1e-3f);
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks that a camera can draw into an off-screen picture whose pixels can then be read back,
 * sampled inside a notice, or shown on a sprite. Each test builds a world scene and adds a second
 * camera with an 8 x 8 target. It then calls Render() on that camera directly or lets the main
 * pass reach it. hasContents() tells the tests whether a picture has arrived, so it must stay
 * false where rendering is skipped or refused.
 */
#include "engine/world/RenderTexture.h"

#include <gtest/gtest.h>

#include "WorldTestScene.h"

namespace engine {
namespace {

using worldtest::WorldScene;

// A camera of size 2 over an 8 x 8 target: one world unit is two pixels.
struct Capture {
    explicit Capture(WorldScene& w) {
        target = std::make_shared<RenderTexture>(8, 8, FilterMode::Point);
        camera = &w.MakeCamera("Capture", {0, 0, -10});
        camera->orthographicSize = 2;
        camera->targetTexture = target;
        camera->backgroundColor = Color::Clear();
    }
    // Held here as well as by the camera, so a test can clear the camera's targetTexture and still
    // look at the picture.
    RenderTexturePtr target;
    WorldCamera* camera = nullptr;
};

TEST(RenderTexture, ACameraDrawsIntoItAndThePixelsReadBack) {
    WorldScene w;
    Capture capture(w);
    // A red unit square with its bottom-left corner at the origin: pixels 4..5 in x and y.
    w.MakeSprite("Red", WorldScene::Square({0, 0}), {}, {1, 0, 0, 1});
    // Half-transparent green over its left half.
    auto half = Sprite::Create(WorldScene::Solid(50, 100, {0, 255, 0, 128}), {0, 0, 50, 100},
                               {0, 0}, 100.0f);
    // At z -1 it is nearer to the camera at z -10 than the red square, so it is drawn later and
    // blends over it. Its 50 pixels at 100 per unit make half a unit, which is pixel column 4
    // alone.
    w.MakeSprite("Glass", half, {0, 0, -1});

    ASSERT_TRUE(capture.camera->Render());
    PixelImage image;
    ASSERT_TRUE(capture.target->ReadPixels(image));
    ASSERT_EQ(image.Width(), 8);
    struct Case {
        int x, y;
        Color32 want;
    } cases[] = {
        {5, 5, {255, 0, 0, 255}},    // red alone
        {4, 4, {127, 128, 0, 255}},  // green at half alpha over red
        {3, 4, {0, 0, 0, 0}},        // cleared, transparent
        {7, 7, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color32 got = image.At(c.x, c.y);
        // Alpha 128 of 255 leaves red at 255 * 127 / 255 = 127 and brings green to 128; the
        // tolerance of 1 allows for rounding in the blend.
        EXPECT_NEAR(got.r, c.want.r, 1) << c.x << "," << c.y;
        EXPECT_NEAR(got.g, c.want.g, 1) << c.x << "," << c.y;
        EXPECT_EQ(got.b, c.want.b) << c.x << "," << c.y;
        EXPECT_EQ(got.a, c.want.a) << c.x << "," << c.y;
    }
    EXPECT_TRUE(capture.target->hasContents());
}

TEST(RenderTexture, TheEndOfRenderNoticeNamesEachCameraAfterItsPictureIsThere) {
    WorldScene w;
    Capture capture(w);
    w.MakeSprite("Red", WorldScene::Square({0, 0}), {}, {1, 0, 0, 1});
    std::vector<WorldCamera*> noticed;
    Color32 seenAtNotice{};
    const EventToken token = WorldCamera::EndCameraRendering().Subscribe([&](WorldCamera& c) {
        noticed.push_back(&c);
        if (&c == capture.camera)
            seenAtNotice = capture.target->pixels().At(5, 5);
    });
    DrawList list;
    WorldRenderPass::Main().Draw(list);
    // The event is static and the handler refers to this test's locals, so it must be removed
    // before they go out of scope.
    WorldCamera::EndCameraRendering().Unsubscribe(token);
    // Target cameras first, then the screen.
    EXPECT_EQ(noticed, (std::vector<WorldCamera*>{capture.camera, w.camera}));
    EXPECT_EQ(seenAtNotice, (Color32{255, 0, 0, 255}));
}

TEST(RenderTexture, ADisabledCameraRendersOnlyWhenAsked) {
    WorldScene w;
    Capture capture(w);
    w.MakeSprite("Red", WorldScene::Square({0, 0}), {}, {1, 0, 0, 1});
    capture.camera->SetEnabled(false);
    DrawList list;
    WorldRenderPass::Main().Draw(list);
    EXPECT_FALSE(capture.target->hasContents());
    EXPECT_TRUE(capture.camera->Render());
    EXPECT_EQ(capture.target->pixels().At(5, 5), (Color32{255, 0, 0, 255}));
}

TEST(RenderTexture, CamerasThatCannotRenderLeaveTheTargetAlone) {
    WorldScene w;
    Capture capture(w);
    capture.camera->nearClipPlane = capture.camera->farClipPlane;
    EXPECT_FALSE(capture.camera->Render());
    capture.camera->targetTexture = nullptr;
    // The near plane works again, so the missing target is the one reason left for the refusal.
    capture.camera->nearClipPlane = 0.3f;
    EXPECT_FALSE(capture.camera->Render());
    EXPECT_FALSE(capture.target->hasContents());
}

TEST(RenderTexture, ShowsOnASpriteThroughThePropertyBlock) {
    WorldScene w;
    Capture capture(w);
    // Without a background quad, the single command counted below is the sprite's.
    w.camera->clearFlags = CameraClear::Nothing;
    SpriteRenderer& quad = w.MakeSprite("Quad", WorldScene::Square(), {30, 0, 0});
    MaterialPropertyBlock block;
    block.SetMainTexture(capture.target->texture());
    quad.SetPropertyBlock(block);
    quad.transform().SetPosition({0, 0, 0});
    const DrawList& list = w.Draw();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, capture.target->texture()->Id());
}

}  // namespace
}  // namespace engine

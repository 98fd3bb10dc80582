// The demo street drawn headless and written to PNG: sprites from the demo sheet, the cable
// line and the sun mesh under the camera, checked at pixels a player would notice.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderTexture.h"
#include "tests/support/ProcessTempDir.h"
#include "tests/support/WorldDemo.h"

namespace engine {
namespace world_demo_screenshot {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// The row counts from the top, the way the picture is stored, with four bytes a pixel. Alpha is
// left out.
Rgb PixelAt(const RgbaImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

// World point of the demo (100 pixels a unit, centre 400, 225) to a pixel from the top.
struct Px {
    int x, y;
};
Px At(float wx, float wy) {
    return {static_cast<int>(400 + wx * 100), static_cast<int>(225 - wy * 100)};
}

void ExpectNear(Rgb got, Rgb want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Runs the whole path from scene to file: build the demo, step until the walker animates, write a
// PNG, read it back and compare single pixels with the colours of the street's parts.
TEST(WorldDemoScreenshot, TheStreetIsDrawnUnderItsCamera) {
    SdlHeadlessBackend backend(800, 450);
    Engine engine;
    UiSystem ui(engine);
    // The scene builder assigns this through a reference, so it is declared before the scene is
    // registered and stays empty until the scene is built.
    kv_test::WorldDemo demo;
    engine.scenes().RegisterScene("World Demo", [&demo](Scene&) {
        demo = kv_test::BuildWorldDemo(SpriteSheet::Load(kv_test::kWorldDemoSheet));
    });
    ASSERT_TRUE(engine.scenes().LoadScene("World Demo"));
    engine.Step(1.0 / 60);
    ASSERT_NE(demo.walker, nullptr) << "the demo sheet must load from the assets";
    ASSERT_NE(demo.walker->sprite(), nullptr);
    // The walker's animator steps through the walk frames while he moves.
    std::string firstFrame = demo.walker->sprite()->Name();
    bool stepped = false;
    // Allows up to 30 frames, half a second. The name must differ from the first and also begin
    // with walker/walk_ (rfind at position 0 is a prefix test), so a change to some other pose
    // does not count.
    for (int i = 0; i < 30 && !stepped; ++i) {
        engine.Step(1.0 / 60);
        stepped = demo.walker->sprite()->Name() != firstFrame &&
                  demo.walker->sprite()->Name().rfind("walker/walk_", 0) == 0;
    }
    EXPECT_TRUE(stepped) << "still " << demo.walker->sprite()->Name();
    backend.SetFrameSource([&]() -> const DrawList& {
        ui.Render();
        return ui.drawList();
    });

    const fs::path dir = kv_test::ProcessTempDir("kv-world");
    const std::string file = (dir / "world-demo.png").string();
    std::string error;
    ASSERT_TRUE(backend.Screenshot(file, error)) << error;
    RgbaImage png;
    ASSERT_TRUE(SdlImageFile::Load(file, png, error)) << error;
    // At assumes 100 pixels a unit on an 800 wide picture; at another width every sample point
    // below would miss its target.
    ASSERT_EQ(png.width, 800);

    struct Case {
        const char* what;
        Px at;
        Rgb want;
        int tolerance;
    } cases[] = {
        {"sky (the camera's background)", {780, 10}, {143, 204, 237}, 2},
        {"road asphalt", At(-1.6f, -2.0f), {74, 79, 87}, 3},
        {"pavement", At(0.6f, -1.45f), {185, 178, 166}, 3},
        {"house wall", At(-3.2f, -0.9f), {242, 196, 109}, 3},
        {"house door", At(-2.3f, -1.0f), {122, 74, 43}, 3},
        {"lamp post", At(0.0f, -0.3f), {59, 72, 86}, 3},
        {"sun centre (the mesh)", At(-3.0f, 1.55f), {255, 240, 150}, 12},
        {"walker's shirt",
         At(demo.walker->transform().position().x - 0.07f, -0.95f),
         {232, 150, 63},
         6},
    };
    for (const Case& c : cases)
        ExpectNear(PixelAt(png, c.at.x, c.at.y), c.want, c.tolerance, c.what);

    // The cable: dark pixels in the sky between the two lamps, at its sagging middle.
    int dark = 0;
    // Close to pixel 584, 129. The scan covers 13 rows around it, which leaves room for the line
    // to sit a few pixels off.
    const Px mid = At(1.84f, 1.14f - 0.18f);
    for (int y = mid.y - 6; y <= mid.y + 6; ++y) {
        const Rgb p = PixelAt(png, mid.x, y);
        // A pixel is dark only if all three channels are under 90. The sky, 143, 204, 237, fails
        // on each of them, so just the cable is counted.
        dark += (p.r < 90 && p.g < 90 && p.b < 90) ? 1 : 0;
    }
    EXPECT_GE(dark, 2) << "the cable line must cross the sky";
    EXPECT_LE(dark, 6) << "the cable is thin";
}

}  // namespace world_demo_screenshot
}  // namespace engine

namespace engine {
namespace {

// The same street seen by a second camera that draws into a texture. The expected door and wall
// colours are those of the screenshot test, so both ways of drawing must agree.
TEST(WorldDemoScreenshot, ACaptureCameraSeesTheSheetsPictures) {
    SdlHeadlessBackend backend(800, 450);
    Engine engine;
    UiSystem ui(engine);
    kv_test::WorldDemo demo;
    engine.scenes().RegisterScene("World Demo", [&demo](Scene&) {
        demo = kv_test::BuildWorldDemo(SpriteSheet::Load(kv_test::kWorldDemoSheet));
    });
    ASSERT_TRUE(engine.scenes().LoadScene("World Demo"));
    engine.Step(1.0 / 60);
    // A disabled camera over the left house's door, rendered on request.
    GameObject& go = GameObject::Create("Capture");
    go.transform().SetPosition({-2.3f, -0.75f, -10});
    WorldCamera& capture = go.AddComponent<WorldCamera>();
    capture.orthographicSize = 0.5f;
    capture.targetTexture = std::make_shared<RenderTexture>(64, 64);
    // Switched off so that the camera takes no part in the normal frames; the explicit Render call
    // is what fills the texture.
    capture.SetEnabled(false);
    ASSERT_TRUE(capture.Render());
    PixelImage picture;
    ASSERT_TRUE(capture.targetTexture->ReadPixels(picture));
    const Color32 door = picture.At(32, 32);
    EXPECT_NEAR(door.r, 122, 3);
    EXPECT_NEAR(door.g, 74, 3);
    EXPECT_NEAR(door.b, 43, 3);
    // Both samples use the middle row, so only the column decides: 32 is the centre, on the door,
    // and 2 is near the left edge, on the wall beside it.
    const Color32 wall = picture.At(2, 32);
    EXPECT_NEAR(wall.r, 242, 3);
    EXPECT_NEAR(wall.g, 196, 3);
}

}  // namespace
}  // namespace engine

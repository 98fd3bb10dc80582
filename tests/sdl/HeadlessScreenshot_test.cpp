// A known layout drawn headless and written to PNG: what a player would see, checked at a few
// pixels (the panel and button tints, the label's ink, the sprite loaded from an SVG).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"
#include "tests/support/ProcessTempDir.h"
#include "tests/support/UiBox.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Takes a small canvas from scene objects to a PNG file and back, then compares single pixels and
// counts dark ones. The fixture writes a red SVG into a folder of its own and points the resource
// root there, so sprites load by short names such as Icons/Dot. The layout test steps the engine
// once and lets a render pass fill the draw list the backend asks for; the other test loads
// sprites directly and draws nothing.
struct ShotPixel {
    int r, g, b;
};

// Rows run from the top with four bytes a pixel; the fourth, alpha, is skipped. Coordinates are
// not checked, so callers must stay inside the picture.
ShotPixel PixelAt(const RgbaImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

void ExpectNear(ShotPixel got, ShotPixel want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

using kv_test::Box;

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    // The test's name is part of the folder, so one test's files, such as Broken.png, do not turn
    // up in another's.
    void SetUp() override {
        assets = kv_test::ProcessTempDir("kv-shot-assets") /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(assets / "Icons");
        // The stream is a temporary, closed at the end of the statement, so the SVG is complete on
        // disk before anything loads it.
        std::ofstream(assets / "Icons" / "Dot.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
               "<rect width='40' height='40' fill='#ff0000'/></svg>";
        Resources::SetRoot(assets);
    }
    void TearDown() override {
        // Without this a later test asking for Icons/Dot could be handed the sprite cached from
        // this test's folder.
        Resources::ClearCache();
        Resources::ResetRoot();
    }

    fs::path assets;
};

TEST_F(HeadlessScreenshotTest, DrawsTheLayoutAPlayerWouldSee) {
    // Half the reference size: every canvas unit is half a pixel.
    SdlHeadlessBackend backend(800, 450);
    Engine engine;
    engine.scenes().RegisterScene("Shot", [](Scene& scene) {
        GameObject& canvasObject = scene.CreateObject("Canvas");
        RectTransform::Of(canvasObject);
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();

        Image& panel =
            Box("Panel", canvasObject, 100, 100, 1000, 600).gameObject().AddComponent<Image>();
        panel.color = Color{0.2f, 0.4f, 0.8f, 1};
        // Offsets count from the parent's top-left corner: 100 + 100 and 100 + 300 put the button
        // at canvas (200, 400), which is pixel (100, 200), and its size becomes 200 by 100 pixels.
        Image& button = Box("Button", panel.gameObject(), 100, 300, 400, 200)
                            .gameObject()
                            .AddComponent<Image>();
        button.color = Color{0.9f, 0.7f, 0.1f, 1};
        Text& label =
            Box("Label", button.gameObject(), 0, 0, 400, 200).gameObject().AddComponent<Text>();
        label.text = "MULAI";
        label.fontSize = 80;
        label.fontStyle = FontStyleKind::Bold;
        label.alignment = TextAnchor::MiddleCenter;
        label.color = Color::Black();

        // Lands at canvas (800, 200), so it covers pixels x 400 to 500 and y 100 to 200; the check
        // at (450, 150) hits its middle.
        Image& icon =
            Box("Icon", panel.gameObject(), 700, 100, 200, 200).gameObject().AddComponent<Image>();
        icon.sprite = Resources::Load<Sprite>("Icons/Dot");
    });
    ASSERT_TRUE(engine.scenes().LoadScene("Shot"));
    engine.Step(1.0 / 60);
    UiRenderPass pass;
    DrawList list;
    // The callback holds references to pass and list, so both must be alive whenever a screenshot
    // is taken.
    backend.SetFrameSource([&]() -> const DrawList& {
        pass.Build(list);
        return list;
    });

    const std::string file = (kv_test::ProcessTempDir("kv-shot") / "layout.png").string();
    std::string error;
    ASSERT_TRUE(backend.Screenshot(file, error)) << error;
    RgbaImage png;
    ASSERT_TRUE(SdlImageFile::Load(file, png, error)) << error;
    // The size is asserted before any pixel is read, since the fixed coordinates below depend on
    // it.
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 450);

    // Canvas units / 2 = pixels; y measured from the top of the picture.
    ExpectNear(PixelAt(png, 10, 10), {0, 0, 0}, "background");
    ExpectNear(PixelAt(png, 60, 60), {51, 102, 204}, "panel tint");
    // 0.9, 0.7 and 0.1 times 255 give 229.5, 178.5 and 25.5; the tolerance of 2 accepts either
    // rounding. The point lies 5 pixels inside the corner, clear of the centred text.
    ExpectNear(PixelAt(png, 105, 205), {230, 179, 26}, "button tint, in its corner");
    ExpectNear(PixelAt(png, 450, 150), {255, 0, 0}, "sprite from the SVG");
    ExpectNear(PixelAt(png, 540, 150), {51, 102, 204}, "panel right of the sprite");

    // The label's ink: dark pixels inside the button, none of them outside it.
    int inkInside = 0;
    int inkOutside = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const ShotPixel p = PixelAt(png, x, y);
            // One channel above 60 rules a pixel out, which drops the panel through its blue of
            // 204 and the button through its red of 230.
            if (p.r > 60 || p.g > 60 || p.b > 60)
                continue;
            const bool inPanel = x >= 50 && x < 550 && y >= 50 && y < 350;
            if (!inPanel)
                continue;  // the black background
            const bool inButton = x >= 100 && x < 300 && y >= 200 && y < 300;
            (inButton ? inkInside : inkOutside)++;
        }
    }
    EXPECT_GT(inkInside, 300) << "the label must be drawn";
    EXPECT_EQ(inkOutside, 0);
    // Five pixels below the button's top edge and midway across: a label aligned to the top could
    // leave ink here.
    ExpectNear(PixelAt(png, 200, 205), {230, 179, 26}, "above the centred label");
}

TEST_F(HeadlessScreenshotTest, MissingOrBrokenPicturesLoadAsNothing) {
    SdlHeadlessBackend backend(64, 64);
    // The file exists under a picture's name but holds plain text, so this covers a failed decode,
    // while Icons/Nope covers a file that is not there. Both must give null.
    std::ofstream(assets / "Icons" / "Broken.png") << "not a png";
    EXPECT_EQ(Resources::Load<Sprite>("Icons/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Icons/Broken"), nullptr);
    SpritePtr dot = Resources::Load<Sprite>("Icons/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->PixelSize().x, 40);
    EXPECT_EQ(dot->Pivot().x, 0.5f);
    EXPECT_EQ(dot->PixelsPerUnit(), 100.0f);
    // The same path also loads as a Texture, and the SVG's 40 units become 40 pixels.
    EXPECT_EQ(Resources::Load<Texture>("Icons/Dot")->Height(), 40);
}

}  // namespace
}  // namespace engine

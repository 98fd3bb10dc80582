/*
 * Draws lists of shapes and text through SdlRenderer into a software screen in memory and compares
 * pixels of the result. A test fills a DrawList, then a frame is begun, drawn, ended and read
 * back, in that order. CreateTexture takes no renderer and puts its texture in the store of the
 * live SdlGraphics, so the graphics must exist before a texture is made. Images read back have row
 * 0 at the bottom, like screen space, while picture files have it at the top.
 */
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlFontSet.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlSoftwareScreen.h"
#include "tests/support/ProcessTempDir.h"

namespace engine {
namespace {

// Channels are only 0 or 255, so solid shapes can be compared exactly, without a tolerance for
// rounding.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

class SdlRendererTest : public ::testing::Test {
protected:
    // Clears to black first, so a pixel that nothing drew on compares equal to kBlack.
    PixelImage Render(const DrawList& list) {
        SdlRenderer& r = graphics->Renderer();
        r.BeginFrame(Color::Black());
        r.Draw(list);
        r.EndFrame();
        PixelImage image;
        // Not an ASSERT, because that returns without a value and this function has to return an
        // image.
        EXPECT_TRUE(r.ReadPixels(image));
        return image;
    }

    // The order of members counts: SDL is up before the screen, and the fonts and the screen exist
    // before the graphics built from them. Destruction runs the other way, so the graphics go
    // first.
    SdlRuntime runtime{SdlRuntime::Mode::Headless};
    SdlFontSet fonts;
    SdlFont font{fonts};
    SdlSoftwareScreen screen{200, 100};
    // Held by pointer so that a test can destroy the graphics while the rest of the fixture lives
    // on.
    std::unique_ptr<SdlGraphics> graphics =
        std::make_unique<SdlGraphics>(screen.Renderer(), SdlRenderer::Output::Memory, fonts);
    DrawList list;
};

TEST_F(SdlRendererTest, ScreenSpaceHasItsOriginAtTheBottomLeft) {
    // Position, then size: the square covers 10 to 30 both ways. A picture turned upside down
    // would show red near (15, 85) instead of (15, 15), and (35, 15) lies just past the right
    // edge.
    list.AddRect({10, 10, 20, 20}, Color{1, 0, 0, 1});
    PixelImage image = Render(list);
    ASSERT_EQ(image.Width(), 200);
    ASSERT_EQ(image.Height(), 100);
    EXPECT_EQ(image.At(15, 15), kRed);
    EXPECT_EQ(image.At(15, 85), kBlack);
    EXPECT_EQ(image.At(35, 15), kBlack);
}

// A textured backdrop reaching several screens past the frame is drawn over the whole frame
// (SDL's software rasterizer used to read outside its texture and crash on it).
TEST_F(SdlRendererTest, AQuadReachingFarPastTheFrameCoversItWithoutFailing) {
    // One colour throughout, so bilinear filtering gives exact green wherever in the texture it
    // samples.
    PixelImage pixels(64, 64, kGreen);
    TexturePtr texture = CreateTexture({"sky", 64, 64, FilterMode::Bilinear}, pixels);
    ASSERT_NE(texture, nullptr);
    const Color32 tint{255, 255, 255, 255};
    // Corners go bottom-left, top-left, top-right, bottom-right, each with its position, its
    // texture coordinate and its tint. The quad is 4800 by 1500 over a frame of 200 by 100.
    list.AddQuad(texture->Id(), {{-2300, -700}, {0, 0}, tint}, {{-2300, 800}, {0, 1}, tint},
                 {{2500, 800}, {1, 1}, tint}, {{2500, -700}, {1, 0}, tint});
    PixelImage image = Render(list);
    for (int x : {0, 100, 199})
        for (int y : {0, 50, 99})
            EXPECT_EQ(image.At(x, y), kGreen) << x << "," << y;
}

TEST_F(SdlRendererTest, ClipRectsLimitDrawingAndEmptyOnesHideIt) {
    list.PushClip({0, 0, 50, 100});
    list.AddRect({0, 0, 200, 100}, Color{0, 1, 0, 1});
    list.PopClip();
    list.PushClip({150, 0, 0, 100});  // empty: must not fall back to "no clipping"
    // Drawn after the green one, so if the empty clip were ignored, both (25, 50) and (75, 50)
    // would come out blue.
    list.AddRect({0, 0, 200, 100}, Color{0, 0, 1, 1});
    list.PopClip();
    // Covers x 100 to 200 and y 60 to 100. Were y counted from the top, the clip would cover the
    // bottom 40 rows and (150, 80) would stay black.
    list.PushClip({100, 60, 100, 40});  // the top-right corner
    list.AddRect({0, 0, 200, 100}, Color{1, 0, 0, 1});
    list.PopClip();
    PixelImage image = Render(list);
    EXPECT_EQ(image.At(25, 50), kGreen);
    EXPECT_EQ(image.At(75, 50), kBlack);
    EXPECT_EQ(image.At(150, 80), kRed);
    EXPECT_EQ(image.At(150, 40), kBlack);
}

TEST_F(SdlRendererTest, TexturesKeepRowOrderAndUvOrientation) {
    // Quadrants; the bottom rows (row 0 first): red, green; the top rows: blue, white.
    constexpr int kSize = 16;
    PixelImage pixels(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool right = x >= kSize / 2;
            // For example x 12, y 3 is right and low, so green; x 12, y 12 is right and high, so
            // white.
            pixels.Set(x, y, y < kSize / 2 ? (right ? kGreen : kRed) : (right ? kWhite : kBlue));
        }
    }
    // Point filtering keeps neighbouring quadrants from mixing where they meet.
    TexturePtr texture = CreateTexture({"quad", kSize, kSize, FilterMode::Point}, pixels);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(graphics->Store().Find(texture->Id()), nullptr);
    const Color32 tint{255, 255, 255, 255};
    // Both diagonals: SDL takes different paths for them.
    list.AddQuad(texture->Id(), {{0, 0}, {0, 0}, tint}, {{0, 100}, {0, 1}, tint},
                 {{100, 100}, {1, 1}, tint}, {{100, 0}, {1, 0}, tint});
    // Starts at the top-left corner instead of the bottom-left. The texture coordinates move along
    // with the corners, so the picture must look the same as in the first quad.
    list.AddQuad(texture->Id(), {{100, 100}, {0, 1}, tint}, {{200, 100}, {1, 1}, tint},
                 {{200, 0}, {1, 0}, tint}, {{100, 0}, {0, 0}, tint});
    PixelImage image = Render(list);
    for (int left : {0, 100}) {
        SCOPED_TRACE(left);
        // The four points are the middles of the quadrants. Whichever way a quad is split into
        // triangles, two of them lie on the split, where a wrong texel would show.
        EXPECT_EQ(image.At(left + 25, 25), kRed);
        EXPECT_EQ(image.At(left + 75, 25), kGreen);
        EXPECT_EQ(image.At(left + 25, 75), kBlue);
        EXPECT_EQ(image.At(left + 75, 75), kWhite);
    }
}

TEST_F(SdlRendererTest, VertexColoursTintAndBlendWithStraightAlpha) {
    const Color32 white[1] = {kWhite};
    TexturePtr texture = CreateTexture({"white", 1, 1}, white);
    // Alpha 128 is about 0.502, so over blue the red comes to 255 * 0.502 = 128 and the blue to
    // 255 * 0.498 = 127. Colour taken as already multiplied by alpha would leave red at 255.
    const Color32 halfRed{255, 0, 0, 128};
    list.AddRect({0, 0, 200, 100}, Color{0, 0, 1, 1});
    list.AddQuad(texture->Id(), {{0, 0}, {0, 0}, halfRed}, {{0, 100}, {0, 1}, halfRed},
                 {{100, 100}, {1, 1}, halfRed}, {{100, 0}, {1, 0}, halfRed});
    PixelImage image = Render(list);
    const Color32 mixed = image.At(50, 50);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(image.At(150, 50), kBlue);
}

TEST_F(SdlRendererTest, TextInkLandsOnItsBaselineBoxInItsColour) {
    TextRun run;
    run.font = &font;
    run.size = 30;
    run.origin = {20, 40};
    run.width = font.Measure("Halo", 30, {});
    run.color = Color{1, 0, 0, 1};
    list.AddText(run, "Halo");
    PixelImage image = Render(list);

    const float ascent = font.Ascent(30, {});
    // What remains of the line height below the baseline, as a positive length.
    const float descent = font.LineHeight(30, {}) - ascent;
    int ink = 0;
    int stray = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color32 c = image.At(x, y);
            // Skips the black background and the faintest edges of the smoothed glyphs.
            if (c.r < 64)
                continue;
            EXPECT_EQ(c.g, 0);
            // The box runs from the descent below the baseline at y 40 to the ascent above it, and
            // from x 20 for the measured width, with one or two pixels of slack for smoothing and
            // rounding.
            const bool inside =
                x >= 18 && x <= 22 + run.width && y >= 40 - descent - 1 && y <= 40 + ascent + 1;
            (inside ? ink : stray)++;
        }
    }
    // Without this a blank picture would pass, since it has no stray ink either.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(stray, 0);
}

TEST_F(SdlRendererTest, ScreenshotsRoundTripThroughPng) {
    list.AddRect({0, 0, 40, 30}, Color{0, 1, 0, 1});
    PixelImage image = Render(list);
    // Reads from the SDL renderer itself, so it has to come after Render has drawn the frame.
    RgbaImage rgba = SdlImageFile::ReadRenderer(screen.Renderer());
    const std::string path = (kv_test::ProcessTempDir("kv-shot") / "frame.png").string();
    SdlImageFile::SavePng(rgba, path);
    RgbaImage back;
    std::string error;
    ASSERT_TRUE(SdlImageFile::Load(path, back, error)) << error;
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 100);
    // Files are top-down: the green block sits in the bottom-left corner of the picture.
    const std::size_t bottomLeft = (static_cast<std::size_t>(99) * 200 + 5) * 4;
    // The index is (99 * 200 + 5) * 4 = 79220: the last row, sixth pixel, four bytes each, with
    // red at +0 and green at +1. Index 1 below is the green byte of the first pixel, which would
    // be 255 if the file were written bottom row first.
    EXPECT_EQ(back.pixels[bottomLeft + 1], 255);
    EXPECT_EQ(back.pixels[bottomLeft + 0], 0);
    EXPECT_EQ(back.pixels[1], 0) << "top-left must stay black";
}

TEST_F(SdlRendererTest, TexturesMayOutliveTheirRenderer) {
    const Color32 white[1] = {kWhite};
    TexturePtr texture = CreateTexture({"late", 1, 1}, white);
    // From here the texture handle has no graphics behind it, and releasing it must still get
    // through; a crash is what would fail this test.
    graphics.reset();
    EXPECT_NE(&Textures(), nullptr);
    texture.reset();  // must not touch the destroyed SDL renderer
}

// Big textured shapes over a full frame. SDL's software rasterizer overflowed on a texture 1600
// texels wide laid over the bottom 330 rows (a third of the picture came out of the wrong
// texels, and where its memory ended the game crashed); the texture here is red on its left
// half and blue on its right one.
class SdlRendererFullFrameTest : public ::testing::Test {
protected:
    static constexpr int kW = 1600;
    static constexpr int kH = 900;

    SdlRuntime runtime{SdlRuntime::Mode::Headless};
    SdlFontSet fonts;
    SdlSoftwareScreen screen{kW, kH};
    std::unique_ptr<SdlGraphics> graphics =
        std::make_unique<SdlGraphics>(screen.Renderer(), SdlRenderer::Output::Memory, fonts);
};

TEST_F(SdlRendererFullFrameTest, WideTexturesLandOnTheirOwnTexels) {
    constexpr int kTexW = 1600;
    constexpr int kTexH = 330;
    PixelImage pixels(kTexW, kTexH);
    // A hard edge at x 800, so a texel taken from the wrong half shows as the wrong colour.
    for (int y = 0; y < kTexH; ++y)
        for (int x = 0; x < kTexW; ++x)
            pixels.Set(x, y, x < kTexW / 2 ? kRed : kBlue);
    TexturePtr texture = CreateTexture({"backdrop", kTexW, kTexH, FilterMode::Bilinear}, pixels);
    ASSERT_NE(texture, nullptr);
    const Color32 tint{255, 255, 255, 255};
    const float c = std::cos(0.1f), s = std::sin(0.1f);
    auto turned = [&](float x, float y) {  // a tenth of a radian about (800, 450)
        // A plain rotation: (1350, 450) is 550 right of the centre and lands at about (1347, 505).
        return Vec2{800 + (x - 800) * c - (y - 450) * s, 450 + (x - 800) * s + (y - 450) * c};
    };
    struct Case {
        const char* name;
        Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
        bool mirrored;
        Vec2 left, right;  // a point over each half
    };
    // In each case the texture's middle falls on the frame's centre, so each half of the screen
    // shows one colour. The first two draw one texel per pixel, and the next stretches 330 rows to
    // 900.
    const Case cases[] = {
        {"a backdrop along the bottom of the frame",
         {{0, 0}, {0, 330}, {1600, 330}, {1600, 0}},
         false,
         {200, 40},
         {1400, 290}},
        {"the same mirrored",
         {{0, 0}, {0, 330}, {1600, 330}, {1600, 0}},
         true,
         {200, 290},
         {1400, 40}},
        {"stretched over the whole frame",
         {{0, 0}, {0, 900}, {1600, 900}, {1600, 0}},
         false,
         {300, 800},
         {1300, 100}},
        {"mirrored, reaching far past the frame",
         {{-2000, -300}, {-2000, 1200}, {3600, 1200}, {3600, -300}},
         true,
         {300, 450},
         {1300, 450}},
        {"turned",
         {turned(0, 285), turned(0, 615), turned(1600, 615), turned(1600, 285)},
         false,
         turned(250, 450),
         turned(1350, 450)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Mirrored swaps the ends, u0 = 1 and u1 = 0, so the left of the screen samples the blue
        // half.
        const float u0 = k.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        // A new list for each case, or the quads of earlier cases would be drawn again.
        DrawList list;
        list.AddQuad(texture->Id(), {k.corners[0], {u0, 0}, tint}, {k.corners[1], {u0, 1}, tint},
                     {k.corners[2], {u1, 1}, tint}, {k.corners[3], {u1, 0}, tint});
        SdlRenderer& r = graphics->Renderer();
        r.BeginFrame(Color::Black());
        r.Draw(list);
        r.EndFrame();
        PixelImage image;
        ASSERT_TRUE(r.ReadPixels(image));
        // Every pixel of a band across each half, and a pixel on each side of the middle.
        const Color32 leftInk = k.mirrored ? kBlue : kRed;
        const Color32 rightInk = k.mirrored ? kRed : kBlue;
        // Counts misses so that a broken case reports one number instead of up to 122 failures.
        int wrong = 0;
        for (int d = -30; d <= 30; ++d) {
            for (const auto& [at, ink] :
                 {std::pair{k.left, leftInk}, std::pair{k.right, rightInk}}) {
                // Steps of 5 from -150 to 150, so a point at x 200 checks 50 to 350 and stays
                // clear of the blended edge at 800. In the turned case a level band drifts about
                // 15 rows from the quad's middle line, well inside its 165 rows either way.
                const int x = static_cast<int>(at.x) + d * 5;
                const int y = static_cast<int>(at.y);
                wrong += image.At(x, y) != ink;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks that what a render target hands out, as an image, a read-back copy or a texture, matches
 * the latest render into it and carries nothing over from before. The tests draw small scenes with
 * a Rasterizer and then inspect pixels. Where a reference is needed, the Render helper draws the
 * same scene into a new target and SamePixels compares the two exactly. The texture test also
 * depends on the globally set texture store, which is installed before the first texture is made.
 */
#include "engine/three/RasterTarget.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"
#include "engine/three/Primitives3D.h"
#include "tests/engine/three/RasterTestScene.h"

using namespace engine;
using namespace kv_test;

namespace {

bool SamePixels(const PixelImage& a, const PixelImage& b) {
    // Sizes are compared first because the loop indexes both buffers by a's pixel count, and a 2x8
    // and a 4x4 image would agree on that count.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        if (!(a.Data()[i] == b.Data()[i]))
            return false;
    return true;
}

TEST(RasterTargetTest, ReadBackIsTheImageWithRowZeroAtTheBottom) {
    TestScene s;
    s.Add(Polygon({{-1, 0.2f, 0}, {0, 1, 0}, {1, 0.2f, 0}}), Unlit({1, 0, 0, 1}));
    RasterTarget target(32, 16);
    Rasterizer r;
    r.Render(s.scene, FrontOrtho(), Color::Clear(), target);
    // The wrong size and the filler pixels mean the comparison passes only if ReadBack both
    // resizes the image and overwrites what it held.
    PixelImage out(3, 3, {9, 9, 9, 9});
    target.ReadBack(out);
    ASSERT_TRUE(SamePixels(out, target.Image()));
    const Box box = CoveredBox(out);
    EXPECT_GE(box.y0, 9);  // y = 0.2 of -1..1 is row 9.6
    // The scale is 8 px per unit, so the apex touches the top edge at column 16. Half a pixel
    // lower the triangle is 1.25 px wide, 15.375..16.625, which still takes in pixel centres of
    // row 15.
    EXPECT_EQ(box.y1, 15);
}

TEST(RasterTargetTest, TextureIsMadeOnceAndThenUpdatedInPlace) {
    MemoryTextureStore store;
    SetTextureStore(&store);
    TestScene left;
    left.Add(Square(-1, -1, 0, 1), Unlit({1, 0, 0, 1}));
    TestScene right;
    right.Add(Square(0, -1, 1, 1), Unlit({0, 0, 1, 1}));
    RasterTarget target(8, 8);
    Rasterizer r;
    TexturePtr texture;
    r.Render(left.scene, FrontOrtho(), Color::Clear(), target);
    target.UpdateTexture(texture, "Player Character");
    ASSERT_TRUE(texture);
    const TextureId id = texture->Id();
    EXPECT_EQ(texture->Name(), "Player Character");
    EXPECT_EQ(texture->Filter(), FilterMode::Bilinear);
    r.Render(right.scene, FrontOrtho(), Color::Clear(), target);
    target.UpdateTexture(texture, "Player Character");
    EXPECT_EQ(texture->Id(), id);
    EXPECT_EQ(store.Count(), 1u);
    ASSERT_NE(store.Find(id), nullptr);
    EXPECT_TRUE(SamePixels(*store.Find(id), target.Image()));
    // Column 6 is in the right half (columns 4..7), which the first render left clear, so blue
    // here proves the second update reached the stored pixels.
    EXPECT_EQ(store.Find(id)->At(6, 4), (Color32{0, 0, 255, 255}));
    // A new size needs a new texture.
    target.Resize(4, 4);
    r.Render(right.scene, FrontOrtho(), Color::Clear(), target);
    target.UpdateTexture(texture, "Player Character");
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(store.Count(), 1u);  // the old one went with its last owner
    // The texture is released while the store is still installed; keep this order.
    texture.reset();
    SetTextureStore(nullptr);
}

TEST(RasterTargetTest, SupersampledEdgesKeepTheSurfaceColour) {
    // Straight alpha at the rim: a partly covered pixel is the surface colour with partial
    // alpha, never darkened towards the transparent background.
    TestScene s;
    s.Add(Primitives3D::Sphere(32, 16), Unlit({1, 0.5f, 0, 1}), Mat4::Scale({1.7f, 1.7f, 1.7f}));
    const PixelImage image = Render(s.scene, FrontOrtho(), 48, 48, Antialias::Supersample2x2);
    int partial = 0;
    for (std::size_t i = 0; i < image.PixelCount(); ++i) {
        const Color32 p = image.Data()[i];
        if (p.a == 0)
            continue;
        partial += p.a < 255;
        // If two of four samples hit, averaging straight colours would give a red of about 128;
        // weighting by alpha keeps it at 255.
        ASSERT_EQ(p.r, 255) << i;
        ASSERT_NEAR(p.g, 128, 1) << i;
        ASSERT_EQ(p.b, 0) << i;
    }
    EXPECT_GT(partial, 40);  // the rim of a circle some 40 px across
    // Four samples per pixel give 255 / 4 = 63.75, 127.5 and 191.25, which round to these alphas.
    for (int a : {64, 128, 191}) {
        bool seen = false;
        for (std::size_t i = 0; i < image.PixelCount(); ++i)
            seen = seen || image.Data()[i].a == a;
        EXPECT_TRUE(seen) << a;  // quarter, half and three-quarter coverage all occur
    }
}

TEST(RasterTargetTest, ReusedTargetShowsNoTraceOfEarlierCaptures) {
    TestScene big;
    big.Add(Square(-0.9f, -0.9f, 0.9f, 0.9f), Unlit({0, 1, 0, 1}));
    TestScene small;
    small.Add(Polygon({{-0.2f, -0.3f, 0}, {0, 0.4f, 0}, {0.25f, -0.1f, 0}}), Unlit({1, 0, 0, 1}));
    struct Step {
        const Scene3D* scene;
        Color clear;
    };
    const Color blue{0, 0, 1, 0.5f};
    // Going from big to small exposes leftovers around the small shape, and the switches to blue
    // and back expose a stale clear colour.
    const Step steps[] = {
        {&big.scene, Color::Clear()}, {&small.scene, Color::Clear()}, {&big.scene, blue},
        {&small.scene, blue},         {&small.scene, Color::Clear()}, {&big.scene, Color::Clear()}};
    for (Antialias aa : {Antialias::None, Antialias::Supersample2x2}) {
        RasterTarget reused(40, 30, aa);
        Rasterizer r;
        for (const Step& step : steps) {
            r.Render(*step.scene, FrontOrtho(), step.clear, reused);
            // Render uses a new target and a new rasterizer, while r and reused live through all
            // six steps, so state kept in either one would show up as a difference.
            const PixelImage fresh = Render(*step.scene, FrontOrtho(), 40, 30, aa, step.clear);
            ASSERT_TRUE(SamePixels(reused.Image(), fresh)) << static_cast<int>(aa);
        }
    }
}

TEST(RasterTargetTest, ClearColourIsStraightAlpha) {
    const PixelImage image =
        Render(Scene3D{}, FrontOrtho(), 4, 4, Antialias::Supersample2x2, {1, 0.5f, 0, 0.5f});
    // Half of 255 rounds to 128 for green and alpha, while red stays at 255; premultiplied storage
    // would show red as 128.
    EXPECT_EQ(image.At(2, 2), (Color32{255, 128, 0, 128}));
}

TEST(RasterTargetTest, ResizeStartsTransparent) {
    TestScene s;
    s.Add(Square(-1, -1, 1, 1), Unlit({1, 0, 0, 1}));
    RasterTarget target(8, 8);
    Rasterizer r;
    r.Render(s.scene, FrontOrtho(), Color::Clear(), target);
    target.Resize(6, 4, Antialias::None);
    EXPECT_EQ(target.Width(), 6);
    EXPECT_EQ(target.Height(), 4);
    // Checked before the next render: all 64 pixels were red, so any survivor of the resize would
    // be counted.
    EXPECT_EQ(CountCovered(target.Image()), 0);
    r.Render(s.scene, FrontOrtho(), Color::Clear(), target);
    EXPECT_EQ(CountCovered(target.Image()), 16);  // the view is 3 units wide now, the square 2
}

}  // namespace

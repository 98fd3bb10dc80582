/*
 * Checks the software rasterizer by drawing small lists into tiny images and reading pixels back.
 * One helper stretches a two-texel texture over four pixels to compare the filters; the other test
 * draws a quad under a clip with a texture id the store does not know.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"

namespace engine {
namespace {

// A quad over the whole 4 x 1 target sampling a 2 x 1 texture: black on the left, white right.
Color32 DrawnAt(FilterMode filter, int x) {
    MemoryTextureStore store;
    const Color32 texels[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    const TextureId id = store.Create({"t", 2, 1, filter, WrapMode::Clamp}, texels);
    DrawList list;
    const Color32 white{255, 255, 255, 255};
    list.AddQuad(id, {{0, 0}, {0, 0}, white}, {{0, 1}, {0, 1}, white}, {{4, 1}, {1, 1}, white},
                 {{4, 0}, {1, 0}, white});
    PixelImage target(4, 1);
    SoftwareRasterizer::Draw(list, target, store);
    return target.At(x, 0);
}

TEST(SoftwareRasterizer, SamplesPointOrBilinearClampedAtTheEdges) {
    struct Case {
        FilterMode filter;
        int x;
        // Expected red value. Pixel 1 has its centre at u = 1.5 / 4 = 0.375, which is 0.375 x 2 -
        // 0.5 = 0.25 of the way from the black texel to the white: 0.25 x 255 is about 64. Pixel 2
        // lies at 0.75, about 191.
        uint8_t grey;
    } cases[] = {
        {FilterMode::Point, 0, 0},      {FilterMode::Point, 1, 0},
        {FilterMode::Point, 2, 255},    {FilterMode::Point, 3, 255},
        {FilterMode::Bilinear, 0, 0},  // clamped: no wrap-around from the white edge
        {FilterMode::Bilinear, 1, 64},  {FilterMode::Bilinear, 2, 191},
        {FilterMode::Bilinear, 3, 255},
    };
    for (const Case& c : cases) {
        const Color32 got = DrawnAt(c.filter, c.x);
        // One step of tolerance allows for rounding of the blend.
        EXPECT_NEAR(got.r, c.grey, 1) << static_cast<int>(c.filter) << " at " << c.x;
        EXPECT_EQ(got.a, 255);
    }
}

TEST(SoftwareRasterizer, HonoursClipsAndDrawsUnknownTexturesWhite) {
    MemoryTextureStore store;
    DrawList list;
    // Starts at x = 1 and is 2 wide, so columns 1 and 2 are drawn while 0 and 3 stay at the
    // default colour.
    list.PushClip({1, 0, 2, 2});
    const Color32 red{255, 0, 0, 255};
    // The store is empty, so id 77 samples as white and the vertex red comes through unchanged.
    list.AddQuad(77, {{0, 0}, {0, 0}, red}, {{0, 2}, {0, 1}, red}, {{4, 2}, {1, 1}, red},
                 {{4, 0}, {1, 0}, red});
    list.PopClip();
    PixelImage target(4, 2);
    SoftwareRasterizer::Draw(list, target, store);
    EXPECT_EQ(target.At(0, 0), (Color32{}));
    EXPECT_EQ(target.At(1, 1), red);
    EXPECT_EQ(target.At(2, 0), red);
    EXPECT_EQ(target.At(3, 1), (Color32{}));
}

}  // namespace
}  // namespace engine

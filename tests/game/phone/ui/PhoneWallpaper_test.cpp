#include "game/phone/ui/PhoneWallpaper.h"

#include <gtest/gtest.h>

namespace {

using kv::PhoneWallpaper;

int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

TEST(PhoneWallpaperTest, NightBlueAtTheBottomRisesToTealAtTheTop) {
    // Row 0 is the bottom: a texture uploaded upside down would start teal.
    const engine::Color32 bottom = PhoneWallpaper::Pixel(10, 0);
    const engine::Color32 top = PhoneWallpaper::Pixel(10, PhoneWallpaper::Height - 1);
    // Near the night blue (15, 28, 52) the gradient starts from.
    EXPECT_LT(Brightness(bottom), 15 + 28 + 52 + 12);
    EXPECT_GT(bottom.b, bottom.r);
    EXPECT_GT(top.g, top.r);
    EXPECT_GT(Brightness(top), Brightness(bottom) + 150);
    for (int row : {0, 60, 179})
        EXPECT_EQ(PhoneWallpaper::Pixel(50, row).a, 255) << row;
}

TEST(PhoneWallpaperTest, GlowsOnTheRightAtALowThird) {
    // The glow's centre (u 0.91, v 0.38) outshines the same row across the screen.
    const int row = static_cast<int>(0.38f * PhoneWallpaper::Height);
    const engine::Color32 glow = PhoneWallpaper::Pixel(100, row);
    const engine::Color32 left = PhoneWallpaper::Pixel(5, row);
    EXPECT_GT(Brightness(glow), Brightness(left) + 60);
    EXPECT_EQ(PhoneWallpaper::Pixels().size(),
              static_cast<std::size_t>(PhoneWallpaper::Width * PhoneWallpaper::Height));
}

}  // namespace

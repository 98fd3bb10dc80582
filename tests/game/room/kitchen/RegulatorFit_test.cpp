#include "game/room/kitchen/RegulatorFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/room/kitchen/StoveFlameTexture.h"

namespace kv {
namespace {

TEST(RegulatorFitGame, OnlyTheSidewaysOffsetDecidesTheFit) {
    struct Case {
        float x;
        bool aligned;
    };
    for (const Case& c :
         {Case{11, true}, Case{-11, true}, Case{11.5f, false}, Case{0, true}, Case{-11.5f, false}})
        EXPECT_EQ(RegulatorFit::Aligned(c.x), c.aligned) << c.x;

    // Fitting starts 68..116 to one side at y 32 and the arrows work at once; locked there,
    // still hanging high, it counts when brought within 11.
    RegulatorFit fit;
    fit.BeginFit(0.2f, 0.0f);
    EXPECT_EQ(fit.Position().x, -68);
    EXPECT_EQ(fit.Position().y, RegulatorFit::FitStartY);
    for (int i = 0; i < 9; ++i)
        fit.Move(6.5f, 0);
    EXPECT_NEAR(fit.Position().x, -9.5f, 1e-4);
    EXPECT_EQ(fit.Position().y, 32);
    EXPECT_TRUE(fit.Aligned());
    fit.BeginFit(0.9f, 1.0f);
    EXPECT_EQ(fit.Position().x, 116);
    fit.Place(500, -40);
    EXPECT_EQ(fit.Position().x, 160);
    EXPECT_EQ(fit.Position().y, 20);
}

TEST(RegulatorFitGame, TakingOffNeedsTheLockOpenAndTwoPressesUp) {
    RegulatorFit fit;
    fit.BeginDetach();
    EXPECT_FALSE(fit.Move(0, -12));
    EXPECT_EQ(fit.Position().y, RegulatorFit::Bottom) << "locked: the arrows do nothing";
    fit.Unlock();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(fit.Move(0, 12)) << "down never takes it off";
    EXPECT_FALSE(fit.Move(0, -12));
    EXPECT_EQ(fit.Position().y, 142);
    EXPECT_TRUE(fit.Move(0, -12));
    EXPECT_TRUE(fit.Off());
    EXPECT_FALSE(fit.CanMove());
}

TEST(RegulatorFitGame, TheHoseRunsFromTheAreaEdgeToTheConnector) {
    const auto points = RegulatorFit::Hose(242.5f, -175);
    EXPECT_EQ(points.size(), 41u);
    EXPECT_FLOAT_EQ(points.front().x, 595);
    EXPECT_FLOAT_EQ(points.front().y, -46);
    EXPECT_FLOAT_EQ(points.back().x, 242.5f);
    EXPECT_FLOAT_EQ(points.back().y, -175);
    // Halfway along the curve (t = 1/2).
    EXPECT_NEAR(points[20].x, (595 + 3 * (242.5f - 16) + 3 * 242.5f + 242.5f) / 8, 1e-3);
    // The third control point stays no lower than 26 under the top: the hose sags, not kinks.
    EXPECT_NEAR(points[20].y, (-46 + 3 * -41.0f + 3 * -26.0f - 175) / 8, 1e-3);
}

TEST(StoveFlame, ABlueTongueWithAPaleCore) {
    const auto pixels = StoveFlameTexture::Pixels();
    ASSERT_EQ(pixels.size(), 48u * 72u);
    using P = StoveFlameTexture::Pixel;
    // The bottom row's middle: the core at full strength, opaque.
    EXPECT_EQ(StoveFlameTexture::At(0, 22), (P{87, 245, 255, 255}));
    // Its edges fade out; the tip of the tongue is gone.
    EXPECT_EQ(StoveFlameTexture::At(0, 0).a, 0);
    EXPECT_EQ(StoveFlameTexture::At(71, 22).a, 0);
    EXPECT_EQ(StoveFlameTexture::At(36, 47).a, 0);
    // Higher up the core pales into the blue.
    EXPECT_LT(StoveFlameTexture::At(40, 26).g, StoveFlameTexture::At(5, 22).g);
    EXPECT_EQ(pixels[static_cast<std::size_t>(10 * 48 + 22)], StoveFlameTexture::At(10, 22));

    const StoveFlameTexture::Tongue t0 = StoveFlameTexture::Flicker(0, 0);
    EXPECT_FLOAT_EQ(t0.scaleX, 0.82f);
    EXPECT_NEAR(t0.scaleY, 0.71f + 0.2f * std::sin(0.7f), 1e-6);
    EXPECT_FLOAT_EQ(t0.degrees, 0);
}

}  // namespace
}  // namespace kv

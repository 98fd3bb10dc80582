/*
 * Checks how the road band limits positions, scales characters by depth and orders sprites for
 * drawing. The tables pin down the default band, and one test then replaces it with a scene's own.
 */
#include "game/player/road/RoadBounds2D.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using engine::Vec2;

TEST(RoadBounds2DTest, ClampsEachAxisOnItsOwn) {
    RoadBounds2D road;
    // The default band runs from -14.4 to 74.4 in x and from -3.85 to -2.15 in y. An axis already
    // inside is left as it is.
    const struct {
        Vec2 in, out;
    } cases[] = {
        {{100, 0}, {74.4f, -2.15f}},
        {{-50, -10}, {-14.4f, -3.85f}},
        {{3, -3}, {3, -3}},
        {{3, 5}, {3, -2.15f}},
    };
    for (const auto& c : cases) {
        const Vec2 p = road.Clamp(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(p.y, c.out.y, 1e-4f) << c.in.x << "," << c.in.y;
    }
}

TEST(RoadBounds2DTest, PerspectiveScaleNeverExtrapolates) {
    RoadBounds2D road;
    const struct {
        float y, scale;
    } cases[] = {{-10, 1.0f}, {-3.85f, 1.0f}, {-3.0f, 0.9f}, {-2.15f, 0.8f}, {4, 0.8f}};
    // y = -3 is 0.85 up a band 1.7 high, so halfway between 1.0 and 0.8. Beyond either edge the
    // scale stays at that edge's value.
    for (const auto& c : cases)
        EXPECT_NEAR(road.CharacterScaleAt(c.y), c.scale, 1e-5f) << c.y;

    // The scene's own band, and an empty band that never divides by zero.
    road.Configure({0, -1, 10, 2}, {-5, 15});
    // y = 0 is the middle of the band from -1 to 1, giving 1.0; at zero height the second scale is
    // used.
    road.ConfigureCharacterPerspective(0.5f, 1.5f);
    EXPECT_NEAR(road.CharacterScaleAt(0), 1.0f, 1e-5f);
    road.movementBounds.height = 0;
    EXPECT_FLOAT_EQ(road.CharacterScaleAt(3), 1.5f);
}

TEST(RoadBounds2DTest, SortingOrderRoundsHalvesToEven) {
    const struct {
        float y;
        int order;
    } cases[] = {{-3.85f, 485}, {-2.15f, 315}, {0.125f, 88},
                 {0.135f, 86},  {0, 100},      {-0.005f, 100}};
    // The order is 100 - 100 * y: 87.5 goes to 88, but 86.5 to 86 and 100.5 to 100.
    for (const auto& c : cases)
        EXPECT_EQ(RoadBounds2D::SortingOrderAt(c.y), c.order) << c.y;
}

}  // namespace
}  // namespace kv

/*
 * Checks the arithmetic that turns anchors, pivot, position and size into a rect, and the
 * composing and inverting of 2D transforms, on plain values with no scene. The placement tests go
 * through InParent, which joins the two halves of a placement into one rect in the parent's space.
 * The y axis points up, so a position below a top anchor is negative.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

#include "engine/ui/Affine2.h"

namespace engine {
namespace {

// Parent rect for every case: 400 x 200 with its pivot at the centre.
const Rect kParent{-200, -100, 400, 200};

struct PlacementCase {
    const char* name;
    RectPlacement placement;
    Rect expected;  // in the parent's local space
};

// LocalRect is measured from the pivot and LocalPosition is where that pivot sits in the parent,
// so their sum is the rect in the parent's space. For the top-left box the pivot lands at (-200 +
// 10, 100 - 20) = (-190, 80), and the 50 high rect hangs from there down to y = 30.
Rect InParent(const RectPlacement& p) {
    const Rect local = p.LocalRect(kParent.size());
    const Vec2 pos = p.LocalPosition(kParent);
    return {local.x + pos.x, local.y + pos.y, local.width, local.height};
}

TEST(RectPlacement, AnchorsPivotPositionAndSizePlaceTheRect) {
    // The placement values are anchorMin, anchorMax, anchoredPosition, sizeDelta and pivot, in
    // that order. On a stretched axis sizeDelta is added to the anchor span: 400 - 30 = 370 in the
    // margins case.
    const PlacementCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}},
         {-50, -25, 100, 50}},
        {"top-left box x10 y20",
         {{0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, 1}},
         {-190, 30, 100, 50}},
        {"stretched", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, kParent},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {5, 0}, {-30, -20}, {0.5f, 0.5f}},
         {-180, -90, 370, 180}},
        {"bottom strip 20 high",
         {{0, 0}, {1, 0}, {0, 0}, {0, 20}, {0.5f, 1}},
         {-200, -120, 400, 20}},
        {"right edge pivot",
         {{1, 0.5f}, {1, 0.5f}, {-4, 0}, {10, 100}, {1, 0.5f}},
         {186, -50, 10, 100}},
        {"fractional anchors",
         {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 10}, {0, 0}},
         {-100, 0, 200, 10}},
    };
    for (const PlacementCase& c : cases) {
        const Rect r = InParent(c.placement);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
    }
}

// Size and position both depend on the two offsets, in shares set by the pivot. A setter that
// changed the size alone would shift the opposite corner too, which is why three different pivots
// are tried.
TEST(RectPlacement, OffsetsMoveOneCornerAndKeepTheOther) {
    struct Case {
        Vec2 pivot;
        Vec2 offsetMin, offsetMax;
    } cases[] = {{{0.5f, 0.5f}, {40, -76}, {-96, -25}},
                 {{0, 1}, {0, 8}, {0, 0}},
                 {{1, 0}, {-3, 2}, {7, 11}}};
    for (const Case& c : cases) {
        RectPlacement p;
        p.anchorMin = {0, 1};
        p.anchorMax = {1, 1};
        p.pivot = c.pivot;
        p.sizeDelta = {10, 30};
        p.anchoredPosition = {1, 2};
        const Vec2 keptMax = p.OffsetMax();
        p.SetOffsetMin(c.offsetMin);
        EXPECT_EQ(p.OffsetMin(), c.offsetMin);
        EXPECT_TRUE(Approximately(p.OffsetMax(), keptMax));
        p.SetOffsetMax(c.offsetMax);
        EXPECT_TRUE(Approximately(p.OffsetMin(), c.offsetMin));
        EXPECT_TRUE(Approximately(p.OffsetMax(), c.offsetMax));
        // The rect spans exactly the offsets from the anchor corners.
        const Rect r = InParent(p);
        EXPECT_NEAR(r.xMin(), kParent.xMin() + c.offsetMin.x, 1e-4f);
        EXPECT_NEAR(r.yMax(), kParent.yMax() + c.offsetMax.y, 1e-4f);
    }
}

TEST(Affine2, ComposesAndInvertsRotatedScaledTransforms) {
    const Affine2 parent = Affine2::TRS({800, 450}, 0, {1.5f, 1.5f});
    const Affine2 child = Affine2::TRS({10, -20}, 90, {2, 1});
    const Affine2 m = parent * child;
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), (0, 2), (10,
    // -18), and the parent turns that into (815, 423).
    const Vec2 p = m.Apply({1, 0});  // child x axis turned to +y, scaled 2, then 1.5
    EXPECT_NEAR(p.x, 800 + 15, 1e-4f);
    EXPECT_NEAR(p.y, 450 - 30 + 3, 1e-4f);
    Affine2 inv;
    ASSERT_TRUE(m.Invert(inv));
    const Vec2 back = inv.Apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
    // A zero x scale flattens the plane to a line, so there is no inverse to return.
    EXPECT_FALSE(Affine2::TRS({}, 0, {0, 1}).Invert(inv));
}

}  // namespace
}  // namespace engine

/*
 * Checks where rects end up on screen, from the canvas scale down through nested, stretched,
 * rotated and scaled children, and the way back from a screen point to a local one. The scaler
 * turns the screen size into a factor, the canvas rect is the screen divided by it, and children
 * are placed in those canvas units. ScreenRect and TransformPoint lead out to pixels, while
 * ScreenPointToLocalPoint inverts the same transform, so several tests send a point out and expect
 * it back. Screen and canvas coordinates have y pointing up.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The factor is the screen height / 900 and the canvas width follows as w / factor: 2560 x 1080
// gives 1.2, and 2560 / 1.2 = 2133.33. The screen's width has no say in the factor.
TEST(CanvasScaler, CanvasIsAlways900UnitsHighWhateverTheScreen) {
    struct Case {
        int w, h;
        float scale;
        float canvasWidth;
    } cases[] = {
        {1600, 900, 1.0f, 1600},      {1280, 720, 0.8f, 1600},        {2560, 1080, 1.2f, 2133.333f},
        {800, 600, 0.6666667f, 1200}, {1920, 1200, 1.3333333f, 1440},
    };
    for (const Case& c : cases) {
        UiScene ui(c.w, c.h);
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        const Rect r = ui.root().GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(r.height, 900, 1e-3f);
        EXPECT_NEAR(r.width, c.canvasWidth, 1e-2f);
        ExpectRect(ScreenRect(*ui.root().GetComponent<RectTransform>()),
                   {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}, "canvas on screen");
    }
}

// The expected factors follow from a reference of 1600 x 900. A 3200 x 450 screen is 2 times as
// wide and 0.5 times as high: Expand takes the smaller ratio, Shrink the larger, and a match of
// 0.5 gives their geometric mean, sqrt(2 x 0.5) = 1, where a plain average would give 1.25. An
// empty screen yields 1, not 0, so dividing by the factor stays possible.
TEST(CanvasScaler, OtherModesAndAnEmptyScreen) {
    CanvasScaler s;
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchValue;
        float w, h;
        float expected;
    } cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 800, 900, 0.5f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 3200, 450, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 1,
         3200, 450, 0.5f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 1,
         3200, 450, 2.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 0, 0, 1.0f},
        {CanvasScaler::ScaleMode::ConstantPixelSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 3200, 450, 1.0f},
    };
    for (const Case& c : cases) {
        s.uiScaleMode = c.mode;
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.matchValue;
        EXPECT_NEAR(s.ComputeScaleFactor(c.w, c.h), c.expected, 1e-5f);
    }
}

TEST(RectTransform, BoxesStretchesAndCentredRectsLandWhereExpectedOnScreen) {
    UiScene ui(1280, 720);  // scale 0.8: canvas 1600 x 900
    GameObject& root = ui.root();
    RectTransform& panel = UiScene::Box("Panel", root, 100, 50, 400, 300);
    RectTransform& child = UiScene::Box("Child", panel.gameObject(), 10, 20, 100, 50);
    RectTransform& fill = RectTransform::Create("Fill", &panel.gameObject());
    fill.Stretch();
    RectTransform& centred = RectTransform::Create("Centred", &panel.gameObject());
    centred.SetSizeDelta({40, 20});
    centred.SetAnchoredPosition({10, -10});
    // Box counts down from the parent's top-left corner, these rects count up from the bottom,
    // hence 900 - top - height. The centred rect starts from the panel's centre (300, 700), less
    // half its own size, plus its offset: (290, 680) in canvas units, or (232, 544) in pixels.
    struct Case {
        const char* name;
        RectTransform* rt;
        Rect canvasRect;  // in canvas units from the canvas's bottom-left corner
    } cases[] = {
        {"panel", &panel, {100, 900 - 50 - 300, 400, 300}},
        {"child 10 right, 20 down", &child, {110, 900 - 70 - 50, 100, 50}},
        {"stretch", &fill, {100, 550, 400, 300}},
        {"centred", &centred, {100 + 200 - 20 + 10, 550 + 150 - 10 - 10, 40, 20}},
    };
    for (const Case& c : cases) {
        const Rect expected{c.canvasRect.x * 0.8f, c.canvasRect.y * 0.8f, c.canvasRect.width * 0.8f,
                            c.canvasRect.height * 0.8f};
        ExpectRect(ScreenRect(*c.rt), expected, c.name);
        // The Transform agrees: its world position is the pivot on screen.
        const Affine2 m = c.rt->LocalToWorld();
        const Vec3 p = c.rt->transform().position();
        EXPECT_NEAR(p.x, m.tx, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, m.ty, 1e-3f) << c.name;
    }
}

// Deep trees (a shop list's rows in their scroll view in their window) land where their
// parents put them, past the depth the short way keeps on the stack too.
TEST(RectTransform, NestedRectsLandWhereTheirParentsPutThemAtAnyDepth) {
    // The neighbouring depths 47, 48 and 49 would show a mistake of one level where the handling
    // of deep trees changes.
    for (const int depth : {1, 10, 47, 48, 49, 60}) {
        UiScene ui(1280, 720);
        GameObject* parent = &ui.root();
        RectTransform* deepest = nullptr;
        for (int i = 0; i < depth; ++i) {
            deepest = &UiScene::Box("Level", *parent, 3, 2, 400 - i, 300 - i);
            // Levels 3, 10, 17 and so on are scaled unevenly, so from depth 10 on a plain sum of
            // offsets misses the place; the scales have to be carried down the chain too.
            if (i % 7 == 3)
                deepest->SetLocalScale({1.01f, 0.99f, 1});
            parent = &deepest->gameObject();
        }
        const Affine2 m = deepest->LocalToWorld();
        const Vec3 p = deepest->transform().position();
        EXPECT_NEAR(p.x, m.tx, 1e-2f) << depth << " deep";
        EXPECT_NEAR(p.y, m.ty, 1e-2f) << depth << " deep";
        const Vec2 corner = deepest->TransformPoint(deepest->rect().min());
        Vec2 back;
        ASSERT_TRUE(ScreenPointToLocalPoint(*deepest, corner, nullptr, back)) << depth;
        EXPECT_NEAR(back.x, deepest->rect().x, 1e-2f) << depth << " deep";
        EXPECT_NEAR(back.y, deepest->rect().y, 1e-2f) << depth << " deep";
    }
}

TEST(RectTransform, ParentResizeMovesStretchedChildrenAndOffsetsHold) {
    UiScene ui;
    RectTransform& panel = UiScene::Box("Panel", ui.root(), 0, 0, 200, 100);
    RectTransform& line = RectTransform::Create("Line", &panel.gameObject());
    line.SetAnchors({0, 0}, {1, 0});
    line.SetPivot({0.5f, 1});
    line.SetSizeDelta({0, 20});
    line.SetAnchoredPosition({0, 0});
    // The pivot lies on the line's top edge, at the panel's bottom, y = 800. Raising the lower
    // offset by 8 must leave that edge alone and move the bottom from 780 to 788, so the height
    // drops from 20 to 12.
    line.SetOffsetMin(line.offsetMin() + Vec2{0, 8});
    EXPECT_NEAR(line.rect().height, 12, 1e-4f);
    // With anchors across the panel and a sizeDelta.x of 0, the line is as wide as the panel and
    // needs no call of its own to follow.
    panel.SetSizeDelta({300, 100});
    const Rect r = ScreenRect(line);
    EXPECT_NEAR(r.width, 300, 1e-3f);
    EXPECT_NEAR(r.yMin(), 900 - 100 - 20 + 8, 1e-3f) << "the bottom edge raised by 8";
    EXPECT_NEAR(r.yMax(), 800, 1e-3f);
}

TEST(RectTransform, RotationAndScaleComeFromTheTransformAndReparentKeepsWorldPlace) {
    UiScene ui;
    RectTransform& a = UiScene::Box("A", ui.root(), 100, 100, 200, 200);
    a.SetLocalScale({2, 2, 1});
    RectTransform& b = RectTransform::Create("B", &a.gameObject());
    b.SetSizeDelta({10, 20});
    b.SetLocalRotationZ(90);
    const Rect before = ScreenRect(b);
    EXPECT_NEAR(before.width, 40, 1e-3f) << "20 high turned sideways, doubled";
    EXPECT_NEAR(before.height, 20, 1e-3f);
    EXPECT_NEAR(b.localRotationZ(), 90, 1e-3f);

    RectTransform& other = UiScene::Box("Other", ui.root(), 700, 300, 50, 50);
    // A doubled b through its own scale, but Other has a scale of 1. To look the same under Other,
    // b has to take the factor 2 into its local scale.
    ASSERT_TRUE(b.SetParent(&other, true));
    ExpectRect(ScreenRect(b), before, "kept in place");
    EXPECT_NEAR(b.localScale().x, 2, 1e-4f);
    // With false the local values are kept instead of the place. Being under A again also makes
    // the last call a cycle, which has to be refused.
    ASSERT_TRUE(b.SetParent(&a, false));
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    LogCapture log;
    EXPECT_FALSE(a.SetParent(&b, true)) << "a parent cannot go under its child";
}

TEST(UiQueries, ScreenPointToLocalPointInvertsTheRectsTransform) {
    UiScene ui(1280, 720);
    RectTransform& panel = UiScene::Box("Panel", ui.root(), 100, 100, 400, 200);
    panel.SetLocalRotationZ(90);
    // The pivot is the top-left corner, so the inside runs from 0 to 400 in x and from -200 to 0
    // in y: the first three points are in, the last two out.
    struct Case {
        Vec2 local;
    } cases[] = {{{1, -1}}, {{399, -199}}, {{123, -45}}, {{-10, 10}}, {{401, -100}}};
    for (const Case& c : cases) {
        const Vec2 screen = panel.TransformPoint(c.local);
        Vec2 back;
        ASSERT_TRUE(ScreenPointToLocalPoint(panel, screen, nullptr, back));
        EXPECT_NEAR(back.x, c.local.x, 1e-3f);
        EXPECT_NEAR(back.y, c.local.y, 1e-3f);
        // The panel is turned, so the upright box around it on screen would give wrong answers;
        // being inside has to match the test in local space.
        EXPECT_EQ(RectangleContainsScreenPoint(panel, screen), panel.rect().Contains(c.local));
    }
    // Pivot at the top-left corner, turned a quarter counter-clockwise: local +x runs up.
    const Vec2 up = panel.TransformPoint({100, 0}) - panel.TransformPoint({0, 0});
    EXPECT_NEAR(up.x, 0, 1e-3f);
    EXPECT_NEAR(up.y, 80, 1e-3f);
    // A zero x scale cannot be undone. The result is reported through the return value, so callers
    // must check it before using the point.
    panel.SetLocalScale({0, 1, 1});
    Vec2 unused;
    EXPECT_FALSE(ScreenPointToLocalPoint(panel, {1, 1}, nullptr, unused));
}

TEST(UiQueries, WorldSpaceCanvasMapsThroughTheCamera) {
    UiScene ui;
    Camera cam;
    // An orthographic size is half the view's height: 4.5 means 9 units over 900 pixels, 100
    // pixels a unit. The camera looks at (0, 0), which is pixel (800, 450), so a canvas centred on
    // x = 1 has its middle at pixel 900.
    cam.orthographicSize = 4.5f;
    cam.position = {0, 0, -10};
    cam.pixelRect = {0, 0, 1600, 900};
    Canvas& world = ui.MakeCanvas("World", 0);
    world.renderMode = RenderMode::WorldSpace;
    world.worldCamera = &cam;
    RectTransform& wrt = *world.GetComponent<RectTransform>();
    wrt.SetSizeDelta({2, 1});
    wrt.SetAnchoredPosition({1, 0});
    const Rect r = ScreenRect(wrt);
    ExpectRect(r, {800, 400, 200, 100}, "2 x 1 units centred on x = 1, 100 pixels a unit");
    Vec2 local;
    // No camera is passed, yet the point has to go through the canvas's own worldCamera. Pixel
    // 1000 is 100 pixels right of the middle, so local x is 1.
    ASSERT_TRUE(ScreenPointToLocalPoint(wrt, {1000, 450}, nullptr, local));
    EXPECT_NEAR(local.x, 1, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    EXPECT_TRUE(Approximately(WorldToScreenPoint(cam, {1, 0, 0}), Vec2{900, 450}));
}

}  // namespace
}  // namespace engine

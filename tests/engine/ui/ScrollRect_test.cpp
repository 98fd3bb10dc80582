/*
 * Drives a scroll view with drags, the wheel, its scrollbar and direct calls, and checks that the
 * content position, the normalized position and the bar tell the same story. The content hangs
 * from the view's top, so its anchored y is the distance scrolled: 0 at the top, content height -
 * 300 at the bottom. The normalized position runs the other way, from 1 at the top to 0. Each test
 * has to call Build before touching the pointers.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

class ScrollRectTest : public ::testing::Test {
public:
    UiScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;

    // A 300 x 300 view at (100, 100) over a content of `height`, pinned to the top.
    void Build(float height) {
        Image& viewImage = UiScene::ImageBox("Scroll View", ui.root(), 100, 100, 300, 300);
        viewImage.gameObject().AddComponent<RectMask>();
        scroll = &viewImage.gameObject().AddComponent<ScrollRect>();
        content = &UiScene::Box("Content", viewImage.gameObject(), 0, 0, 300, height);
        content->SetAnchors({0, 1}, {1, 1});
        // Across, the anchors now span the view, so a sizeDelta.x still at 300 would make the
        // content 600 wide; 0 makes it exactly as wide as the view.
        content->SetSizeDelta({0, height});
        scroll->content.Reset(content);
        RectTransform& barRect = RectTransform::Create("Scrollbar", &viewImage.gameObject());
        barRect.SetAnchors({1, 0}, {1, 1});
        barRect.SetPivot({1, 0.5f});
        barRect.SetSizeDelta({10, 0});
        RectTransform& handle = RectTransform::Create("Handle", &barRect.gameObject());
        handle.SetSizeDelta({0, 0});
        handle.gameObject().AddComponent<Image>();
        bar = &barRect.gameObject().AddComponent<Scrollbar>();
        // Bottom to top gives the bar the value 1 at the top, matching the normalized position.
        bar->direction = ScrollbarDirection::BottomToTop;
        bar->handleRect.Reset(&handle);
        scroll->SetVerticalScrollbar(bar);
        scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
        ui.Frame();
    }
};

TEST_F(ScrollRectTest, DragsAreClampedToTheContentEnds) {
    Build(1000);
    scroll->inertia = false;
    // The cases build on each other over a range of 1000 - 300 = 700: 0 + 100 = 100, 100 - 300
    // stops at 0, 0 + 2000 stops at 700, 700 - 250 = 450.
    struct Case {
        float fingerUp;  // canvas units the finger moves up
        float expected;  // content's anchored y afterwards
    } cases[] = {{100, 100}, {-300, 0}, {2000, 700}, {-250, 450}};
    for (const Case& c : cases) {
        const Vec2 from = ui.At(200, 250);
        // At(0, 0) is the canvas's top-left corner, so its y is the screen height, and dividing by
        // 900 gives pixels per canvas unit.
        ui.Drag(from, from + Vec2{0, c.fingerUp * ui.At(0, 0).y / 900});
        EXPECT_NEAR(content->anchoredPosition().y, c.expected, 1e-2f) << c.fingerUp;
    }
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 450.0f / 700.0f, 1e-4f);
}

TEST_F(ScrollRectTest, WheelNormalizedPositionAndScrollbarAgree) {
    Build(1000);
    // The wheel acts on what lies under the pointer, so the mouse has to be over the view first.
    // Two notches move the content by 60, 30 each.
    ui.input.InjectPointer(PointerAction::Move, kMousePointer, ui.At(200, 250));
    ui.input.InjectScroll({0, -2});  // two notches down
    ui.Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 60.0f / 700.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    ui.Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f) << "0 shows the bottom end";
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
    // The handle's share is the visible part of the content, 300 / 1000.
    EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);
    bar->SetValue(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "the bar moves the content";
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(ScrollRectTest, InertiaCoastsAndStopMovementStopsIt) {
    // A range of 2700 leaves plenty of room after the 200 unit drag, so the content's end cannot
    // cut the coasting short.
    Build(3000);
    const Vec2 from = ui.At(200, 350);
    ui.Down(from);
    ui.Frame();
    for (int i = 1; i <= 5; ++i) {
        ui.Move(from + Vec2{0, 40.0f * i});
        ui.Frame();
    }
    ui.Up(from + Vec2{0, 200});
    ui.Frame();
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    ui.Frames(3);
    EXPECT_GT(content->anchoredPosition().y, released) << "coasting on";
    scroll->StopMovement();
    const float stopped = content->anchoredPosition().y;
    ui.Frames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, ContentThatFitsStaysAtTheTopAndHidesTheBar) {
    Build(200);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    ui.Drag(ui.At(200, 250), ui.At(200, 150));
    ui.Frames(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // The hidden bar's object is inactive, so showing it again has to come from the scroll view,
    // once 600 exceeds the view's 300.
    content->SetSizeDelta({0, 600});
    ui.Frame();
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "shown again once the content outgrows the view";
}

}  // namespace
}  // namespace engine

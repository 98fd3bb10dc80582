/*
 * Checks that a SafeArea component fits its rect to the part of the screen reported as usable, and
 * covers the whole screen when that report makes no sense. The area is set in pixels on Screen,
 * and the component turns it into anchor fractions, with offsets left at zero. Later changes are
 * picked up by the scene's next frame.
 */
#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

TEST(SafeArea, FollowsTheSafeAreaOrFallsBackToTheWholeScreen) {
    struct Case {
        const char* what;
        Rect safe;
        Rect expected;  // on a 2000 x 1000 screen
    } cases[] = {
        {"notch on the left", {80, 0, 1920, 1000}, {80, 0, 1920, 1000}},
        {"home bar", {0, 40, 2000, 960}, {0, 40, 2000, 960}},
        {"zero width", {0, 0, 0, 1000}, {0, 0, 2000, 1000}},
        {"past the right edge", {100, 0, 1950, 1000}, {0, 0, 2000, 1000}},
        {"past the top", {0, 10, 2000, 1000}, {0, 0, 2000, 1000}},
        {"negative x", {-1, 0, 1000, 1000}, {0, 0, 2000, 1000}},
    };
    for (const Case& c : cases) {
        UiScene ui(2000, 1000);
        // Set before the component is added, because no frame runs in this test. An area is
        // refused as a whole, not trimmed: 100 + 1950 passes 2000, so x goes back to 0 as well.
        Screen::SetSafeArea(c.safe);
        RectTransform& rt = RectTransform::Create("Safe Area", &ui.root());
        rt.gameObject().AddComponent<SafeArea>();
        const Rect r = ScreenRect(rt);
        EXPECT_NEAR(r.x, c.expected.x, 1e-2f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-2f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-2f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-2f) << c.what;
        EXPECT_EQ(rt.offsetMin(), Vec2{}) << c.what;
    }
}

TEST(SafeArea, FollowsChangesOfTheAreaAndTheScreenAndWaitsOutAnEmptyScreen) {
    UiScene ui(1600, 900);
    RectTransform& rt = RectTransform::Create("Safe Area", &ui.root());
    rt.gameObject().AddComponent<SafeArea>();
    Screen::SetSafeArea({100, 0, 1400, 900});
    ui.Frame();
    EXPECT_NEAR(ScreenRect(rt).x, 100, 1e-2f);
    // Fractions of an empty screen would mean dividing by zero, so the last anchors stay.
    Screen::SetSize(0, 0);
    ui.Frame();
    EXPECT_NEAR(rt.anchorMin().x, 100.0f / 1600.0f, 1e-6f) << "kept while the screen is empty";
    Screen::SetSize(3200, 1800);
    // These are the same fractions as before, 200 / 3200 = 100 / 1600, so the rect doubles in
    // pixels with its anchors unchanged.
    Screen::SetSafeArea({200, 0, 2800, 1800});
    ui.Frame();
    EXPECT_NEAR(ScreenRect(rt).x, 200, 1e-2f);
    EXPECT_NEAR(ScreenRect(rt).width, 2800, 1e-2f);
}

}  // namespace
}  // namespace engine

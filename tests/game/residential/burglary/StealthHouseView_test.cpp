/*
 * Checks how the house is rendered into a picture that lies behind the game's HUD. Each test sets
 * the capture mode, builds a kit scene and a house, creates the view over that house and runs a
 * frame before reading the picture and its target. The capture mode is a process-wide switch,
 * which is why a scoped guard sets it.
 */
#include "game/residential/burglary/StealthHouseView.h"

#include <gtest/gtest.h>

#include "engine/three/CaptureQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiQueries.h"
#include "game/residential/burglary/StealthHouse.h"
#include "tests/game/core/ui/KitScene.h"

namespace kv {
namespace {

// Holds the capture mode for one test. The destructor sets it to off rather than to its earlier
// value, so off is the state the other tests start from.
struct OnDemand {
    explicit OnDemand(bool on) { engine::CaptureQueue::SetOnDemand(on); }
    ~OnDemand() { engine::CaptureQueue::SetOnDemand(false); }
};

TEST(StealthHouseViewTest, EachFrameFillsTheScreenBeneathTheHud) {
    const OnDemand drawn(false);
    kvtest::KitScene kit;
    StealthHouse house(StealthLevels::Defaults(10));  // nothing stands before its entrance
    StealthHouseView& view = StealthHouseView::Create(house);
    kit.Frame();
    ASSERT_NE(view.Picture()->texture, nullptr);
    EXPECT_EQ(view.Target().Width(), 1600);
    EXPECT_EQ(view.Target().Height(), 900);
    const engine::Rect shown = engine::ScreenRectOf(view.Picture()->gameObject());
    EXPECT_NEAR(shown.width, 1600, 0.5);
    EXPECT_NEAR(shown.height, 900, 0.5);
    EXPECT_LT(view.gameObject().GetComponent<engine::Canvas>()->sortingOrder,
              kit.canvas->sortingOrder);
    // The picture is the house: the entrance marker's green sits under the camera's aim.
    engine::Vec3 v;
    ASSERT_TRUE(house.View().WorldToViewport(house.Entrance(), house.Aspect(), v));
    // The viewport position is a fraction of the picture, so it is multiplied by the target's 1600
    // by 900 pixels to find the marker.
    const engine::Color32 marker =
        view.Target().Image().At(static_cast<int>(v.x * 1600), static_cast<int>(v.y * 900));
    EXPECT_GT(marker.g, marker.r);
}

TEST(StealthHouseViewTest, ALowerInnerResolutionKeepsTheScreensAspect) {
    const OnDemand drawn(false);
    kvtest::KitScene kit(1366, 768);
    StealthHouse house(StealthLevels::Defaults(2));
    StealthHouseView& view = StealthHouseView::Create(house, 0.75f);
    kit.Frame();
    // Three quarters of 1366 is 1024.5, which becomes 1025. The camera must keep the screen's own
    // ratio, 1366 / 768, because 1025 / 576 is slightly wider and would stretch the scene.
    EXPECT_EQ(view.Target().Width(), 1025);
    EXPECT_EQ(view.Target().Height(), 576);
    EXPECT_FLOAT_EQ(house.Aspect(), 1366.0f / 768.0f);
}

TEST(StealthHouseViewTest, OnDemandNothingIsDrawnUntilAsked) {
    const OnDemand onDemand(true);
    kvtest::KitScene kit;
    StealthHouse house(StealthLevels::Defaults(1));
    StealthHouseView& view = StealthHouseView::Create(house);
    kit.Frame();
    EXPECT_EQ(view.Picture()->texture, nullptr);
    EXPECT_EQ(view.Picture()->color.a, 0.0f) << "no blank picture over the game";
    // An explicit draw fills the texture without waiting for another frame.
    view.Draw();
    EXPECT_NE(view.Picture()->texture, nullptr);
}

}  // namespace
}  // namespace kv

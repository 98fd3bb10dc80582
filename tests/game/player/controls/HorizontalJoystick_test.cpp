/*
 * Checks the joystick first as plain arithmetic and then under simulated touches. A touch offset
 * becomes a travel of length 0 to 1, which places the thumb, and the travel becomes a direction
 * once it leaves the dead zone. The scene tests press, drag and lift numbered fingers and run a
 * frame after each so the stick sees them. They also check that the stick belongs to one finger at
 * a time and returns to rest when released.
 */
#include "game/player/controls/HorizontalJoystick.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"

namespace kv {
namespace {

using engine::Vec2;

// One touch offset from the centre with the direction and thumb position it must give, the offsets
// and thumb in canvas units.
struct DirectionCase {
    Vec2 local;
    Vec2 direction;
    Vec2 thumb;
};

// Direction is (length - 0.16) / 0.84 along the travel, so it starts at zero on the dead zone's
// edge instead of jumping. For (30, 40) the length is 50 / 58 = 0.862, which gives 0.836, split
// 0.6 and 0.8 into about (0.501, 0.669).
TEST(HorizontalJoystickTest, DirectionGrowsFromTheDeadZoneEdgeToTheRim) {
    const float r = 58.0f;
    const DirectionCase cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{9.2f, 0}, {0, 0}, {9.2f, 0}},  // inside 0.16 x 58 = 9.28: the thumb moves, no direction
        {{29, 0}, {(0.5f - 0.16f) / 0.84f, 0}, {29, 0}},
        {{58, 0}, {1, 0}, {58, 0}},
        {{0, -200}, {0, -1}, {0, -58}},  // beyond the rim: length 1, thumb kept on the rim
        {{30, 40},
         {0.6f * (50.0f / 58 - 0.16f) / 0.84f, 0.8f * (50.0f / 58 - 0.16f) / 0.84f},
         {30, 40}},
    };
    for (const DirectionCase& c : cases) {
        const Vec2 travel = HorizontalJoystick::TravelFor(c.local, r);
        const Vec2 d = HorizontalJoystick::DirectionFor(travel, 0.16f);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f) << c.local.x << "," << c.local.y;
        // Travel is a fraction of the radius, so multiplying by the radius gives the thumb's
        // offset back.
        EXPECT_NEAR(travel.x * r, c.thumb.x, 1e-4f);
        EXPECT_NEAR(travel.y * r, c.thumb.y, 1e-4f);
    }
}

class JoystickScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A 200 x 200 base whose centre is at canvas (200, 700).
        engine::RectTransform& base = ui.Box("Joystick", ui.root(), 100, 600, 200, 200);
        // With the pivot in the middle, the anchored position below places the centre of the base
        // rather than a corner.
        base.SetPivot({0.5f, 0.5f});
        base.SetAnchoredPosition({200, -700});
        base.gameObject().AddComponent<engine::Image>();
        engine::RectTransform& shadow = ui.Box("Shadow", base.gameObject(), 70, 70, 60, 60);
        engine::RectTransform& knob = ui.Box("Knob", base.gameObject(), 70, 70, 60, 60);
        for (engine::RectTransform* r : {&shadow, &knob}) {
            // Centre anchors make (0, 0) the rest position, so the thumb's anchored position can
            // be compared directly with the touch offset.
            r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            r->SetAnchoredPosition({0, 0});
        }
        stick = &base.gameObject().AddComponent<HorizontalJoystick>();
        stick->Configure(&knob, &shadow);
        ui.Frame();
    }

    uitest::UiScene ui;
    HorizontalJoystick* stick = nullptr;
};

TEST_F(JoystickScene, OneFingerHoldsTheStickUntilItLifts) {
    ui.Down(ui.At(200 + 29, 700), 1);
    ui.Frame();
    ASSERT_TRUE(stick->IsHeld());
    // 29 of the 58 units is half travel, so the direction is 0.34 / 0.84, about 0.405.
    EXPECT_NEAR(stick->Horizontal(), (0.5f - 0.16f) / 0.84f, 1e-3f);

    // A second finger neither takes the stick nor releases it when it lifts.
    ui.Down(ui.At(200 - 58, 700), 2);
    ui.Frame();
    ui.Up(ui.At(200 - 58, 700), 2);
    ui.Frame();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_GT(stick->Horizontal(), 0.0f);

    // Dragging past the rim keeps the thumb on the rim and the direction at length 1.
    ui.Move(ui.At(200, 700 - 300), 1);
    ui.Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);  // canvas y grows downwards, screen y up
    EXPECT_NEAR(stick->Knob()->anchoredPosition().y, 58.0f, 1e-3f);
    // The shadow follows the knob 3 units lower: 55 under a knob at 58, and -3 at rest.
    EXPECT_NEAR(stick->KnobShadow()->anchoredPosition().y, 55.0f, 1e-3f);

    // The finger lifts 300 units from the centre, well outside the base, and the stick must still
    // let go.
    ui.Up(ui.At(200, 400), 1);
    ui.Frame();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(stick->Knob()->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(stick->KnobShadow()->anchoredPosition(), Vec2(0, -3));
}

TEST_F(JoystickScene, ADeadZoneTouchMovesTheThumbOnly) {
    ui.Down(ui.At(200 + 9, 700), 1);
    ui.Frame();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_NEAR(stick->Knob()->anchoredPosition().x, 9.0f, 1e-3f);
}

// Both releases are checked without a frame in between, so they have to happen inside SendFocus
// and SetEnabled themselves.
TEST_F(JoystickScene, LosingFocusOrDisablingReleasesTheStick) {
    ui.Down(ui.At(250, 700), 1);
    ui.Frame();
    ASSERT_TRUE(stick->IsHeld());
    ui.eng().SendFocus(false);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    ui.eng().SendFocus(true);

    // Finger 1 has been down since the start of the test, so it is lifted before finger 3 takes
    // the stick for the second half.
    ui.Up(ui.At(250, 700), 1);
    ui.Frame();
    ui.Down(ui.At(250, 700), 3);
    ui.Frame();
    ASSERT_TRUE(stick->IsHeld());
    stick->SetEnabled(false);
    EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
}  // namespace kv

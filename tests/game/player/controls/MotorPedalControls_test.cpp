/*
 * Checks the gas and brake pedals that take the run toggle's place on the HUD while riding. The
 * first tests cover the pure parts: surface colours, icon quads and layout. The fixture then
 * builds a small HUD with a run toggle and a parking button and hands both to MotorPedalControls,
 * which adds the pedals. Refresh drives the switch: it shows the pedals, hides the toggle and
 * moves the parking button, or puts things back. Touches go in through simulated input and need a
 * frame before their effect is read.
 */
#include "game/player/controls/MotorPedalControls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "game/player/controls/MotorPedal.h"
#include "game/player/controls/MotorPedalIcon.h"
#include "game/player/controls/SprintToggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;

// Compares the channels with a small tolerance, because the blended colours come from float
// arithmetic.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(MotorPedalTest, SurfaceColours) {
    const Color rest{0.2f, 0.4f, 0.6f, 0.5f};
    ExpectColor(MotorPedal::SurfaceColor(rest, false, true), rest);
    ExpectColor(
        MotorPedal::SurfaceColor(rest, true, true),
        {0.2f + 0.8f * 0.42f, 0.4f + 0.6f * 0.42f, 0.6f + 0.4f * 0.42f, 0.5f + 0.5f * 0.42f});
    ExpectColor(MotorPedal::SurfaceColor(rest, false, false),
                {0.2f * 0.65f, 0.4f * 0.65f, 0.6f * 0.65f, 0.5f + 0.5f * 0.35f});
}

TEST(MotorPedalIconTest, GasIsTallWithFourRidgesBrakeIsWideWithThree) {
    std::array<MotorPedalIcon::Quad, MotorPedalIcon::kMaxQuads> quads;
    // Quads fills the caller's array and returns how many entries it used. Index 2 is the plate, 3
    // the face, and the ridges start at 4, which makes 8 for the gas pedal and 7 for the brake.
    // Sizes and positions are fractions of the icon.
    ASSERT_EQ(MotorPedalIcon::Quads(false, quads), 8);
    EXPECT_FLOAT_EQ(quads[2].fraction.width, 0.46f);
    EXPECT_FLOAT_EQ(quads[2].fraction.height, 0.77f);
    EXPECT_FALSE(quads[2].tinted);
    // The face is the plate inset; the last ridge sits 3 x 0.14 above the first.
    EXPECT_FLOAT_EQ(quads[3].fraction.x, 0.27f + 0.04f);
    EXPECT_FLOAT_EQ(quads[3].fraction.height, 0.77f - 0.09f);
    EXPECT_FLOAT_EQ(quads[7].fraction.y, 0.19f + 0.12f + 0.42f);
    EXPECT_FLOAT_EQ(quads[7].fraction.width, 0.46f - 0.2f);

    ASSERT_EQ(MotorPedalIcon::Quads(true, quads), 7);
    EXPECT_FLOAT_EQ(quads[2].fraction.x, 0.08f);
    EXPECT_FLOAT_EQ(quads[2].fraction.width, 0.84f);
    // Plate bottom 0.34, first ridge 0.12 above it, and the third ridge two steps of 0.14 higher:
    // 0.74.
    EXPECT_FLOAT_EQ(quads[6].fraction.y, 0.34f + 0.12f + 0.28f);
}

// The positions are centres. Park to brake is half of 160 plus half of 110 plus a gap of 12, so
// 147; brake to gas is 110 + 12 = 122. That puts the brake at -247 and the gas pedal at -369, on
// the toggle's height of 120.
TEST(MotorPedalControlsTest, LayoutRightToLeft) {
    const MotorPedalControls::Layout l = MotorPedalControls::LayoutFor({-90, 120}, 110, 160);
    EXPECT_EQ(l.park, Vec2(-100, 120));
    EXPECT_EQ(l.brake, Vec2(-100 - 135 - 12, 120));
    EXPECT_EQ(l.gas, Vec2(-100 - 147 - 110 - 12, 120));
}

class PedalScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& hud = ui.Box("Safe Area", ui.root(), 0, 0, 1600, 900).gameObject();
        engine::RectTransform& sprintRect = ui.Box("Sprint", hud, 0, 0, 110, 110);
        sprintRect.SetAnchors({1, 0}, {1, 0});
        sprintRect.SetPivot({0.5f, 0.5f});
        sprintRect.SetAnchoredPosition({-90, 120});
        sprintRect.gameObject().AddComponent<engine::Image>();
        sprintRect.gameObject().AddComponent<engine::Button>();
        for (const char* child : {"Ring", "Surface", "Icon"}) {
            auto& image = ui.Box(child, sprintRect.gameObject(), 0, 0, 100, 100)
                              .gameObject()
                              .AddComponent<engine::Image>();
            // The grey the run toggle's test expects to see again once the toggle is disabled.
            image.color = {0.3f, 0.3f, 0.3f, 1};
            // Keeps the pictures from catching the pointer, so a tap reaches the button beneath
            // them.
            image.raycastTarget = false;
        }
        sprint = &sprintRect.gameObject().AddComponent<SprintToggle>();
        park = &ui.Box("Park", hud, 0, 0, 160, 70);
        park->SetAnchors({1, 0}, {1, 0});
        park->SetAnchoredPosition({-300, 260});
        // Built last because it takes references to the finished toggle and parking button. The
        // 160 is the parking button's width, as in the layout test.
        controls.emplace(*sprint, *park, nullptr, 160.0f);
        ui.Frame();
    }

    // Gives screen coordinates, which is what the injected pointers use. Run a frame after showing
    // the pedals before asking for it.
    Vec2 CentreOf(MotorPedal* pedal) const {
        return engine::ScreenRectOf(pedal->gameObject()).center();
    }

    uitest::UiScene ui;
    SprintToggle* sprint = nullptr;
    engine::RectTransform* park = nullptr;
    // Optional because the HUD has to exist before it can be constructed. As the last member it is
    // also destroyed first, while the scene is still there.
    std::optional<MotorPedalControls> controls;
};

TEST_F(PedalScene, PedalsAreBuiltHiddenAndLabelled) {
    EXPECT_FALSE(controls->Gas()->gameObject().activeSelf());
    EXPECT_FALSE(controls->Brake()->gameObject().activeSelf());
    EXPECT_EQ(controls->Gas()->gameObject().name(), "Gas");
    EXPECT_EQ(controls->Brake()->gameObject().name(), "Rem");
    controls->Refresh(true, true, true);
    EXPECT_EQ(engine::TextOf(controls->Gas()->gameObject()), "GAS");
    EXPECT_EQ(engine::TextOf(controls->Brake()->gameObject()), "REM");
    EXPECT_TRUE(controls->Brake()->GetComponentInChildren<MotorPedalIcon>(true)->Brake());
}

TEST_F(PedalScene, RidingShowsThePedalsAndMovesTheParkingButton) {
    controls->Refresh(true, true, true);
    ui.Frame();
    EXPECT_FALSE(sprint->gameObject().activeSelf());
    // The parking button's place and the brake's below are those worked out in the layout test,
    // here reached through Refresh.
    EXPECT_EQ(park->anchoredPosition(), Vec2(-100, 120));
    EXPECT_TRUE(controls->Gas()->gameObject().activeSelf());
    EXPECT_EQ(engine::RectTransform::Of(controls->Brake()->gameObject()).anchoredPosition(),
              Vec2(-247, 120));

    ui.Down(CentreOf(controls->Gas()), 4);
    ui.Frame();
    EXPECT_TRUE(controls->Accelerating());
    // Becoming unusable while held lets go at once.
    controls->Refresh(true, true, false);
    EXPECT_FALSE(controls->Accelerating());
    // Finger 4 was still down when the pedal let go, so it is lifted before the pedals are hidden.
    ui.Up(CentreOf(controls->Gas()), 4);
    ui.Frame();

    controls->Refresh(false, false, false);
    EXPECT_TRUE(sprint->gameObject().activeSelf());
    // Hiding restores the position the parking button had in SetUp.
    EXPECT_EQ(park->anchoredPosition(), Vec2(-300, 260));
    EXPECT_FALSE(controls->Gas()->gameObject().activeSelf());
}

// The bag and phone's group beside the pedals: lifted clear of them while they show, wherever it
// rests and however its pivot sits, and put back where it was once they hide.
TEST_F(PedalScene, TheSharedCornerStandsAboveThePedalsWhileTheyShow) {
    struct Row {
        const char* what;
        float pivotY;
        Vec2 rest;
        float liftedY;
    };
    // The pedals' tops at 120 + 55; the group is 132 tall.
    const Row rows[] = {
        {"bottom pivot, resting low", 0.0f, {-190, 118}, 175 + MotorPedalControls::Gap},
        {"centre pivot, resting low", 0.5f, {-190, 118}, 175 + MotorPedalControls::Gap + 66},
        {"already above them", 0.0f, {-190, 400}, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The group shares the parking button's parent and gets the same anchors, so its heights
        // compare directly with the pedals'. With a centre pivot the anchored position is half of
        // 132, or 66, above the bottom edge, which is why that row expects 66 more.
        engine::RectTransform& group =
            ui.Box(row.what, park->parentRect()->gameObject(), 0, 0, 132, 132);
        group.SetAnchors({1, 0}, {1, 0});
        group.SetPivot({0.5f, row.pivotY});
        group.SetAnchoredPosition(row.rest);
        controls->LiftWhileShown(group);
        controls->Refresh(true, true, true);
        ui.Frame();
        EXPECT_EQ(group.anchoredPosition(), Vec2(row.rest.x, row.liftedY));
        const engine::Rect gas = engine::ScreenRectOf(controls->Gas()->gameObject());
        const engine::Rect lifted = engine::ScreenRectOf(group.gameObject());
        // An intersection without height means the two rectangles at most touch.
        EXPECT_LE(gas.Intersect(lifted).height, 0.0f);
        // Hiding also leaves the pedals down for the next row, which then starts from its own rest
        // position.
        controls->Refresh(false, false, false);
        EXPECT_EQ(group.anchoredPosition(), row.rest);
    }
}

TEST_F(PedalScene, OnlyThePrimaryButtonOfTheHoldingFingerCounts) {
    controls->Refresh(true, true, true);
    ui.Frame();
    const Vec2 brake = CentreOf(controls->Brake());
    ui.input.InjectPointer(engine::PointerAction::Down, 0, brake, 1);  // a secondary button
    ui.Frame();
    EXPECT_FALSE(controls->Braking());
    ui.input.InjectPointer(engine::PointerAction::Up, 0, brake, 1);
    ui.Frame();

    ui.Down(brake, 5);
    ui.Frame();
    ASSERT_TRUE(controls->Braking());
    // A second finger on the same pedal must not take over the hold, so its lift leaves the brake
    // on.
    ui.Down(brake, 6);
    ui.Frame();
    ui.Up(brake, 6);
    ui.Frame();
    EXPECT_TRUE(controls->Braking());
    // Release lets go although finger 5 is still down.
    controls->Release();
    EXPECT_FALSE(controls->Braking());
}

TEST_F(PedalScene, DisposeGivesTheRunToggleBack) {
    controls->Refresh(true, true, true);
    // Disposed while the pedals show, the case in which the toggle is hidden and has to be brought
    // back.
    controls->Dispose();
    ui.Frame();
    EXPECT_TRUE(sprint->gameObject().activeSelf());
    EXPECT_EQ(controls->Gas(), nullptr);
    EXPECT_EQ(ui.root().Find("Safe Area/Gas"), nullptr);
}

TEST_F(PedalScene, TheRunToggleFlipsOnTapAndForgetsItWhenDisabled) {
    const Color original{0.3f, 0.3f, 0.3f, 1};
    ui.Tap(engine::ScreenRectOf(sprint->gameObject()).center());
    EXPECT_TRUE(sprint->IsActive());
    ExpectColor(sprint->IconImage()->color, SprintToggle::kActiveColor);
    ExpectColor(sprint->RingImage()->color, SprintToggle::kActiveColor);

    sprint->SetEnabled(false);
    EXPECT_FALSE(sprint->IsActive());
    ExpectColor(sprint->IconImage()->color, original);
    sprint->SetEnabled(true);
    // A single tap must end switched on; two listeners would flip it on and straight off again.
    ui.Tap(engine::ScreenRectOf(sprint->gameObject()).center());
    EXPECT_TRUE(sprint->IsActive());  // one listener after re-enabling, not two
}

}  // namespace
}  // namespace kv

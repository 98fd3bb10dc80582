// The night shade and the HUD's sun and moon by the hour of the game clock.
#include "game/core/hud/DayNightOverlay.h"

#include <gtest/gtest.h>

#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// The easing is t*t*(3 - 2t). At 05:45 dawn is at t = 0.75, eased to 0.84375, leaving 0.15625 of
// darkness. At 17:30 the two-hour dusk is at t = 0.25, which gives the same 0.15625 from the other
// side.
TEST(DayNightOverlayTest, DawnTakesAnHourAndDuskTwoBothEased) {
    struct Case {
        double hour;
        float darkness;
    };
    for (const Case c :
         {Case{0.0, 1.0f}, Case{4.0 + 59.0 / 60, 1.0f}, Case{5.0, 1.0f}, Case{5.5, 0.5f},
          Case{5.75, 0.15625f}, Case{6.0, 0.0f}, Case{12.0, 0.0f}, Case{16.0 + 59.0 / 60, 0.0f},
          Case{17.0, 0.0f}, Case{17.5, 0.15625f}, Case{18.0, 0.5f}, Case{18.5, 0.84375f},
          Case{19.0, 1.0f}, Case{23.99, 1.0f}}) {
        EXPECT_NEAR(DayNightOverlay::DarknessAt(c.hour), c.darkness, 1e-6) << c.hour;
    }
}

class OverlayScene : public testing::Test {
protected:
    void SetUp() override {
        session = &w.Load("GamePlay");
        overlay = session->GetComponent<DayNightOverlay>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->shade.get(), nullptr);
        ASSERT_NE(overlay->weather.get(), nullptr);
        // With the scale at 0 a step adds no game time, so the hour set by At is exactly the one
        // the overlay draws.
        engine::Time::SetTimeScale(0);
    }
    // The added 24 hours keep gameSeconds positive for hours before 08:00: At(5.5) gives 21.5
    // hours, which is 05:30 on the second day. The step then lets the session refresh the overlay.
    void At(double hourOfDay) {
        // gameSeconds 0 is 08:00 of the first day.
        session->State().gameSeconds = (hourOfDay + 24.0 - 8.0) * 3600.0;
        w.Step();
    }

    SessionWorld w;
    LifeGameSession* session = nullptr;
    DayNightOverlay* overlay = nullptr;
};

TEST_F(OverlayScene, NightShadesTheStreetAndShowsTheMoon) {
    At(22.0);
    const engine::Color shade = overlay->shade->color;
    EXPECT_FLOAT_EQ(shade.r, 0.025f);
    EXPECT_FLOAT_EQ(shade.g, 0.045f);
    EXPECT_FLOAT_EQ(shade.b, 0.12f);
    // 0.82 is the alpha at full darkness; partial darkness scales it, so half dark below gives
    // 0.41.
    EXPECT_FLOAT_EQ(shade.a, 0.82f);
    EXPECT_TRUE(overlay->canvas->enabled());
    EXPECT_EQ(overlay->weather->sprite, overlay->moonIcon);
    EXPECT_EQ(overlay->weather->color, DayNightOverlay::MoonTint);

    At(5.5);  // half dark: still the moon
    EXPECT_FLOAT_EQ(overlay->shade->color.a, 0.41f);
    EXPECT_EQ(overlay->weather->color, DayNightOverlay::MoonTint);
    At(17.5);
    EXPECT_NEAR(overlay->shade->color.a, 0.15625f * 0.82f, 1e-6);
    // The icon follows the darkness: at 0.15625 it already shows the day, while at 0.5 above it
    // still showed the moon.
    EXPECT_EQ(overlay->weather->color, overlay->dayIconColor);
}

TEST_F(OverlayScene, DaylightSwitchesTheShadeCanvasOff) {
    At(12.0);
    EXPECT_FALSE(overlay->canvas->enabled());
    EXPECT_EQ(overlay->shade->color.a, 0.0f);
    EXPECT_EQ(overlay->weather->sprite, overlay->dayIcon);
    EXPECT_EQ(overlay->weather->color, overlay->dayIconColor);
}

TEST_F(OverlayScene, DisablingPutsTheDayBackAndDestroyingTakesTheShadeAlong) {
    At(23.0);
    ASSERT_TRUE(overlay->canvas->enabled());
    // The expectations right after this run without a step, so disabling must restore the day at
    // once rather than on the next refresh.
    overlay->SetEnabled(false);
    EXPECT_FALSE(overlay->canvas->enabled());
    EXPECT_EQ(overlay->weather->color, overlay->dayIconColor);
    w.Step();  // a disabled overlay is left alone by the controller's refresh
    EXPECT_FALSE(overlay->canvas->enabled());

    // The root is fetched while the overlay still exists, because the pointer to it lives in the
    // component about to be destroyed. The Ref then reports whether the object is gone after the
    // next step.
    engine::GameObject* root = overlay->root.get();
    ASSERT_NE(root, nullptr);
    engine::Ref<engine::GameObject> watch = root;
    engine::Destroy(overlay);
    w.Step();
    EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace kv

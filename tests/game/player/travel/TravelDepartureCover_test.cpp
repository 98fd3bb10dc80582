// The cover that fades in over the main menu while the next scene's pictures decode and its build
// is spread over frames: it lies above everything, swallows taps, keeps trips possible (it is not
// a trip), and goes with the scene it lies on.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/life/RentalGameState.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

TravelLoadingPanel* CoverIn(engine::Scene& scene) {
    return scene.FindFirstObjectOfType<TravelLoadingPanel>(true);
}

TEST(TravelDepartureCoverTest, FadesInOverTheSceneLeftAndGoesWithIt) {
    SessionWorld world;
    world.Register("Menu", [](engine::Scene&) {});
    world.Register("Street", [](engine::Scene&) {});
    world.eng().scenes().LoadScene("Menu");
    world.Step();
    engine::Scene& menu = world.active();

    TravelLoadingPanel::CoverDeparture();
    TravelLoadingPanel* cover = CoverIn(menu);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsCover());
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
    world.Run(TravelLoadingPanel::FadeSeconds / 2);
    EXPECT_GT(cover->Opacity(), 0.0f);
    EXPECT_LT(cover->Opacity(), 1.0f);
    world.Run(TravelLoadingPanel::FadeSeconds);
    EXPECT_FLOAT_EQ(cover->Opacity(), 1.0f);

    world.eng().scenes().LoadScene("Street");
    world.Step();
    ASSERT_EQ(world.active().name(), "Street");
    EXPECT_EQ(CoverIn(world.active()), nullptr);
    EXPECT_EQ(world.eng().scenes().FindFirstObjectOfType<TravelLoadingPanel>(true), nullptr);
}

}  // namespace
}  // namespace kv

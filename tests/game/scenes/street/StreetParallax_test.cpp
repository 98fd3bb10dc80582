#include "game/scenes/street/StreetParallax.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/street/StreetSky.h"

namespace kv {
namespace {

// The far band slides past the camera at (1 - follow) of the street's pace and always keeps a
// copy under the camera, however far he walked, either way.
TEST(StreetParallaxTest, TheBandSlidesSlowerThanTheStreetAndNeverRunsOut) {
    const float tile = 12.0f;
    for (const float follow : {0.65f, 0.92f}) {
        float previousOffset = StreetParallax::BandX(0.0f, follow, tile, 0.0f);
        for (float camera = -7.0f; camera <= 67.0f; camera += 0.5f) {
            const float band = StreetParallax::BandX(camera, follow, tile, 0.0f);
            // The copy at the band's origin starts at most one tile left of the camera.
            EXPECT_LE(band, camera);
            EXPECT_GT(band, camera - tile);
            const float offset = camera - band;
            const float slid = std::fmod(offset - previousOffset + tile, tile);
            // Half a unit of walking moves the far picture (1 - follow) of it on the screen.
            if (camera > -7.0f) {
                EXPECT_NEAR(slid, 0.5f * (1.0f - follow), 1e-3f) << camera;
            }
            previousOffset = offset;
        }
    }
    // Clouds drift by themselves with a standing camera.
    EXPECT_NE(StreetParallax::BandX(3, 0.92f, tile, 0.0f),
              StreetParallax::BandX(3, 0.92f, tile, 1.0f));
}

TEST(StreetSkyTest, ClearByDayWarmAtDuskDeepAtNightAndTheLampsLitAfterDark) {
    const engine::Color noon = StreetSky::SkyTint(12.0);
    EXPECT_FLOAT_EQ(noon.r, 1.0f);
    EXPECT_FLOAT_EQ(noon.b, 1.0f);
    const engine::Color dusk = StreetSky::SkyTint(17.5);
    EXPECT_GT(dusk.r, dusk.b);  // warm
    const engine::Color night = StreetSky::SkyTint(23.0);
    EXPECT_LT(night.r, 0.3f);
    EXPECT_GT(night.b, night.r);
    EXPECT_EQ(StreetSky::LampGlow(12.0), 0.0f);
    EXPECT_EQ(StreetSky::LampGlow(23.0), 1.0f);
    EXPECT_EQ(StreetSky::LampGlow(3.0), 1.0f);
}

}  // namespace
}  // namespace kv

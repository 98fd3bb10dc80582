#include "game/scenes/Areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/session/LifeGameSession.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelArrivalSpot.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

bool Registered(const std::string& scene) {
    const std::vector<std::string> scenes = SceneRegistry::Scenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// An area the life is played in must be built, carry the life windows and have a spot where a
// trip sets the player down; an area row without its facts would be a street no rule knows.
TEST(AreasTest, EveryPlayedAreaIsBuiltCarriesTheLifeWindowsAndCanBeReached) {
    for (const AreaFact& fact : AreaTable::All()) {
        SCOPED_TRACE(std::string(fact.id));
        EXPECT_EQ(LifeGameSession::IsGameplayScene(fact.id), fact.gameplay);
        if (!fact.gameplay)
            continue;
        const Area* area = Areas::Find(fact.id);
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->lifeWindows && area->sleep);
        EXPECT_TRUE(TravelArrivalSpot::For(fact.id, TravelLoadingKind::Ojek).has_value());
    }
    for (const Area& area : Areas::All()) {
        SCOPED_TRACE(area.id);
        EXPECT_NE(AreaTable::Find(area.id), nullptr);
        if (area.street != nullptr) {
            EXPECT_TRUE(Registered(area.id));
        }
    }
}

// Each pin of the travel map leads to its own area, stands apart from the others, and the
// paid ride and the free ride offer the same places in the same order.
TEST(AreasTest, TheMapHasOnePinPerDestination) {
    const auto& paid = OjekTravelUI::OjekTargets();
    const auto& free = OjekTravelUI::FreeRideTargets();
    std::set<std::string> scenes;
    std::set<std::pair<float, float>> pins;
    for (std::size_t i = 0; i < paid.size(); ++i) {
        SCOPED_TRACE(paid[i].Scene);
        const AreaFact* fact = AreaTable::Find(paid[i].Scene);
        ASSERT_NE(fact, nullptr);
        EXPECT_TRUE(fact->gameplay);
        EXPECT_EQ(free[i].Scene, paid[i].Scene);
        EXPECT_EQ(paid[i].Cost, OjekTravelUI::Fare);
        EXPECT_EQ(free[i].Cost, 0);
        scenes.insert(paid[i].Scene);
        pins.insert({fact->mapPin.x, fact->mapPin.y});
    }
    EXPECT_EQ(scenes.size(), paid.size());
    EXPECT_EQ(pins.size(), paid.size());
    // Only the ride to the traffic light asks for the silver paint.
    for (const auto& row : paid)
        EXPECT_EQ(row.RequiresPaint, row.Scene == areas::CityCentre) << row.Scene;
}

}  // namespace
}  // namespace kv

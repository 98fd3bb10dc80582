/*
 * Checks the flies that gather around an unwashed player. The first tests cover the count by hours
 * and the fly's picture without a scene. The others load the shared street, move the last bath
 * into the past, run a frame and read the swarm's count, mesh and renderer. They also check that
 * the swarm goes away when the player is hidden, dead or washed, and comes back afterwards.
 */
#include "game/player/effects/PlayerFlySwarm.h"

#include <gtest/gtest.h>

#include "engine/world/MeshRenderer.h"
#include "tests/game/player/effects/EffectsWorld.h"

namespace kv {
namespace {

using effects_test::EffectsTest;

constexpr double kHour = 3600.0;

TEST(PlayerFlySwarmCountTest, OneFlyFromTwelveHoursThenOneAnHourUpToSixtyFour) {
    struct Case {
        double seconds;
        int flies;
    };
    // From 12 hours on the count is the whole hours past 12 plus one: 20 hours give 9 and 75 give
    // 64, where it stops. A bath in the future, at -5 hours, counts as none.
    for (const Case c : {Case{0, 0}, Case{11 * kHour + 59 * 60, 0}, Case{12 * kHour, 1},
                         Case{12 * kHour + 3599, 1}, Case{20 * kHour, 9}, Case{74 * kHour, 63},
                         Case{75 * kHour, 64}, Case{900 * kHour, 64}, Case{-5 * kHour, 0}}) {
        EXPECT_EQ(PlayerFlySwarm::CountAt(c.seconds), c.flies) << c.seconds / kHour << " h";
    }
}

TEST(PlayerFlySwarmCountTest, TheFlyPictureHasItsBodyInTheMiddleAndWingsAtTheSides) {
    // Rows are 11 characters wide, so index 5 is the middle column.
    const auto& rows = PlayerFlySwarm::Pattern();
    for (const char* row : rows)
        EXPECT_EQ(std::string(row).size(), 11u);
    EXPECT_EQ(rows[0][5], '#');
    EXPECT_EQ(rows[2][0], 'w');
    EXPECT_EQ(rows[6][0], '.');
}

class FlySwarmTest : public EffectsTest {
protected:
    // Moves the bath back instead of running the clock forward, so the rest of the life stays as
    // it was. The frame lets the swarm recount.
    void Unwashed(double hours) {
        Life().lastBathGameSeconds = Life().gameSeconds - hours * kHour;
        Frames(1);
    }
    enum class Hide { Disabled, Transparent, Dead, Bathed };
    // Turns one reason for having no flies on or off. Bathed has nothing to undo, because the
    // Unwashed call that follows moves the bath back again.
    void Set(Hide what, bool on) {
        switch (what) {
            case Hide::Disabled:
                sprite->SetEnabled(!on);
                break;
            case Hide::Transparent:
                sprite->SetColor({1, 1, 1, on ? 0.0f : 1.0f});
                break;
            case Hide::Dead:
                Life().vitals.hp = on ? 0 : 150;
                break;
            case Hide::Bathed:
                if (on)
                    Life().lastBathGameSeconds = Life().gameSeconds;
                break;
        }
    }
};

TEST_F(FlySwarmTest, TheSwarmGrowsWithTheHoursAndOneMeshHoldsThem) {
    Load();
    Unwashed(11.9);
    EXPECT_EQ(flies->VisibleCount(), 0);
    EXPECT_EQ(flies->SwarmRenderer(), nullptr);  // nothing built before the first fly

    Unwashed(20);
    EXPECT_EQ(flies->VisibleCount(), 9);
    ASSERT_NE(flies->SwarmRenderer(), nullptr);
    EXPECT_TRUE(flies->SwarmRenderer()->enabled());
    // The vertices have room for the full swarm, 64 flies of 4 corners, while the indices cover
    // only the visible ones at 6 each: 54 for 9 flies and 384 for 64.
    EXPECT_EQ(flies->Mesh()->vertices().size(), 256u);
    EXPECT_EQ(flies->Mesh()->indices().size(), 9u * 6u);
    EXPECT_EQ(flies->SwarmRenderer()->sortingOrder(), sprite->sortingOrder() + 16);

    Unwashed(80);
    EXPECT_EQ(flies->Mesh()->indices().size(), 64u * 6u);
    // Around the head: the mesh's centre 78% up the 1.9-unit frame from its bottom edge.
    const float bottom = -6.0f / 200.0f;
    // 78% of 1.9 is 1.482, less the 0.03 below the feet: about 1.452.
    EXPECT_NEAR(flies->Mesh()->bounds().center.y, bottom + 0.78f * 1.9f, 1e-4f);
    EXPECT_EQ(&flies->SwarmRenderer()->gameObject(), world.Find("Player/Kawanan Lalat"));
}

TEST_F(FlySwarmTest, NoFliesOnADeadOrHiddenPlayerAndABathClearsThem) {
    Load();
    for (const Hide what : {Hide::Disabled, Hide::Transparent, Hide::Dead, Hide::Bathed}) {
        SCOPED_TRACE(static_cast<int>(what));
        Unwashed(30);
        // 30 hours are 18 past the twelfth, plus one: 19 flies. Asserting this first shows that
        // the zero below comes from the state just set.
        ASSERT_EQ(flies->VisibleCount(), 19);
        Set(what, true);
        Frames(1);
        EXPECT_EQ(flies->VisibleCount(), 0);
        // The renderer is switched off but kept, so it can be reused when the flies return.
        EXPECT_FALSE(flies->SwarmRenderer()->enabled());
        Set(what, false);
        Unwashed(30);
        EXPECT_EQ(flies->VisibleCount(), 19);
    }
}

}  // namespace
}  // namespace kv

/*
 * Checks how a player's view, input length and flags become the one activity whose rates the body
 * lives by. Without a player, or while riding, the body idles whatever the other inputs say. On
 * foot, running needs both the run key and real movement; in the top-down view it also outranks
 * directing traffic, which otherwise applies even when standing still.
 */
#include "game/core/life/PlayerMotion.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using View = PlayerMotion::View;

// Flags left out of a row's motion stay false, so each row names only what matters to it.
struct MotionCase {
    const char* what;
    PlayerMotion motion;
    LifeActivity want;
};

// Input lengths just either side of the threshold, so that a drifting stick at rest never
// counts as walking.
constexpr float kStill = 0.0001f;
constexpr float kMoving = 0.00011f;

TEST(PlayerMotionTest, ChoosesTheActivityTheBodyLivesByThePlayersMovement) {
    const MotionCase cases[] = {
        {"no player", {View::None, 1.0f, true, false, true}, LifeActivity::Idle},
        {"side view at rest", {View::SideView, kStill, true}, LifeActivity::Idle},
        {"side view walking", {View::SideView, kMoving, false}, LifeActivity::Walking},
        {"side view running", {View::SideView, 1.0f, true}, LifeActivity::Running},
        {"side view riding", {View::SideView, 1.0f, true, true}, LifeActivity::Idle},
        {"top-down at rest", {View::TopDown, kStill}, LifeActivity::Idle},
        {"top-down walking", {View::TopDown, kMoving}, LifeActivity::Walking},
        {"top-down running", {View::TopDown, 1.0f, true}, LifeActivity::Running},
        {"running past the traffic",
         {View::TopDown, 1.0f, true, false, true},
         LifeActivity::Running},
        {"walking while directing",
         {View::TopDown, 1.0f, false, false, true},
         LifeActivity::TrafficDirecting},
        {"standing while directing",
         {View::TopDown, 0.0f, true, false, true},
         LifeActivity::TrafficDirecting},
        {"running key held at rest", {View::TopDown, 0.0f, true}, LifeActivity::Idle},
    };
    // The row's name is printed on failure, as the activities alone would not tell which row
    // broke.
    for (const MotionCase& c : cases)
        EXPECT_EQ(c.motion.Activity(), c.want) << c.what;
}

}  // namespace
}  // namespace kv

#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "game/street_jobs/uturn/TopDownCarModel.h"

namespace kv {
namespace {

constexpr float HalfTurn = std::numbers::pi_v<float>;

CarPose QueuedAt(std::int32_t d, TopDownVehicleKind kind) {
    const float sign = static_cast<float>(d);
    return CarPose({-TopDownCarModel::QueueStopRear(kind) * sign, 3.2f * sign},
                   d > 0 ? 0.0f : HalfTurn, kind);
}

CarPose GoalFor(std::int32_t d, TopDownVehicleKind kind) {
    const float sign = static_cast<float>(d);
    return CarPose({-8.4f * sign, -3.2f * sign}, d > 0 ? HalfTurn : 0.0f, kind);
}

std::uint64_t CellOf(std::int64_t ix, std::int64_t iy, std::int64_t ih, bool reverse) {
    return static_cast<std::uint64_t>(((ix * 128 + iy) * 36 + ih) * 2 + (reverse ? 1 : 0));
}

// Drives a plan in full and checks every pose against the road and the obstacles.
CarPose DrivePlan(CarPose pose, const std::vector<TurnControl>& plan,
                  const std::vector<CarPose>& obstacles) {
    for (const TurnControl& control : plan) {
        pose = TopDownCarModel::Move(pose, control.Distance, control.Steer);
        EXPECT_FALSE(TopDownCarModel::HitsRoad(pose, 0.0f));
        for (const CarPose& obstacle : obstacles)
            EXPECT_FALSE(TopDownCarModel::Overlaps(pose, obstacle, 0.0f));
    }
    return pose;
}

TEST(TopDownTurnPlanner, AStartAtTheGoalGivesAnEmptyPlan) {
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Hatchback);
    CarPose start = goal;
    start.Rear.x += 0.3f;
    const auto plan = TopDownTurnPlanner::Find(start, goal, {}, false, 10, std::nullopt, 0.48f);
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->empty());
}

TEST(TopDownTurnPlanner, NoNodesMeansNoPath) {
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Hatchback);
    EXPECT_FALSE(TopDownTurnPlanner::Find(goal, goal, {}, true, 0, std::nullopt, 0.48f));
}

TEST(TopDownTurnPlanner, EveryKindFindsAUTurnFromItsQueueStop) {
    for (const std::int32_t d : {1, -1}) {
        for (int k = 0; k < 4; ++k) {
            const auto kind = static_cast<TopDownVehicleKind>(k);
            SCOPED_TRACE(testing::Message() << "direction " << d << " kind " << k);
            const CarPose start = QueuedAt(d, kind);
            const CarPose goal = GoalFor(d, kind);
            auto plan = TopDownTurnPlanner::Find(start, goal, {}, false, 5000, std::nullopt, 0.48f);
            if (!plan)
                plan = TopDownTurnPlanner::Find(start, goal, {}, true, 28000, std::nullopt, 0.48f);
            ASSERT_TRUE(plan.has_value());
            const CarPose end = DrivePlan(start, *plan, {});
            EXPECT_LT((end.Rear - goal.Rear).Magnitude(), 0.65f);
            for (const TurnControl& control : *plan) {
                EXPECT_NEAR(std::fabs(control.Distance), 0.7f, 1e-6f);
                // Backwards only straight or at full lock towards the clear right side.
                if (control.Distance < 0.0f) {
                    EXPECT_TRUE(control.Steer == 0.0f || control.Steer == 34.0f) << control.Steer;
                }
            }
            // The last move is forward: a turn never ends in reverse.
            if (!plan->empty()) {
                EXPECT_GT(plan->back().Distance, 0.0f);
            }
        }
    }
}

TEST(TopDownTurnPlanner, APlanKeepsClearOfTheOtherQueuedCarsAndThePlayer) {
    const CarPose start = QueuedAt(1, TopDownVehicleKind::Minivan);
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Minivan);
    const std::vector<CarPose> obstacles = {
        QueuedAt(-1, TopDownVehicleKind::Bus),
        CarPose({-16.0f, 3.2f}, 0.0f, TopDownVehicleKind::Truck)};
    const TopDownVector player{-2.0f, -4.8f};
    auto plan = TopDownTurnPlanner::Find(start, goal, obstacles, true, 28000, player, 0.48f);
    ASSERT_TRUE(plan.has_value());
    for (const CarPose& sample : TopDownTurnPlanner::Trace(start, *plan))
        EXPECT_FALSE(TopDownCarModel::HitsPedestrian(sample, player, 0.48f));
    DrivePlan(start, *plan, obstacles);
}

TEST(TopDownTurnPlanner, AGoalInsideAnObstacleExhaustsTheNodes) {
    const CarPose start = QueuedAt(1, TopDownVehicleKind::Hatchback);
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Hatchback);
    const std::vector<CarPose> obstacles = {goal};
    EXPECT_FALSE(TopDownTurnPlanner::Find(start, goal, obstacles, true, 2000, std::nullopt, 0.48f));
}

TEST(TopDownTurnPlanner, ReverseSteeringFollowsTheRightSide) {
    const CarPose pose({0.0f, -5.0f}, 0.0f, TopDownVehicleKind::Hatchback);
    EXPECT_EQ(TopDownTurnPlanner::ReverseSteer(pose, {}, std::nullopt, 0.48f), 34.0f);
    // A car 0.2 m off the right side is within the side range plus the obstacle margin.
    const std::vector<CarPose> right = {
        CarPose({0.0f, -7.0f}, 0.0f, TopDownVehicleKind::Hatchback)};
    EXPECT_EQ(TopDownTurnPlanner::ReverseSteer(pose, right, std::nullopt, 0.48f), 0.0f);
    const TopDownVector player{1.15f, -6.3f};
    EXPECT_EQ(TopDownTurnPlanner::ReverseSteer(pose, {}, player, 0.48f), 0.0f);
    // The road edge on the right of a car in the outer lane.
    const CarPose outer({0.0f, -7.4f}, 0.0f, TopDownVehicleKind::Hatchback);
    EXPECT_EQ(TopDownTurnPlanner::ReverseSteer(outer, {}, std::nullopt, 0.48f), 0.0f);
}

TEST(TopDownTurnPlanner, CellsRoundHalvesToEvenAndWrapTheHeading) {
    const auto at = [](float x, float heading) {
        return CarPose({x, 0.0f}, heading, TopDownVehicleKind::Hatchback);
    };
    EXPECT_EQ(TopDownTurnPlanner::Key(at(0.25f, 0.0f), 1), CellOf(40, 24, 0, false));
    EXPECT_EQ(TopDownTurnPlanner::Key(at(0.75f, 0.0f), 1), CellOf(42, 24, 0, false));
    EXPECT_EQ(TopDownTurnPlanner::Key(at(0.0f, 2.0f * HalfTurn), -1), CellOf(40, 24, 0, true));
    EXPECT_EQ(TopDownTurnPlanner::Key(at(0.0f, 2.0f * HalfTurn), 1),
              TopDownTurnPlanner::Key(at(0.0f, 0.0f), 1));
    EXPECT_EQ(TopDownTurnPlanner::Key(at(0.0f, -HalfTurn / 2.0f), 1), CellOf(40, 24, 27, false));
}

TEST(TopDownTurnPlanner, TraceSamplesEachControlInQuarters) {
    const CarPose start({-8.4f, 3.2f}, 0.0f, TopDownVehicleKind::Hatchback);
    const std::vector<TurnControl> path = {{-34.0f, 0.7f}, {34.0f, -0.7f}};
    const std::vector<CarPose> poses = TopDownTurnPlanner::Trace(start, path);
    ASSERT_EQ(poses.size(), 9u);
    EXPECT_EQ(poses.front().Rear, start.Rear);
    const CarPose driven =
        TopDownCarModel::Move(TopDownCarModel::Move(start, 0.7f, -34.0f), -0.7f, 34.0f);
    EXPECT_NEAR(poses.back().Rear.x, driven.Rear.x, 1e-5f);
    EXPECT_NEAR(poses.back().Rear.y, driven.Rear.y, 1e-5f);
    EXPECT_NEAR(poses.back().Heading, driven.Heading, 1e-5f);
}

TEST(TopDownTurnPlanner, EqualScoresLeaveTheHeapInItsOwnOrder) {
    TopDownTurnPlanner::Heap heap;
    for (int tag = 0; tag < 4; ++tag) {
        TopDownTurnPlanner::Node node;
        node.Cost = static_cast<float>(tag);
        node.Score = 1.0f;
        heap.Push(node);
    }
    TopDownTurnPlanner::Node low;
    low.Cost = 9.0f;
    low.Score = 0.5f;
    heap.Push(low);
    // The last entry moved to the root is never displaced by an equal child.
    std::vector<float> order;
    while (heap.Count() > 0)
        order.push_back(heap.Pop().Cost);
    EXPECT_EQ(order, (std::vector<float>{9.0f, 1.0f, 3.0f, 2.0f, 0.0f}));
}

// A plan written one letter a move: L, S, R for steering -34, 0, 34 degrees forward, lower
// case backwards; "none" when no plan is found.
std::string Spelled(const std::optional<std::vector<TurnControl>>& plan) {
    if (!plan)
        return "none";
    std::string letters;
    for (const TurnControl& control : *plan) {
        char letter = control.Steer < 0.0f ? 'L' : (control.Steer > 0.0f ? 'R' : 'S');
        if (control.Distance < 0.0f)
            letter = static_cast<char>(letter - 'A' + 'a');
        letters += letter;
    }
    return letters;
}

// Plans on staged roads, move for move: the search's shortcuts (what one expansion cannot
// reach, a goal that cannot be met) must never change which plan it returns.
TEST(TopDownTurnPlanner, StagedRoadsKeepTheirPlansMoveForMove) {
    using Kind = TopDownVehicleKind;
    const std::vector<CarPose> queues = {QueuedAt(-1, Kind::Bus),
                                         CarPose({-16.0f, 3.2f}, 0.0f, Kind::Truck),
                                         CarPose({15.9f, -3.2f}, HalfTurn, Kind::Minivan)};
    struct Row {
        const char* name;
        CarPose start;
        Kind kind;
        std::int32_t direction;
        std::vector<CarPose> obstacles;
        std::optional<TopDownVector> player;
        bool reverse;
        std::string plan;
    };
    const std::vector<CarPose> open;
    const std::vector<CarPose> parked = {CarPose({-13.2f, -3.2f}, HalfTurn, Kind::Hatchback)};
    const std::vector<Row> rows = {
        {"open road", QueuedAt(1, Kind::Hatchback), Kind::Hatchback, 1, open, std::nullopt, false,
         "SSSSLLLLLLLLLLLLLLLLLLLRR"},
        {"bus backs up", QueuedAt(-1, Kind::Bus), Kind::Bus, -1, open, std::nullopt, true,
         "SSSSSSSLLLLLLLLLLLLrrrrrrrLLLLLLLLLLLLLLL"},
        {"between queues", QueuedAt(1, Kind::Minivan), Kind::Minivan, 1, queues,
         TopDownVector{-2.0f, -4.8f}, true, "SLLLLLLLrLLLLLLLLLLL"},
        {"truck into the car behind it", QueuedAt(1, Kind::Truck), Kind::Truck, 1, queues,
         TopDownVector{0.5f, -1.0f}, true, "none"},
        {"player beside the gap", QueuedAt(1, Kind::Hatchback), Kind::Hatchback, 1, queues,
         TopDownVector{-4.0f, -1.0f}, true, "SSSSLLLLLLLLLLLLLLLLLLSSR"},
        {"re-plan mid-turn", CarPose({-1.5f, 1.0f}, -1.2f, Kind::Minivan), Kind::Minivan, 1, queues,
         TopDownVector{-5.0f, -5.0f}, true, "rrLLLLLLLSLSSSL"},
        {"car parked past the goal", QueuedAt(1, Kind::Hatchback), Kind::Hatchback, 1, parked,
         std::nullopt, true, "SSSSLLLLLLLLLLLLLLLLLLLRR"},
    };
    for (const Row& row : rows) {
        const auto plan =
            TopDownTurnPlanner::Find(row.start, GoalFor(row.direction, row.kind), row.obstacles,
                                     row.reverse, row.reverse ? 28000 : 5000, row.player, 0.48f);
        EXPECT_EQ(Spelled(plan), row.plan) << row.name;
    }
}

// A car at the stop asks again and again; a remembered answer must never stand in for a
// question that changed, however little.
TEST(TopDownTurnPlanner, AnAnswerAskedAgainIsTheSameAndAChangedQuestionIsSearchedAnew) {
    const CarPose start = QueuedAt(1, TopDownVehicleKind::Hatchback);
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Hatchback);
    const std::vector<CarPose> queues = {QueuedAt(-1, TopDownVehicleKind::Bus)};
    const auto ask = [&](std::optional<TopDownVector> player, float radius) {
        return Spelled(TopDownTurnPlanner::Find(start, goal, queues, true, 28000, player, radius));
    };
    // Standing just past the goal, the player leaves no way in: the search runs out of nodes.
    const TopDownVector closing{-7.0f, -3.0f};
    EXPECT_EQ(ask(closing, 0.48f), "none");
    const std::string open = ask(std::nullopt, 0.48f);
    EXPECT_NE(open, "none");
    EXPECT_EQ(ask(closing, 0.48f), "none");
    EXPECT_EQ(ask(std::nullopt, 0.48f), open);
    // The player a step aside: a question of its own, with a way through.
    EXPECT_NE(ask(TopDownVector{-7.0f, -6.0f}, 0.48f), "none");
}

// The player's circle is tested by its squared radius, so a radius given negative keeps the
// player just as far away: a shortcut that takes the radius as it comes would let cars brush
// past him. Players stand beside the open road's turn, where the shortcuts decide.
TEST(TopDownTurnPlanner, ANegativePlayerRadiusPlansAsItsSize) {
    const CarPose start = QueuedAt(1, TopDownVehicleKind::Hatchback);
    const CarPose goal = GoalFor(1, TopDownVehicleKind::Hatchback);
    const auto plan = TopDownTurnPlanner::Find(start, goal, {}, false, 5000, std::nullopt, 0.48f);
    ASSERT_TRUE(plan.has_value());
    const std::vector<CarPose> trace = TopDownTurnPlanner::Trace(start, *plan);
    int changed = 0;
    // Players on lines across the turn in steps of 5 mm, so some stand within rounding of a
    // body's reach.
    for (std::size_t i = 4; i < trace.size(); i += 16)
        for (float across = 1.0f; across < 2.2f; across += 0.005f) {
            const TopDownVector player = trace[i].Center() + trace[i].Side() * across;
            const auto sized = [&](float radius) {
                return Spelled(
                    TopDownTurnPlanner::Find(start, goal, {}, false, 5000, player, radius));
            };
            const std::string positive = sized(0.9f);
            EXPECT_EQ(sized(-0.9f), positive) << "player at " << player.x << ", " << player.y;
            changed += positive != Spelled(plan) ? 1 : 0;
        }
    // The players stand close enough to change some plans.
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace kv

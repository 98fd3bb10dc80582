// The planner's answers as they were recorded before its search was made faster, digested in
// blocks: thousands of questions a search may meet (starts anywhere over the gap, cars parked
// or queued anywhere, the player anywhere, any node bound), every reservation attempt of a
// populated road with the player on a half-metre grid over the gap and the lanes beside it,
// and minutes of traffic with a wandering player. A change to one move of one plan, to one
// failure, or to one car's motion changes a digest.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownTrafficRandom.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

// A namespace of its own: the unity build joins this file with the planner's other tests.
namespace kv::planner_answers_test {
namespace {

constexpr float HalfTurn = std::numbers::pi_v<float>;
constexpr float PlannedRadius = 0.28f + 0.2f;
using Plan = std::optional<std::vector<TurnControl>>;

class Digest {
public:
    void Add(std::uint64_t value) { hash_ = (hash_ ^ value) * 1099511628211ull; }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const Plan& plan) {
        if (!plan) {
            Add(std::uint64_t{0xDEAD});
            return;
        }
        Add(static_cast<std::uint64_t>(plan->size()));
        for (const TurnControl& control : *plan) {
            Add(control.Steer);
            Add(control.Distance);
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

class Draw {
public:
    explicit Draw(std::uint64_t seed) : random_(seed) {}
    float Between(float low, float high) {
        return low + static_cast<float>(random_.NextDouble()) * (high - low);
    }
    std::int32_t Below(std::int32_t n) { return random_.NextInt(n); }
    TopDownVehicleKind Kind() { return static_cast<TopDownVehicleKind>(Below(4)); }

private:
    TopDownTrafficRandom random_;
};

CarPose QueuedAt(std::int32_t d, TopDownVehicleKind kind, float back = 0.0f) {
    const float sign = static_cast<float>(d);
    return CarPose(
        {-(TopDownCarModel::QueueStopRear(kind) + back) * sign, TopDownCarModel::InnerY * sign},
        d > 0 ? 0.0f : HalfTurn, kind);
}

CarPose GoalFor(std::int32_t d, TopDownVehicleKind kind) {
    const float sign = static_cast<float>(d);
    return CarPose({-TopDownCarModel::StopRear * sign, -TopDownCarModel::InnerY * sign},
                   d > 0 ? HalfTurn : 0.0f, kind);
}

Plan RandomQuestion(Draw& draw) {
    const TopDownVehicleKind kind = draw.Kind();
    const std::int32_t d = draw.Below(2) == 0 ? 1 : -1;
    const CarPose start = draw.Below(2) == 0
                              ? QueuedAt(d, kind)
                              : CarPose({draw.Between(-8.0f, 8.0f), draw.Between(-7.0f, 7.0f)},
                                        draw.Between(-HalfTurn, HalfTurn), kind);
    std::vector<CarPose> obstacles;
    for (std::int32_t n = draw.Below(5); n > 0; --n) {
        const TopDownVehicleKind other = draw.Kind();
        if (draw.Below(3) == 0)
            obstacles.emplace_back(
                TopDownVector{draw.Between(-14.0f, 14.0f), draw.Between(-8.0f, 8.0f)},
                draw.Between(-HalfTurn, HalfTurn), other);
        else
            obstacles.push_back(
                QueuedAt(draw.Below(2) == 0 ? 1 : -1, other, draw.Between(0.0f, 10.0f)));
    }
    std::optional<TopDownVector> player;
    if (draw.Below(4) != 0)
        player = TopDownVector{draw.Between(-10.0f, 10.0f), draw.Between(-8.0f, 8.0f)};
    const bool reverse = draw.Below(2) == 0;
    const std::int32_t maxNodes =
        draw.Below(3) == 0 ? 1 + draw.Below(28000) : (reverse ? 28000 : 5000);
    const float radius = draw.Below(5) == 0 ? draw.Between(0.0f, 1.0f) : PlannedRadius;
    return TopDownTurnPlanner::Find(start, GoalFor(d, kind), obstacles, reverse, maxNodes, player,
                                    radius);
}

TEST(TopDownTurnPlannerAnswers, RandomQuestionsGetTheRecordedAnswers) {
    Draw draw(20261228);
    std::vector<std::uint64_t> blocks;
    for (int block = 0; block < 10; ++block) {
        Digest digest;
        for (int i = 0; i < 300; ++i)
            digest.Add(RandomQuestion(draw));
        blocks.push_back(digest.Value());
    }
    const std::vector<std::uint64_t> recorded = {
        15493253511536090728u, 12128876056766853557u, 6099632914834578480u,  10836434777423661497u,
        9695021912722174875u,  2329217904802257082u,  15031250685516218995u, 9011561710852609703u,
        15115004857124673092u, 9297136349242400863u};
    EXPECT_EQ(blocks, recorded);
}

// What the simulation asks at a reservation attempt of the first queued car of either side.
TEST(TopDownTurnPlannerAnswers, ReservationAttemptsWithThePlayerOnAGridGetTheRecordedAnswers) {
    const TopDownTrafficSimulation road(true, 1);
    std::vector<std::uint64_t> sides;
    for (const std::int32_t d : {1, -1}) {
        const TopDownCar* first = nullptr;
        const float sign = static_cast<float>(d);
        for (const auto& car : road.Cars())
            if (car->WantsTurn && car->Direction == d &&
                (first == nullptr || car->Pose.Rear.x * sign > first->Pose.Rear.x * sign))
                first = car.get();
        ASSERT_NE(first, nullptr);
        const CarPose start = QueuedAt(d, first->Pose.Kind);
        const CarPose goal = GoalFor(d, first->Pose.Kind);
        std::vector<CarPose> obstacles;
        for (const auto& car : road.Cars())
            if (car.get() != first && car->WantsTurn && std::fabs(car->Pose.Rear.x) < 17.0f)
                obstacles.push_back(car->Pose);
        Digest digest;
        for (float x = -10.0f; x <= 10.0f; x += 0.5f)
            for (float y = -8.0f; y <= 8.0f; y += 0.5f) {
                const TopDownVector player{x, y};
                Plan plan = TopDownTurnPlanner::Find(start, goal, obstacles, false, 5000, player,
                                                     PlannedRadius);
                digest.Add(plan);
                if (!plan)
                    digest.Add(TopDownTurnPlanner::Find(start, goal, obstacles, true, 28000, player,
                                                        PlannedRadius));
            }
        sides.push_back(digest.Value());
    }
    const std::vector<std::uint64_t> recorded = {16387883260219223434u, 17709026740354143954u};
    EXPECT_EQ(sides, recorded);
}

// Two minutes of traffic with the player walking about the gap, now and then off the road,
// whistling every 15 s: every car's pose each second, and the turns the planner made possible.
TEST(TopDownTurnPlannerAnswers, TrafficOnSeveralSeedsMovesAsRecorded) {
    std::vector<std::uint64_t> runs;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        TopDownTrafficSimulation sim(true, seed);
        Draw draw(seed);
        TopDownVector player{0.0f, 0.0f};
        TopDownVector target = player;
        Digest digest;
        for (int frame = 0; frame < 120 * 60; ++frame) {
            if (frame % 240 == 0)
                target = {draw.Between(-8.0f, 8.0f), draw.Between(-7.0f, 7.0f)};
            const TopDownVector toward = target - player;
            const float distance = toward.Magnitude();
            if (distance > 0.05f)
                player += toward * (0.05f / distance);
            const bool onRoad = (frame / 600) % 3 != 2;
            sim.SetPlayerObstacle(onRoad ? std::optional<TopDownVector>(player) : std::nullopt,
                                  0.28f);
            if (frame % 900 == 100)
                sim.BlowWhistle();
            sim.Advance(1.0f / 60.0f);
            if (frame % 60 != 59)
                continue;
            for (const auto& car : sim.Cars()) {
                digest.Add(car->Pose.Rear.x);
                digest.Add(car->Pose.Rear.y);
                digest.Add(car->Pose.Heading);
            }
        }
        digest.Add(static_cast<std::uint64_t>(sim.CompletedTurns()));
        digest.Add(static_cast<std::uint64_t>(sim.ReverseManeuvers()));
        runs.push_back(digest.Value());
    }
    const std::vector<std::uint64_t> recorded = {5798762856604681277u, 18177142024222528855u,
                                                 15700982293015381868u};
    EXPECT_EQ(runs, recorded);
}

}  // namespace
}  // namespace kv::planner_answers_test

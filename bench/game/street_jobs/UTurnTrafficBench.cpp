// The U-turn traffic runs every frame and its planner inside a sub-step, both on the main
// thread. Each is measured beside its floor, the collision tests the same work cannot avoid:
//   - the busiest sub-step (both through lanes full, six queued cars a side, a turning car
//     yielding) beside that sub-step's overlap tests alone;
//   - the planner's worst call (28,000 nodes taken, no path) beside the collision tests of
//     28,000 expansions alone, each pose tested against everything: the planner now skips what
//     an expansion cannot reach, so this is the work those skips save rather than a floor.
//     UTurnPlannerCallsBench gives the worst of the calls the road makes beside their median.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownManeuverSensors.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

namespace {

using kv::CarPose;
using kv::TopDownCarModel;
using kv::TopDownTrafficSimulation;
using kv::TopDownVector;
using kv::TopDownVehicleKind;

constexpr float Pi = std::numbers::pi_v<float>;
constexpr std::array<TopDownVehicleKind, 4> Kinds{
    TopDownVehicleKind::Hatchback, TopDownVehicleKind::Minivan, TopDownVehicleKind::Truck,
    TopDownVehicleKind::Bus};

// Six queued cars a side closed up to the line, twelve through cars a side spread over the
// road, then run until a car turns and stands yielding to them.
std::unique_ptr<TopDownTrafficSimulation> BusyRoad() {
    auto sim = std::make_unique<TopDownTrafficSimulation>(false, 20261101);
    for (const int d : {1, -1}) {
        float rear = TopDownCarModel::QueueStopRear(Kinds[0]);
        for (int i = 0; i < 6; ++i) {
            sim->Add(d, true, -rear * static_cast<float>(d),
                     Kinds[static_cast<std::size_t>(i % 2)]);
            rear += 7.5f;
        }
        for (int i = 0; i < 12; ++i)
            sim->Add(d, false, (-42.0f + 7.4f * static_cast<float>(i)) * static_cast<float>(d),
                     Kinds[static_cast<std::size_t>(i % 2)]);
    }
    for (int step = 0; step < 3000; ++step) {
        const kv::TopDownCar* turning = sim->TurningCar();
        if (turning != nullptr && turning->YieldingForTraffic && turning->Retry < 0.1f)
            break;
        sim->Advance(0.02f);
    }
    return sim;
}

// Half a second of sub-steps from each busy road: short enough that the yielding car does not
// reach its re-plan (1.2 s of standing), which is the planner's cost, measured below.
constexpr int StepsPerRoad = 25;

void BM_BusiestSubStep(benchmark::State& state) {
    std::unique_ptr<TopDownTrafficSimulation> sim;
    int used = StepsPerRoad;
    std::size_t cars = 0;
    for (auto _ : state) {
        if (used == StepsPerRoad) {
            state.PauseTiming();
            sim = BusyRoad();
            cars = sim->Cars().size();
            used = 0;
            state.ResumeTiming();
        }
        sim->Advance(0.02f);
        ++used;
    }
    state.counters["cars"] = static_cast<double>(cars);
}
BENCHMARK(BM_BusiestSubStep)->Unit(benchmark::kMicrosecond)->Iterations(20 * StepsPerRoad);

// The overlap tests of that sub-step: every lane car's look-ahead and its move, the turning
// car's sensor scan and its move, and the four entry checks.
int SubStepOverlapTests(const TopDownTrafficSimulation& sim) {
    const kv::TopDownCarList& cars = sim.Cars();
    int hits = 0;
    const auto againstAll = [&](const CarPose& pose, const kv::TopDownCar* self, float margin) {
        for (const auto& other : cars)
            if (other.get() != self && TopDownCarModel::Overlaps(pose, other->Pose, margin))
                return true;
        return false;
    };
    for (const auto& car : cars) {
        if (car.get() == sim.TurningCar()) {
            const auto reading = kv::TopDownManeuverSensors::Scan(
                *car, cars, sim.PlayerObstacle(), sim.PlayerRadius(),
                kv::TopDownManeuverSensors::RangeForSpeed(car->Speed, car->Pose.Kind));
            hits += reading.PathBlocked() ? 1 : 0;
        } else {
            const float reach = car->Speed * car->Speed * 0.125f + 3.0f;
            for (float s = 0.25f; s <= reach; s += 0.5f) {
                const CarPose ahead = TopDownCarModel::Move(car->Pose, s, car->Steer);
                if (TopDownCarModel::HitsRoad(ahead, 0.08f) || againstAll(ahead, car.get(), 0.3f))
                    break;
            }
        }
        const CarPose next = TopDownCarModel::Move(car->Pose, car->Speed * 0.02f, car->Steer);
        hits += TopDownCarModel::HitsRoad(next, 0.0f) || againstAll(next, car.get(), 0.04f);
    }
    for (const int d : {1, -1})
        for (const float y : {3.2f, 6.6f}) {
            const CarPose entry({-43.0f * static_cast<float>(d), y * static_cast<float>(d)},
                                d > 0 ? 0.0f : Pi, TopDownVehicleKind::Hatchback);
            hits += againstAll(entry, nullptr, 0.2f);
        }
    return hits;
}

void BM_BusiestSubStepOverlapFloor(benchmark::State& state) {
    const auto sim = BusyRoad();
    for (auto _ : state)
        benchmark::DoNotOptimize(SubStepOverlapTests(*sim));
    state.counters["cars"] = static_cast<double>(sim->Cars().size());
}
BENCHMARK(BM_BusiestSubStepOverlapFloor)->Unit(benchmark::kMicrosecond);

// A hatchback at its queue stop with the populated queues around it and the player standing
// just past its goal, in the way of every approach: the search takes all its nodes and finds
// nothing. (A goal taken by a parked car the planner knows at once to be out of reach.)
struct NoPath {
    CarPose start{{-8.4f, 3.2f}, 0.0f, TopDownVehicleKind::Hatchback};
    CarPose goal{{-8.4f, -3.2f}, Pi, TopDownVehicleKind::Hatchback};
    std::vector<CarPose> obstacles;
    TopDownVector player{-7.0f, -3.0f};

    NoPath() {
        const TopDownTrafficSimulation populated(true, 1);
        for (const auto& car : populated.Cars())
            if (car->WantsTurn && car->Id != 1 && std::fabs(car->Pose.Rear.x) < 17.0f)
                obstacles.push_back(car->Pose);
    }
};

void BM_PlannerWorstCall(benchmark::State& state) {
    const NoPath stage;
    // The player a hair aside every other call: the planner answers a question asked again
    // from memory, and that is not what this measures.
    float shift = 0.0f;
    int planned = 0;
    for (auto _ : state) {
        shift = shift == 0.0f ? 0.01f : 0.0f;
        const auto plan = kv::TopDownTurnPlanner::Find(
            stage.start, stage.goal, stage.obstacles, true, 28000,
            TopDownVector{stage.player.x, stage.player.y + shift}, 0.48f);
        planned += plan ? 1 : 0;
    }
    state.counters["planned"] = planned;
}
BENCHMARK(BM_PlannerWorstCall)->Unit(benchmark::kMillisecond);

// The tests in their cheapest form: one body per pose, the obstacles' bodies made once.
bool Blocked(const CarPose& pose, const NoPath& stage,
             const std::vector<TopDownCarModel::Body>& obstacles) {
    if (std::fabs(pose.Rear.x) > 14.0f)
        return true;
    const TopDownCarModel::Body body(pose);
    if (TopDownCarModel::HitsRoad(body, 0.08f) ||
        TopDownCarModel::HitsPedestrian(body, stage.player, 0.48f))
        return true;
    for (const TopDownCarModel::Body& obstacle : obstacles)
        if (TopDownCarModel::Overlaps(body, obstacle, 0.16f))
            return true;
    return false;
}

// The collision work of one expansion, as the search does it: the reverse-steer probe, then
// each forward move and the one backward move, five sub-poses each up to the first contact.
bool MoveClear(CarPose pose, float gear, float steer, const NoPath& stage,
               const std::vector<TopDownCarModel::Body>& obstacles) {
    for (int sub = 0; sub < 5; ++sub) {
        pose = TopDownCarModel::Move(pose, gear * 0.14f, steer);
        if (Blocked(pose, stage, obstacles))
            return false;
    }
    return true;
}

int ExpansionTests(const CarPose& pose, const NoPath& stage,
                   const std::vector<TopDownCarModel::Body>& obstacles) {
    int clear = 0;
    for (const float steer : {-34.0f, 0.0f, 34.0f})
        clear += MoveClear(pose, 1.0f, steer, stage, obstacles) ? 1 : 0;
    // The right-side probe: up to four shifted poses.
    float reverse = 34.0f;
    const TopDownVector right = pose.Side() * -1.0f;
    for (int i = 1; i <= 3 && reverse > 0.0f; ++i) {
        CarPose shifted = pose;
        shifted.Rear += right * std::min(0.075f * static_cast<float>(i), 0.225f);
        if (Blocked(shifted, stage, obstacles))
            reverse = 0.0f;
    }
    clear += MoveClear(pose, -1.0f, reverse, stage, obstacles) ? 1 : 0;
    return clear;
}

// 28,000 poses a search could take: spread over the planner's x bounds, across the road and
// over all headings, and, like every node it takes, clear of the road, the player and the cars.
std::vector<CarPose> SearchAreaPoses(const NoPath& stage) {
    const std::vector<TopDownCarModel::Body> obstacles(stage.obstacles.begin(),
                                                       stage.obstacles.end());
    std::vector<CarPose> poses;
    for (int i = 0; poses.size() < 28000; ++i) {
        const float x = -14.0f + 28.0f * static_cast<float>((i * 37) % 280) / 280.0f;
        const float y = -7.5f + 15.0f * static_cast<float>((i * 11) % 100) / 100.0f;
        const float h = -Pi + 2.0f * Pi * static_cast<float>(i % 36) / 36.0f;
        const CarPose pose({x, y}, h, TopDownVehicleKind::Hatchback);
        if (!Blocked(pose, stage, obstacles))
            poses.push_back(pose);
    }
    return poses;
}

void BM_PlannerWorstCallCollisionFloor(benchmark::State& state) {
    const NoPath stage;
    const std::vector<CarPose> poses = SearchAreaPoses(stage);
    for (auto _ : state) {
        const std::vector<TopDownCarModel::Body> obstacles(stage.obstacles.begin(),
                                                           stage.obstacles.end());
        int clear = 0;
        for (const CarPose& pose : poses)
            clear += ExpansionTests(pose, stage, obstacles);
        benchmark::DoNotOptimize(clear);
    }
}
BENCHMARK(BM_PlannerWorstCallCollisionFloor)->Unit(benchmark::kMillisecond);

}  // namespace

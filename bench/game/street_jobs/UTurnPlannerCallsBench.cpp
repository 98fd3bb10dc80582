// The turn planner's stall on the main thread, as the simulation meets it: one reservation
// attempt is a forward-only search and, when that fails, a search with reversing, both inside
// one sub-step. The attempts are those of the first queued car of either side on a populated
// road, with the player standing anywhere on a grid over the gap and both lanes beside it,
// including where he closes every way through (the full 5,000 + 28,000 nodes, no plan).
// Reported: the worst attempt beside the median attempt of the same run, each attempt timed
// alone and taken at its fastest over the iterations, since the machine is shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

namespace {

using kv::CarPose;
using kv::TopDownCarModel;
using kv::TopDownTurnPlanner;
using kv::TopDownVector;

constexpr float Pi = std::numbers::pi_v<float>;
// The player's radius in the scene plus the margin the simulation plans with.
constexpr float PlannedRadius = 0.28f + 0.2f;

struct Attempt {
    CarPose start;
    CarPose goal;
    std::vector<CarPose> obstacles;
    std::optional<TopDownVector> player;
};

std::vector<Attempt> Attempts() {
    const kv::TopDownTrafficSimulation road(true, 1);
    std::vector<Attempt> attempts;
    for (const int d : {1, -1}) {
        const float sign = static_cast<float>(d);
        const kv::TopDownCar* first = nullptr;
        for (const auto& car : road.Cars())
            if (car->WantsTurn && car->Direction == d &&
                (first == nullptr || car->Pose.Rear.x * sign > first->Pose.Rear.x * sign))
                first = car.get();
        if (first == nullptr)
            continue;
        Attempt base;
        base.start = CarPose({-TopDownCarModel::QueueStopRear(first->Pose.Kind) * sign,
                              TopDownCarModel::InnerY * sign},
                             d > 0 ? 0.0f : Pi, first->Pose.Kind);
        base.goal = CarPose({-TopDownCarModel::StopRear * sign, -TopDownCarModel::InnerY * sign},
                            d > 0 ? Pi : 0.0f, first->Pose.Kind);
        for (const auto& car : road.Cars())
            if (car.get() != first && car->WantsTurn && std::fabs(car->Pose.Rear.x) < 17.0f)
                base.obstacles.push_back(car->Pose);
        attempts.push_back(base);
        for (float x = -8.0f; x <= 8.0f; x += 2.0f)
            for (float y = -7.0f; y <= 7.0f; y += 2.0f) {
                Attempt withPlayer = base;
                withPlayer.player = TopDownVector{x, y};
                attempts.push_back(withPlayer);
            }
    }
    return attempts;
}

bool Reserve(const Attempt& a) {
    auto plan = TopDownTurnPlanner::Find(a.start, a.goal, a.obstacles, false, 5000, a.player,
                                         PlannedRadius);
    if (!plan)
        plan = TopDownTurnPlanner::Find(a.start, a.goal, a.obstacles, true, 28000, a.player,
                                        PlannedRadius);
    return plan.has_value();
}

void BM_PlannerReservationAttempts(benchmark::State& state) {
    const std::vector<Attempt> attempts = Attempts();
    std::vector<double> fastest(attempts.size(), 1e9);
    int planned = 0;
    for (auto _ : state) {
        planned = 0;
        for (std::size_t i = 0; i < attempts.size(); ++i) {
            const auto begin = std::chrono::steady_clock::now();
            planned += Reserve(attempts[i]) ? 1 : 0;
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - begin;
            fastest[i] = std::min(fastest[i], took.count());
        }
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["worst_ms"] = sorted.back();
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["attempts"] = static_cast<double>(attempts.size());
    state.counters["without_plan"] = static_cast<double>(attempts.size()) - planned;
}
BENCHMARK(BM_PlannerReservationAttempts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

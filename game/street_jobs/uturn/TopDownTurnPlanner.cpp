#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownManeuverSensors.h"

namespace kv {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;
constexpr float RadToDeg = 57.29578f;
constexpr std::array<float, 3> SteerOptions{-34.0f, 0.0f, 34.0f};
constexpr float MoveLength = 0.7f;
constexpr int SubMoves = 5;
constexpr float SubMove = 0.14f;
constexpr float ForwardCost = 0.7f;
constexpr float ReverseCost = 0.945f;
constexpr float GearChangePenalty = 2.5f;
constexpr float SteerChangePenalty = 0.06f;
constexpr float GoalDistance = 0.65f;
constexpr float GoalHeading = 10.0f;
constexpr float SearchHalfX = 14.0f;
constexpr float RoadMargin = 0.08f;
constexpr float ObstacleMargin = 0.16f;
constexpr float StaleTolerance = 0.001f;

float WrapPositive(float value, float period) {
    value -= std::floor(value / period) * period;
    return std::clamp(value, 0.0f, period);
}

// Goal heading minus pose heading in degrees, in (-180, 180].
float HeadingDifference(const CarPose& pose, const CarPose& goal) {
    float delta = WrapPositive(goal.Heading * RadToDeg - pose.Heading * RadToDeg, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

using Body = TopDownCarModel::Body;

// What a sub-pose must keep clear of, with the obstacles' bodies worked out once per call.
struct Surroundings {
    std::span<const Body> obstacles;
    std::optional<TopDownVector> pedestrian;
    float pedestrianRadius = 0.0f;
};

bool Blocked(const CarPose& pose, const Surroundings& around) {
    const Body body(pose);
    if (TopDownCarModel::HitsRoad(body, RoadMargin))
        return true;
    if (around.pedestrian &&
        TopDownCarModel::HitsPedestrian(body, *around.pedestrian, around.pedestrianRadius))
        return true;
    for (const Body& obstacle : around.obstacles)
        if (TopDownCarModel::Overlaps(body, obstacle, ObstacleMargin))
            return true;
    return false;
}

float RightSideSteer(const CarPose& pose, const Surroundings& around) {
    const float reach = TopDownManeuverSensors::SideRangeFor(pose.Kind);
    const TopDownVector right = pose.Side() * -1.0f;
    for (int i = 1; 0.075f * static_cast<float>(i) < reach + 0.075f; ++i) {
        CarPose shifted = pose;
        shifted.Rear += right * std::min(0.075f * static_cast<float>(i), reach);
        if (Blocked(shifted, around))
            return 0.0f;
    }
    return TopDownCarModel::MaxSteer;
}

// The lowest cost recorded per cell. Open addressing over a table that is reused from call
// to call (a generation stamp empties it), so a search allocates nothing once warmed up.
class CellCosts {
public:
    void Begin(std::size_t expected) {
        std::size_t size = 1024;
        while (size < expected * 2)
            size *= 2;
        if (size > slots_.size()) {
            slots_.assign(size, Slot{});
            generation_ = 0;
        }
        ++generation_;
        mask_ = slots_.size() - 1;
        used_ = 0;
    }
    const float* Find(std::uint64_t key) const {
        for (std::size_t i = Hash(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.generation != generation_)
                return nullptr;
            if (slot.key == key)
                return &slot.cost;
        }
    }
    void Set(std::uint64_t key, float cost) {
        if ((used_ + 1) * 2 > slots_.size())
            Grow();
        Place(key, cost);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        float cost = 0.0f;
        std::uint32_t generation = 0;
    };

    std::size_t Hash(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    void Place(std::uint64_t key, float cost) {
        for (std::size_t i = Hash(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.generation != generation_) {
                slot = {key, cost, generation_};
                ++used_;
                return;
            }
            if (slot.key == key) {
                slot.cost = cost;
                return;
            }
        }
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const std::uint32_t live = generation_;
        slots_.assign(old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        generation_ = 1;
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.generation == live)
                Place(slot.key, slot.cost);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::uint32_t generation_ = 0;
};

struct Scratch {
    std::vector<Body> obstacles;
    TopDownTurnPlanner::Heap open;
    std::vector<TopDownTurnPlanner::Node> taken;
    CellCosts costs;
};

// The planner runs on the main thread every few sub-steps; its buffers are kept warm there.
Scratch& ScratchSpace() {
    thread_local Scratch scratch;
    return scratch;
}

bool MeetsGoal(const TopDownTurnPlanner::Node& node, const CarPose& goal) {
    return (node.Pose.Rear - goal.Rear).Magnitude() < GoalDistance &&
           std::fabs(HeadingDifference(node.Pose, goal)) < GoalHeading && node.Gear > 0;
}

std::vector<TurnControl> BuildPlan(const std::vector<TopDownTurnPlanner::Node>& taken,
                                   std::int32_t goal) {
    std::vector<TurnControl> plan;
    for (std::int32_t i = goal; taken[i].Parent != TopDownTurnPlanner::NoParent;
         i = taken[i].Parent)
        plan.push_back(taken[i].Control);
    std::reverse(plan.begin(), plan.end());
    return plan;
}

}  // namespace

void TopDownTurnPlanner::Heap::Push(const Node& node) {
    std::size_t i = nodes_.size();
    nodes_.push_back(node);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!(nodes_[parent].Score > node.Score))
            break;
        nodes_[i] = nodes_[parent];
        i = parent;
    }
    nodes_[i] = node;
}

TopDownTurnPlanner::Node TopDownTurnPlanner::Heap::Pop() {
    const Node top = nodes_.front();
    const Node moved = nodes_.back();
    nodes_.pop_back();
    const std::size_t count = nodes_.size();
    if (count == 0)
        return top;
    std::size_t i = 0;
    while (true) {
        const std::size_t left = 2 * i + 1;
        if (left >= count)
            break;
        std::size_t child = left;
        if (left + 1 < count && nodes_[left + 1].Score < nodes_[left].Score)
            child = left + 1;
        if (nodes_[child].Score >= moved.Score)
            break;
        nodes_[i] = nodes_[child];
        i = child;
    }
    nodes_[i] = moved;
    return top;
}

std::uint64_t TopDownTurnPlanner::Key(const CarPose& pose, std::int32_t gear) {
    // nearbyint rounds exact halves to the even neighbour in the default rounding mode.
    const auto ix = static_cast<std::int64_t>(std::nearbyint((pose.Rear.x + 20.0f) * 2.0f));
    const auto iy = static_cast<std::int64_t>(std::nearbyint((pose.Rear.y + 12.0f) * 2.0f));
    const float w = WrapPositive(pose.Heading, TwoPi);
    const auto ih = static_cast<std::int64_t>(std::nearbyint(w / (Pi / 18.0f))) % 36;
    const std::int64_t key = ((ix * 128 + iy) * 36 + ih) * 2 + (gear < 0 ? 1 : 0);
    return static_cast<std::uint64_t>(key);
}

float TopDownTurnPlanner::Heuristic(const CarPose& pose, const CarPose& goal) {
    return 1.15f * (pose.Rear - goal.Rear).Magnitude() +
           0.025f * std::fabs(HeadingDifference(pose, goal));
}

float TopDownTurnPlanner::ReverseSteer(const CarPose& pose, std::span<const CarPose> obstacles,
                                       std::optional<TopDownVector> pedestrian,
                                       float pedestrianRadius) {
    std::vector<Body> bodies(obstacles.begin(), obstacles.end());
    return RightSideSteer(pose, {bodies, pedestrian, pedestrianRadius});
}

std::vector<CarPose> TopDownTurnPlanner::Trace(const CarPose& start,
                                               std::span<const TurnControl> path) {
    std::vector<CarPose> poses;
    poses.reserve(1 + 4 * path.size());
    poses.push_back(start);
    for (const TurnControl& control : path)
        for (int quarter = 0; quarter < 4; ++quarter)
            poses.push_back(
                TopDownCarModel::Move(poses.back(), control.Distance * 0.25f, control.Steer));
    return poses;
}

std::optional<std::vector<TurnControl>> TopDownTurnPlanner::Find(
    const CarPose& start, const CarPose& goal, std::span<const CarPose> obstacles, bool reverse,
    std::int32_t maxNodes, std::optional<TopDownVector> pedestrian, float pedestrianRadius) {
    Scratch& scratch = ScratchSpace();
    Heap& open = scratch.open;
    std::vector<Node>& taken = scratch.taken;
    open.Clear();
    taken.clear();
    scratch.costs.Begin(static_cast<std::size_t>(std::max(0, maxNodes)) * 4);
    scratch.obstacles.clear();
    for (const CarPose& obstacle : obstacles)
        scratch.obstacles.emplace_back(obstacle);
    const Surroundings around{scratch.obstacles, pedestrian, pedestrianRadius};
    Node first;
    first.Pose = start;
    first.Score = Heuristic(start, goal);
    open.Push(first);
    while (true) {
        if (open.Count() == 0 || static_cast<std::int32_t>(taken.size()) >= maxNodes)
            return std::nullopt;
        const Node node = open.Pop();
        taken.push_back(node);
        const auto index = static_cast<std::int32_t>(taken.size() - 1);
        const float* recorded = scratch.costs.Find(Key(node.Pose, node.Gear));
        if (recorded != nullptr && *recorded < node.Cost - StaleTolerance)
            continue;
        if (MeetsGoal(node, goal))
            return BuildPlan(taken, index);
        const float reverseSteer = RightSideSteer(node.Pose, around);
        for (const std::int32_t gear : {1, -1}) {
            if (gear < 0 && !reverse)
                break;
            for (const float steer : SteerOptions) {
                if (gear < 0 && std::fabs(steer - reverseSteer) > 0.01f)
                    continue;
                CarPose pose = node.Pose;
                bool clear = true;
                for (int sub = 0; sub < SubMoves && clear; ++sub) {
                    pose = TopDownCarModel::Move(pose, static_cast<float>(gear) * SubMove, steer);
                    clear = std::fabs(pose.Rear.x) <= SearchHalfX && !Blocked(pose, around);
                }
                if (!clear)
                    continue;
                float cost = node.Cost + (gear > 0 ? ForwardCost : ReverseCost);
                if (gear != node.Gear)
                    cost += GearChangePenalty;
                if (std::fabs(steer - node.Control.Steer) > 0.1f)
                    cost += SteerChangePenalty;
                const std::uint64_t key = Key(pose, gear);
                const float* best = scratch.costs.Find(key);
                if (best != nullptr && *best <= cost)
                    continue;
                scratch.costs.Set(key, cost);
                Node next;
                next.Pose = pose;
                next.Parent = index;
                next.Control = {steer, static_cast<float>(gear) * MoveLength};
                next.Cost = cost;
                next.Gear = gear;
                next.Score = cost + Heuristic(pose, goal);
                open.Push(next);
            }
        }
    }
}

}  // namespace kv

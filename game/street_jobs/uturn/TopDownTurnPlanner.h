#pragma once
// Finds a drivable U-turn through the median gap: a best-first search over car poses whose
// moves are short arcs at one of three steering angles, forward or (when allowed) backward.
// Poses stay continuous but are merged into cells of 0.5 m x 0.5 m x 10 degrees per gear, which
// bounds the search. Stateless: every call starts from an empty heap and cost map. The same
// question asked again (a car retrying while nothing around it moved) gets the same answer
// without a second search.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/street_jobs/uturn/CarPose.h"
#include "game/street_jobs/uturn/TurnControl.h"

namespace kv {

class TopDownTurnPlanner {
public:
    static constexpr std::int32_t NoParent = -1;

    struct Node {
        CarPose Pose;
        std::int32_t Parent = NoParent;  // index among the nodes already taken
        TurnControl Control;             // what led here from the parent
        float Cost = 0.0f;
        float Score = 0.0f;  // cost plus heuristic
        std::int32_t Gear = 1;
    };

    // A binary min-heap on `Score`. The exact sift rules below decide between equal scores,
    // and so between paths of equal cost: the plans depend on them. The sifts move only a
    // score and the index of a node kept in push order, which `PopIndex` gives back.
    class Heap {
    public:
        std::size_t Count() const { return order_.size(); }
        void Clear() {
            order_.clear();
            nodes_.clear();
        }
        void Reserve(std::size_t n) {
            order_.reserve(n);
            nodes_.reserve(n);
        }
        void Push(const Node& node);
        Node Pop() { return nodes_[PopIndex()]; }
        // The popped node's place in push order; it stays readable until `Clear`.
        std::uint32_t PopIndex();
        const Node& At(std::uint32_t index) const { return nodes_[index]; }

    private:
        struct Entry {
            float score = 0.0f;
            std::uint32_t index = 0;
        };
        std::vector<Entry> order_;
        std::vector<Node> nodes_;
    };

    // None when no path is found within `maxNodes` heap pops; an empty plan when the start
    // already meets the goal.
    static std::optional<std::vector<TurnControl>> Find(const CarPose& start, const CarPose& goal,
                                                        std::span<const CarPose> obstacles,
                                                        bool reverse, std::int32_t maxNodes,
                                                        std::optional<TopDownVector> pedestrian,
                                                        float pedestrianRadius);
    // The start, then four poses per control at its quarter distances.
    static std::vector<CarPose> Trace(const CarPose& start, std::span<const TurnControl> path);
    static std::uint64_t Key(const CarPose& pose, std::int32_t gear);
    static float Heuristic(const CarPose& pose, const CarPose& goal);
    static float ReverseSteer(const CarPose& pose, std::span<const CarPose> obstacles,
                              std::optional<TopDownVector> pedestrian, float pedestrianRadius);

private:
    static std::optional<std::vector<TurnControl>> Search(const CarPose& start, const CarPose& goal,
                                                          std::span<const CarPose> obstacles,
                                                          bool reverse, std::int32_t maxNodes,
                                                          std::optional<TopDownVector> pedestrian,
                                                          float pedestrianRadius);
};

}  // namespace kv

#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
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

// std::nearbyint in the default rounding mode, which sends exact halves to the even neighbour,
// without its library call: below 2^22 adding and taking away 1.5 x 2^23 rounds to a whole
// number in that same mode, and both steps are exact otherwise.
float RoundHalfEven(float value) {
    constexpr float Shift = 12582912.0f;
    if (!(std::fabs(value) < 4194304.0f))
        return std::nearbyint(value);
    const float shifted = value + Shift;
    return shifted - Shift;
}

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
// A road part is left out where it is known to be out of reach.
struct Surroundings {
    std::span<const Body> obstacles;
    std::optional<TopDownVector> pedestrian;
    float pedestrianRadius = 0.0f;
    bool edges = true;
    bool leftMedian = true;
    bool rightMedian = true;
};

bool HitsRoad(const Body& body, const Surroundings& around) {
    return (around.edges && TopDownCarModel::HitsRoadEdge(body, RoadMargin)) ||
           (around.leftMedian &&
            TopDownCarModel::HitsBox(body, TopDownCarModel::LeftMedian, RoadMargin)) ||
           (around.rightMedian &&
            TopDownCarModel::HitsBox(body, TopDownCarModel::RightMedian, RoadMargin));
}

// `forward` is the pose's heading as a unit vector.
bool Blocked(const CarPose& pose, TopDownVector forward, const Surroundings& around) {
    if (!around.edges && !around.leftMedian && !around.rightMedian && !around.pedestrian &&
        around.obstacles.empty())
        return false;
    const Body body(pose, forward);
    if (HitsRoad(body, around))
        return true;
    if (around.pedestrian &&
        TopDownCarModel::HitsPedestrian(body, *around.pedestrian, around.pedestrianRadius))
        return true;
    for (const Body& obstacle : around.obstacles)
        if (TopDownCarModel::Overlaps(body, obstacle, ObstacleMargin))
            return true;
    return false;
}

// Rounding allowance for the proofs below: far above float error, far below a car's size.
constexpr float ProofSlack = 0.02f;

// How far any point of the car's body can get from where it stands during one expansion: a
// move drives 0.7 m and turns its body by at most 0.7 m of full lock, and the right-side probe
// shifts it sideways.
float ExpansionReach(TopDownVehicleKind kind) {
    const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
    const float turn =
        MoveLength * std::fabs(TopDownCarModel::Curvature(TopDownCarModel::MaxSteer, kind));
    const float sweep = MoveLength + turn * (dims.CenterOffset + (dims.Length + dims.Width) * 0.5f);
    return std::max(sweep, TopDownManeuverSensors::SideRangeFor(kind)) + ProofSlack;
}

// True when two intervals, given by centre and half extent, stay more than `gap` apart.
bool Apart(float a, float aHalf, float b, float bHalf, float gap) {
    return std::fabs(a - b) >= aHalf + bHalf + gap + ProofSlack;
}

// `swept` holds every body an expansion can test. Each collision test separates on the axes
// used here, so whatever `swept` keeps clear of, every tested body keeps clear of too.
bool EdgesOutOfReach(const Body& swept) {
    return std::fabs(swept.center.y) + swept.Reach({0.0f, 1.0f}) + RoadMargin <
           TopDownCarModel::RoadEdge - ProofSlack;
}

bool BoxOutOfReach(const Body& swept, const TopDownCarModel::Box& box) {
    const float halfX = box.Width * 0.5f;
    const float halfY = box.Height * 0.5f;
    return Apart(swept.center.x, swept.Reach({1.0f, 0.0f}), box.Min.x + halfX, halfX, RoadMargin) ||
           Apart(swept.center.y, swept.Reach({0.0f, 1.0f}), box.Min.y + halfY, halfY, RoadMargin);
}

bool PedestrianOutOfReach(const Body& swept, TopDownVector point, float radius) {
    const TopDownVector r = point - swept.center;
    const float along = std::max(0.0f, std::fabs(engine::Dot(swept.forward, r)) - swept.halfLength);
    const float across = std::max(0.0f, std::fabs(engine::Dot(swept.side, r)) - swept.halfWidth);
    const float clear = std::fabs(radius) + ProofSlack;  // a test squares the radius
    return along * along + across * across >= clear * clear;
}

bool ObstacleOutOfReach(const Body& swept, const Body& obstacle) {
    for (const TopDownVector axis : {obstacle.forward, obstacle.side}) {
        const float own = obstacle.Reach(axis);
        if (Apart(engine::Dot(axis, swept.center), swept.Reach(axis),
                  engine::Dot(axis, obstacle.center), own, ObstacleMargin))
            return true;
    }
    return false;
}

// The part of the surroundings one node's expansion can touch; `kept` holds its obstacles.
Surroundings WithinReach(const CarPose& pose, TopDownVector forward, float reach,
                         const Surroundings& all, std::vector<Body>& kept) {
    Body swept(pose, forward);
    swept.halfLength += reach;
    swept.halfWidth += reach;
    kept.clear();
    for (const Body& obstacle : all.obstacles)
        if (!ObstacleOutOfReach(swept, obstacle))
            kept.push_back(obstacle);
    Surroundings near{kept, all.pedestrian, all.pedestrianRadius};
    near.edges = !EdgesOutOfReach(swept);
    near.leftMedian = !BoxOutOfReach(swept, TopDownCarModel::LeftMedian);
    near.rightMedian = !BoxOutOfReach(swept, TopDownCarModel::RightMedian);
    if (near.pedestrian && PedestrianOutOfReach(swept, *near.pedestrian, near.pedestrianRadius))
        near.pedestrian.reset();
    return near;
}

float RightSideSteer(const CarPose& pose, TopDownVector forward, const Surroundings& around) {
    const float reach = TopDownManeuverSensors::SideRangeFor(pose.Kind);
    const TopDownVector right = TopDownVector{-forward.y, forward.x} * -1.0f;
    for (int i = 1; 0.075f * static_cast<float>(i) < reach + 0.075f; ++i) {
        CarPose shifted = pose;
        shifted.Rear += right * std::min(0.075f * static_cast<float>(i), reach);
        if (Blocked(shifted, forward, around))
            return 0.0f;
    }
    return TopDownCarModel::MaxSteer;
}

// Cosine and sine by heading. A search meets the same few thousand headings over and over:
// its moves turn by fixed steps and wrapping rounds them onto a coarse grid.
class HeadingTrig {
public:
    TopDownVector Of(float heading) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &heading, sizeof bits);
        Entry& entry = entries_[(bits * 0x9E3779B1u) >> (32 - SizeBits)];
        if (!entry.filled || entry.bits != bits)
            entry = {bits, true, {std::cos(heading), std::sin(heading)}};
        return entry.forward;
    }

private:
    static constexpr int SizeBits = 13;
    struct Entry {
        std::uint32_t bits = 0;
        bool filled = false;
        TopDownVector forward;
    };
    std::array<Entry, std::size_t{1} << SizeBits> entries_{};
};

// One move's five sub-poses, as what each adds to the rear axle and the heading's unit vector
// after it, with the heading it ends at (a collision test reads no other heading). Apart from those
// additions a move depends only on the heading it starts from, and a search starts moves from the
// same few thousand headings over and over.
struct MoveShape {
    std::uint32_t headingBits = 0;
    std::uint32_t distanceBits = 0;
    std::uint32_t curvatureBits = 0;
    TopDownVehicleKind kind = TopDownVehicleKind::Hatchback;
    bool filled = false;
    std::array<TopDownVector, SubMoves> advance{};
    std::array<TopDownVector, SubMoves> forward{};
    float endHeading = 0.0f;
    // Every sub-pose's body lies inside this box, relative to the rear axle the move starts at.
    TopDownVector low, high;
};

// TopDownCarModel::MoveAlong with the cosines and sines looked up, as the rear axle's increment;
// `forward` is the heading as a unit vector and comes back as the moved heading's.
TopDownVector Advance(float& heading, TopDownVector& forward, float distance, float k,
                      HeadingTrig& trig) {
    if (std::fabs(k) < TopDownCarModel::StraightCurvature)
        return forward * distance;
    const float turned = heading + k * distance;
    const TopDownVector t = trig.Of(turned);
    const TopDownVector step{(t.y - forward.y) / k, (forward.x - t.x) / k};
    heading = TopDownCarModel::WrapHeading(turned);
    forward = trig.Of(heading);
    return step;
}

class MoveShapes {
public:
    const MoveShape& Of(float heading, TopDownVector facing, float distance, float k,
                        TopDownVehicleKind kind, HeadingTrig& trig) {
        const auto bits = std::bit_cast<std::uint32_t>(heading);
        const auto distanceBits = std::bit_cast<std::uint32_t>(distance);
        const auto curvatureBits = std::bit_cast<std::uint32_t>(k);
        const std::uint32_t mixed = bits * 0x9E3779B1u ^ (distanceBits + curvatureBits * 31u);
        MoveShape& shape = shapes_[(mixed * 0x85EBCA6Bu) >> (32 - SizeBits)];
        if (!shape.filled || shape.headingBits != bits || shape.distanceBits != distanceBits ||
            shape.curvatureBits != curvatureBits || shape.kind != kind)
            Fill(shape, heading, facing, distance, k, kind, trig);
        return shape;
    }

private:
    // As fast as four times as many here, at some 0.5 MB.
    static constexpr int SizeBits = 12;

    static void Fill(MoveShape& shape, float heading, TopDownVector facing, float distance, float k,
                     TopDownVehicleKind kind, HeadingTrig& trig) {
        const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
        shape.headingBits = std::bit_cast<std::uint32_t>(heading);
        shape.distanceBits = std::bit_cast<std::uint32_t>(distance);
        shape.curvatureBits = std::bit_cast<std::uint32_t>(k);
        shape.kind = kind;
        shape.filled = true;
        const float halfLength = dims.Length * 0.5f;
        const float halfWidth = dims.Width * 0.5f;
        TopDownVector rear{};
        shape.low = {1e9f, 1e9f};
        shape.high = {-1e9f, -1e9f};
        for (int sub = 0; sub < SubMoves; ++sub) {
            shape.advance[sub] = Advance(heading, facing, distance, k, trig);
            shape.forward[sub] = facing;
            shape.endHeading = heading;
            rear += shape.advance[sub];
            const TopDownVector center = rear + facing * dims.CenterOffset;
            const TopDownVector half{
                halfLength * std::fabs(facing.x) + halfWidth * std::fabs(facing.y),
                halfLength * std::fabs(facing.y) + halfWidth * std::fabs(facing.x)};
            shape.low = {std::min(shape.low.x, center.x - half.x),
                         std::min(shape.low.y, center.y - half.y)};
            shape.high = {std::max(shape.high.x, center.x + half.x),
                          std::max(shape.high.y, center.y + half.y)};
        }
    }

    std::vector<MoveShape> shapes_ = std::vector<MoveShape>(std::size_t{1} << SizeBits);
};

// An axis-aligned box holding every body one move tests: what it keeps clear of, with room
// for rounding, none of those bodies can touch.
struct SweptBox {
    TopDownVector low, high;

    TopDownVector Center() const { return (low + high) * 0.5f; }
    TopDownVector Half() const { return (high - low) * 0.5f; }
    bool ClearOfEdges() const {
        return std::max(high.y, -low.y) + RoadMargin < TopDownCarModel::RoadEdge - ProofSlack;
    }
    bool ClearOf(const TopDownCarModel::Box& box) const {
        const float gap = RoadMargin + ProofSlack;
        return box.Min.x - high.x >= gap || low.x - (box.Min.x + box.Width) >= gap ||
               box.Min.y - high.y >= gap || low.y - (box.Min.y + box.Height) >= gap;
    }
    bool ClearOf(TopDownVector point, float radius) const {
        const float dx = std::max({0.0f, low.x - point.x, point.x - high.x});
        const float dy = std::max({0.0f, low.y - point.y, point.y - high.y});
        const float clear = std::fabs(radius) + ProofSlack;  // a test squares the radius
        return dx * dx + dy * dy >= clear * clear;
    }
    bool ClearOf(const Body& obstacle) const {
        const TopDownVector center = Center();
        const TopDownVector half = Half();
        for (const TopDownVector axis : {obstacle.forward, obstacle.side}) {
            const float own = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y);
            if (Apart(engine::Dot(axis, center), own, engine::Dot(axis, obstacle.center),
                      obstacle.Reach(axis), ObstacleMargin))
                return true;
        }
        return false;
    }
};

// What one move must still test exactly: the parts of `near` its swept box does not clear.
Surroundings AlongMove(const SweptBox& box, const Surroundings& near, std::vector<Body>& kept) {
    kept.clear();
    for (const Body& obstacle : near.obstacles)
        if (!box.ClearOf(obstacle))
            kept.push_back(obstacle);
    Surroundings left{kept, near.pedestrian, near.pedestrianRadius};
    left.edges = near.edges && !box.ClearOfEdges();
    left.leftMedian = near.leftMedian && !box.ClearOf(TopDownCarModel::LeftMedian);
    left.rightMedian = near.rightMedian && !box.ClearOf(TopDownCarModel::RightMedian);
    if (left.pedestrian && box.ClearOf(*left.pedestrian, left.pedestrianRadius))
        left.pedestrian.reset();
    return left;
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

// The cells of the search area in a dense table: a cell is found without probing, next to its
// neighbours in memory, and a search touches far fewer cache lines. A key decodes to its cell
// one to one, so the table holds exactly what a map by key would; keys outside the area (a
// start off the searched stretch) go to the hashed table.
class CellCostMap {
public:
    void Begin() {
        if (dense_.empty())
            dense_.assign(DenseSize, Unset);
        for (const std::uint32_t i : touched_)
            dense_[i] = Unset;
        touched_.clear();
        others_.Begin(0);
    }
    const float* Find(std::uint64_t key) const {
        const std::optional<std::uint32_t> i = DenseIndex(key);
        if (!i)
            return others_.Find(key);
        return dense_[*i] == Unset ? nullptr : &dense_[*i];
    }
    void Set(std::uint64_t key, float cost) {
        const std::optional<std::uint32_t> i = DenseIndex(key);
        if (!i) {
            others_.Set(key, cost);
            return;
        }
        if (dense_[*i] == Unset)
            touched_.push_back(*i);
        dense_[*i] = cost;
    }

private:
    // Cells of rear-axle x in [-14, 14.5] and y in [-9, 9.5]: every pose the search may take
    // stands within |x| <= 14 and on the road.
    static constexpr std::uint64_t XFirst = 12, XCount = 58;
    static constexpr std::uint64_t YFirst = 6, YCount = 38;
    static constexpr std::uint64_t Headings = 36 * 2;
    static constexpr std::size_t DenseSize = XCount * YCount * Headings;
    static constexpr float Unset = -1.0f;  // no recorded cost is negative

    static std::optional<std::uint32_t> DenseIndex(std::uint64_t key) {
        const std::uint64_t heading = key % Headings;
        const std::uint64_t place = key / Headings;
        const std::uint64_t x = place / 128;
        const std::uint64_t y = place % 128;
        if (x < XFirst || x >= XFirst + XCount || y < YFirst || y >= YFirst + YCount)
            return std::nullopt;
        return static_cast<std::uint32_t>(((x - XFirst) * YCount + (y - YFirst)) * Headings +
                                          heading);
    }

    std::vector<float> dense_;
    std::vector<std::uint32_t> touched_;
    CellCosts others_;
};

// The last answer with reversing and the last without: the simulation asks both in turn at
// every reservation attempt, and again and again while a car stands waiting. Poses compare by
// their bits, so a remembered answer is exactly what a new search would give.
class RecentAnswers {
public:
    struct Question {
        CarPose start, goal;
        std::span<const CarPose> obstacles;
        bool reverse = false;
        std::int32_t maxNodes = 0;
        std::optional<TopDownVector> pedestrian;
        float pedestrianRadius = 0.0f;
    };
    using Answer = std::optional<std::vector<TurnControl>>;

    const Answer* Find(const Question& q) const {
        const Entry& entry = entries_[q.reverse ? 1 : 0];
        return entry.known && Matches(entry, q) ? &entry.answer : nullptr;
    }
    void Remember(const Question& q, const Answer& answer) {
        Entry& entry = entries_[q.reverse ? 1 : 0];
        entry.known = true;
        entry.start = q.start;
        entry.goal = q.goal;
        entry.obstacles.assign(q.obstacles.begin(), q.obstacles.end());
        entry.maxNodes = q.maxNodes;
        entry.pedestrian = q.pedestrian;
        entry.pedestrianRadius = q.pedestrianRadius;
        entry.answer = answer;
    }

private:
    struct Entry {
        bool known = false;
        CarPose start, goal;
        std::vector<CarPose> obstacles;
        std::int32_t maxNodes = 0;
        std::optional<TopDownVector> pedestrian;
        float pedestrianRadius = 0.0f;
        Answer answer;
    };

    static bool Same(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool Same(const CarPose& a, const CarPose& b) {
        return Same(a.Rear.x, b.Rear.x) && Same(a.Rear.y, b.Rear.y) && Same(a.Heading, b.Heading) &&
               a.Kind == b.Kind;
    }
    static bool Matches(const Entry& e, const Question& q) {
        if (!Same(e.start, q.start) || !Same(e.goal, q.goal) || e.maxNodes != q.maxNodes ||
            !Same(e.pedestrianRadius, q.pedestrianRadius) ||
            e.pedestrian.has_value() != q.pedestrian.has_value() ||
            e.obstacles.size() != q.obstacles.size())
            return false;
        if (e.pedestrian &&
            (!Same(e.pedestrian->x, q.pedestrian->x) || !Same(e.pedestrian->y, q.pedestrian->y)))
            return false;
        for (std::size_t i = 0; i < e.obstacles.size(); ++i)
            if (!Same(e.obstacles[i], q.obstacles[i]))
                return false;
        return true;
    }

    std::array<Entry, 2> entries_;
};

struct Scratch {
    RecentAnswers recent;
    std::vector<Body> obstacles;
    std::vector<Body> near;
    TopDownTurnPlanner::Heap open;
    std::vector<TopDownTurnPlanner::Node> taken;
    std::vector<Body> alongMove;
    std::vector<std::uint64_t> keys;  // by push order, beside the heap's nodes
    CellCostMap costs;
    HeadingTrig trig;
    MoveShapes shapes;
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

// The distance from a point to a body's rectangle, 0 inside it.
float DistanceTo(const Body& body, TopDownVector point) {
    const TopDownVector r = point - body.center;
    const float along = std::max(0.0f, std::fabs(engine::Dot(body.forward, r)) - body.halfLength);
    const float across = std::max(0.0f, std::fabs(engine::Dot(body.side, r)) - body.halfWidth);
    return std::sqrt(along * along + across * across);
}

// Every pose the goal accepts holds a disc round the goal's rear-axle point in the car's body:
// the car reaches `reach` from its rear axle in every direction, and its rear axle stands
// within the goal distance of the goal's. An obstacle reaching into that disc overlaps every
// such pose, and the player's circle reaching within `reach` of the pose's rear axle touches
// it; then no node the search can take meets the goal, and it would only end by running out
// of nodes.
bool GoalTaken(const CarPose& goal, TopDownVehicleKind kind, const Surroundings& around) {
    const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
    const float reach = std::min(dims.Width * 0.5f, dims.Length * 0.5f - dims.CenterOffset);
    const float disc = reach - GoalDistance - ProofSlack;
    if (disc <= 0.0f)
        return false;
    const TopDownVector point = goal.Rear;
    if (around.pedestrian &&
        (*around.pedestrian - point).Magnitude() < disc + around.pedestrianRadius - ProofSlack)
        return true;
    return std::any_of(around.obstacles.begin(), around.obstacles.end(),
                       [&](const Body& obstacle) { return DistanceTo(obstacle, point) < disc; });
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
    const Entry entry{node.Score, static_cast<std::uint32_t>(nodes_.size())};
    nodes_.push_back(node);
    std::size_t i = order_.size();
    order_.push_back(entry);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!(order_[parent].score > entry.score))
            break;
        order_[i] = order_[parent];
        i = parent;
    }
    order_[i] = entry;
}

std::uint32_t TopDownTurnPlanner::Heap::PopIndex() {
    const std::uint32_t top = order_.front().index;
    const Entry moved = order_.back();
    order_.pop_back();
    const std::size_t count = order_.size();
    if (count == 0)
        return top;
    std::size_t i = 0;
    while (true) {
        const std::size_t left = 2 * i + 1;
        if (left >= count)
            break;
        std::size_t child = left;
        if (left + 1 < count && order_[left + 1].score < order_[left].score)
            child = left + 1;
        if (order_[child].score >= moved.score)
            break;
        order_[i] = order_[child];
        i = child;
    }
    order_[i] = moved;
    return top;
}

std::uint64_t TopDownTurnPlanner::Key(const CarPose& pose, std::int32_t gear) {
    const auto ix = static_cast<std::int64_t>(RoundHalfEven((pose.Rear.x + 20.0f) * 2.0f));
    const auto iy = static_cast<std::int64_t>(RoundHalfEven((pose.Rear.y + 12.0f) * 2.0f));
    const float w = WrapPositive(pose.Heading, TwoPi);
    const auto ih = static_cast<std::int64_t>(RoundHalfEven(w / (Pi / 18.0f))) % 36;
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
    return RightSideSteer(pose, pose.Forward(), {bodies, pedestrian, pedestrianRadius});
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
    RecentAnswers& recent = ScratchSpace().recent;
    const RecentAnswers::Question question{start,    goal,       obstacles,       reverse,
                                           maxNodes, pedestrian, pedestrianRadius};
    if (const RecentAnswers::Answer* known = recent.Find(question))
        return *known;
    auto answer = Search(start, goal, obstacles, reverse, maxNodes, pedestrian, pedestrianRadius);
    recent.Remember(question, answer);
    return answer;
}

std::optional<std::vector<TurnControl>> TopDownTurnPlanner::Search(
    const CarPose& start, const CarPose& goal, std::span<const CarPose> obstacles, bool reverse,
    std::int32_t maxNodes, std::optional<TopDownVector> pedestrian, float pedestrianRadius) {
    Scratch& scratch = ScratchSpace();
    Heap& open = scratch.open;
    std::vector<Node>& taken = scratch.taken;
    open.Clear();
    taken.clear();
    scratch.costs.Begin();
    scratch.obstacles.clear();
    for (const CarPose& obstacle : obstacles)
        scratch.obstacles.emplace_back(obstacle);
    const Surroundings around{scratch.obstacles, pedestrian, pedestrianRadius};
    Node first;
    first.Pose = start;
    first.Score = Heuristic(start, goal);
    // The search's own first pop, answered without searching when the goal cannot be met.
    if (maxNodes <= 0)
        return std::nullopt;
    if (MeetsGoal(first, goal))
        return std::vector<TurnControl>{};
    if (GoalTaken(goal, start.Kind, around))
        return std::nullopt;
    const float reach = ExpansionReach(start.Kind);
    std::array<float, SteerOptions.size()> curvatures{};
    for (std::size_t i = 0; i < SteerOptions.size(); ++i)
        curvatures[i] = TopDownCarModel::Curvature(SteerOptions[i], start.Kind);
    open.Push(first);
    scratch.keys.assign(1, Key(start, first.Gear));
    while (true) {
        if (open.Count() == 0 || static_cast<std::int32_t>(taken.size()) >= maxNodes)
            return std::nullopt;
        const std::uint32_t popped = open.PopIndex();
        const Node node = open.At(popped);
        taken.push_back(node);
        const auto index = static_cast<std::int32_t>(taken.size() - 1);
        const float* recorded = scratch.costs.Find(scratch.keys[popped]);
        if (recorded != nullptr && *recorded < node.Cost - StaleTolerance)
            continue;
        if (MeetsGoal(node, goal))
            return BuildPlan(taken, index);
        const TopDownVector facing = scratch.trig.Of(node.Pose.Heading);
        const Surroundings near = WithinReach(node.Pose, facing, reach, around, scratch.near);
        // Only a backward move asks for it: a forward-only search skips the probe.
        const float reverseSteer = reverse ? RightSideSteer(node.Pose, facing, near) : 0.0f;
        for (const std::int32_t gear : {1, -1}) {
            if (gear < 0 && !reverse)
                break;
            for (std::size_t option = 0; option < SteerOptions.size(); ++option) {
                const float steer = SteerOptions[option];
                if (gear < 0 && std::fabs(steer - reverseSteer) > 0.01f)
                    continue;
                const MoveShape& shape =
                    scratch.shapes.Of(node.Pose.Heading, facing, static_cast<float>(gear) * SubMove,
                                      curvatures[option], start.Kind, scratch.trig);
                const SweptBox box{node.Pose.Rear + shape.low, node.Pose.Rear + shape.high};
                const Surroundings along = AlongMove(box, near, scratch.alongMove);
                CarPose pose = node.Pose;
                bool clear = true;
                for (int sub = 0; sub < SubMoves && clear; ++sub) {
                    pose.Rear += shape.advance[sub];
                    clear = std::fabs(pose.Rear.x) <= SearchHalfX &&
                            !Blocked(pose, shape.forward[sub], along);
                }
                if (!clear)
                    continue;
                pose.Heading = shape.endHeading;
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
                scratch.keys.push_back(key);
            }
        }
    }
}

}  // namespace kv

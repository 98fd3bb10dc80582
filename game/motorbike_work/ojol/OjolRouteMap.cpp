/*
 * Holds the road graph and the rider's progress through it, without drawing anything. Parse checks
 * a layout and measures its roads; Open resets the ride and picks a reachable target. At a
 * junction ShowBranches sorts the roads into four direction slots, Choose copies one into moving_,
 * and Drive advances along it until the next junction, where the branches are worked out again.
 * Whether moving_ holds a road decides what most calls do, so it has to be set or cleared before
 * ShowBranches runs.
 */
#include "game/motorbike_work/ojol/OjolRouteMap.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/base/Json.h"

namespace kv {
namespace {

using engine::Vec2;

// Takes only finite numbers within ten million either way; the check is done in double, before the
// values are narrowed to float.
std::optional<Vec2> PointOf(const engine::Json& j) {
    if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j["x"].is_number() ||
        !j["y"].is_number())
        return std::nullopt;
    const double x = j["x"].get<double>();
    const double y = j["y"].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
        return std::nullopt;
    return Vec2{static_cast<float>(x), static_cast<float>(y)};
}

// Appends every point of `list`; false at the first that is not a finite point on the map.
bool AppendPoints(const engine::Json& list, std::vector<Vec2>& out) {
    for (const engine::Json& item : list) {
        const std::optional<Vec2> p = PointOf(item);
        if (!p)
            return false;
        out.push_back(*p);
    }
    return true;
}

// An integer that is a valid index below `count`, or nothing. With no nodes at all every index
// fails, so a layout without nodes cannot pass Parse.
std::optional<std::int32_t> IndexOf(const engine::Json& j, const char* key, std::size_t count) {
    if (!j.contains(key) || !j[key].is_number_integer())
        return std::nullopt;
    const auto v = j[key].get<std::int64_t>();
    if (v < 0 || static_cast<std::uint64_t>(v) >= count)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

float LengthSqr(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

// Stores the running length at each point: (0,0), (3,4), (3,10) give 0, 5, 11 and a length of 11.
// At depends on these values, so call this again whenever the points change.
void OjolRouteMap::Road::Measure() {
    distances.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        distances[i] = distances[i - 1] + std::sqrt(LengthSqr(points[i] - points[i - 1]));
    length = distances.empty() ? 0.0f : distances.back();
}

// The point `distance` along the road, counted from the b end when `reverse` is set. On a road
// through (0,0), (3,4), (3,10), 4 in reverse means 7 from the start, a third into the second
// stretch: (3,6). Distances beyond either end give that end.
Vec2 OjolRouteMap::Road::At(bool reverse, float distance) const {
    if (points.empty())
        return {};
    const float d = reverse ? length - distance : distance;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (distances[i] < d)
            continue;
        const float span = distances[i] - distances[i - 1];
        // Two equal points in a row make a stretch of no length, which must not be divided by.
        if (span <= 0.0f)
            return points[i - 1];
        const float t = std::clamp((d - distances[i - 1]) / span, 0.0f, 1.0f);
        return points[i - 1] + (points[i] - points[i - 1]) * t;
    }
    return points.back();
}

// Squared distance from `p` to the nearest point of the road, found by projecting onto each
// stretch and clamping to its ends. The floor of 0.001 covers stretches of no length; a road with
// fewer than two points answers 1e30, out of reach of any tap.
float OjolRouteMap::Road::DistanceSqr(Vec2 p) const {
    float best = 1e30f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 ab = points[i] - a;
        const float len = std::max(0.001f, LengthSqr(ab));
        const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len, 0.0f, 1.0f);
        best = std::min(best, LengthSqr(p - (a + ab * t)));
    }
    return best;
}

// All or nothing: one bad node, index or road rejects the layout. Nodes are read first because
// each index is checked against their count.
std::optional<OjolRouteMap::Layout> OjolRouteMap::Parse(std::string_view json) {
    const engine::Json j = engine::Json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("nodes") || !j["nodes"].is_array() || !j.contains("roads") ||
        !j["roads"].is_array())
        return std::nullopt;
    Layout layout;
    if (!AppendPoints(j["nodes"], layout.nodes))
        return std::nullopt;
    const std::size_t count = layout.nodes.size();
    const auto start = IndexOf(j, "start", count);
    const auto target = IndexOf(j, "target", count);
    if (!start || !target)
        return std::nullopt;
    layout.start = *start;
    layout.target = *target;
    for (const engine::Json& r : j["roads"]) {
        if (!r.is_object() || !r.contains("points") || !r["points"].is_array())
            return std::nullopt;
        Road road;
        const auto a = IndexOf(r, "a", count);
        const auto b = IndexOf(r, "b", count);
        if (!a || !b)
            return std::nullopt;
        road.a = *a;
        road.b = *b;
        // Two points are the least that give a road a direction for ShowBranches to sort by.
        if (!AppendPoints(r["points"], road.points) || road.points.size() < 2)
            return std::nullopt;
        road.Measure();
        layout.roads.push_back(std::move(road));
    }
    return layout;
}

// Shared by all maps for the life of the program, so a target is not repeated at once even when
// the window is built anew; -1 stands for none yet.
int& OjolRouteMap::PreviousTarget() {
    static int previous = -1;
    return previous;
}

OjolRouteMap::OjolRouteMap(Layout layout) : layout_(std::move(layout)) {
    current_ = layout_.start;
}

Vec2 OjolRouteMap::NodeAt(int index) const {
    return index >= 0 && index < static_cast<int>(layout_.nodes.size())
               ? layout_.nodes[static_cast<std::size_t>(index)]
               : Vec2{};
}

// The order matters: moving_ is cleared so that ShowBranches does not take the rider for driving,
// and the target is chosen before it, since a junction that is the target shows no branches.
void OjolRouteMap::Open(engine::IRandom& random) {
    moving_ = {};
    current_ = layout_.start;
    progress_ = 0.0f;
    traveled_.clear();
    trail_.clear();
    PickTarget(random);
    ShowBranches();
}

// Searches outward from the start, using roads both ways, and draws among the nodes it reaches.
// The start is marked seen but not collected, so the pin is not drawn there, nor at a node no road
// leads to.
void OjolRouteMap::PickTarget(engine::IRandom& random) {
    const int count = static_cast<int>(layout_.nodes.size());
    std::vector<int> found;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    std::deque<int> queue;
    if (layout_.start >= 0 && layout_.start < count) {
        seen[static_cast<std::size_t>(layout_.start)] = true;
        queue.push_back(layout_.start);
    }
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const Road& road : layout_.roads) {
            const int other = road.a == node ? road.b : (road.b == node ? road.a : -1);
            if (other < 0 || other >= count || seen[static_cast<std::size_t>(other)])
                continue;
            seen[static_cast<std::size_t>(other)] = true;
            found.push_back(other);
            queue.push_back(other);
        }
    }
    int& previous = PreviousTarget();
    // The last target is left out only when another remains, so the list cannot become empty here.
    if (found.size() > 1)
        found.erase(std::remove(found.begin(), found.end(), previous), found.end());
    // With nothing reachable, the target from the layout stays.
    if (!found.empty())
        layout_.target =
            found[static_cast<std::size_t>(random.Range(0, static_cast<int>(found.size())))];
    previous = layout_.target;
}

// True when a single road end touches the rider's node. A road that starts and ends there counts
// twice and so does not make a dead end.
bool OjolRouteMap::IsDeadEnd() const {
    int touching = 0;
    for (const Road& road : layout_.roads)
        touching += (road.a == current_ ? 1 : 0) + (road.b == current_ ? 1 : 0);
    return !IsDriving() && touching == 1;
}

void OjolRouteMap::ShowBranches() {
    // Emptied first: while driving and on the target the slots stay empty, and Choose then refuses
    // every direction.
    branches_ = {};
    if (IsDriving()) {
        status_ = Driving;
        return;
    }
    status_ = IsDeadEnd() ? DeadEndText : FollowPin;
    if (current_ == layout_.target)
        return;
    const Vec2 node = NodeAt(current_);
    for (int i = 0; i < static_cast<int>(layout_.roads.size()); ++i) {
        const Road& road = layout_.roads[static_cast<std::size_t>(i)];
        if (road.a != current_ && road.b != current_)
            continue;
        const bool reverse = road.a != current_;
        // The slot comes from where the road is after ProbeDistance, not from its far end, so a
        // bending road is sorted by how it leaves the junction. The larger axis wins and a tie
        // goes to the vertical: (20,-8) is Right, (5,-5) is Up, as y grows downward. If two roads
        // share a slot, the later one holds it.
        const Vec2 d = road.At(reverse, ProbeDistance) - node;
        const int slot = std::fabs(d.x) > std::fabs(d.y) ? (d.x < 0.0f ? Left : Right)
                                                         : (d.y < 0.0f ? Up : Down);
        branches_[static_cast<std::size_t>(slot)] = {i, reverse, reverse ? road.a : road.b};
    }
}

Vec2 OjolRouteMap::SignPosition(int slot) const {
    const Branch& branch = branches_.at(static_cast<std::size_t>(slot));
    if (!branch.Exists())
        return NodeAt(current_);
    const Road& road = layout_.roads[static_cast<std::size_t>(branch.road)];
    // At most 36 along the road, and no further than its middle: a road of 100 gets its sign at
    // 36, one of 50 at 25.
    return road.At(branch.reverse, std::min(36.0f, road.Length() / 2.0f));
}

bool OjolRouteMap::Choose(int slot) {
    if (IsDriving() || slot < 0 || slot > 3 || !branches_[static_cast<std::size_t>(slot)].Exists())
        return false;
    // Copied before ShowBranches, which empties the slots once the rider is driving.
    moving_ = branches_[static_cast<std::size_t>(slot)];
    progress_ = 0.0f;
    ShowBranches();
    return true;
}

// The slot of the open road nearest to the tap, or -1. Taps close to the rider's own node are
// ignored, because the roads meet there and cannot be told apart. Distances are compared squared,
// starting from the tap limit, so a road at or beyond it is not chosen.
int OjolRouteMap::SlotForTap(Vec2 point) const {
    if (IsDriving() || LengthSqr(point - NodeAt(current_)) <= NodeTapRadius * NodeTapRadius)
        return -1;
    int best = -1;
    float bestDistance = RoadTapRadiusSqr;
    for (int slot = 0; slot < 4; ++slot) {
        const Branch& branch = branches_[static_cast<std::size_t>(slot)];
        if (!branch.Exists())
            continue;
        const float d = layout_.roads[static_cast<std::size_t>(branch.road)].DistanceSqr(point);
        if (d < bestDistance) {
            bestDistance = d;
            best = slot;
        }
    }
    return best;
}

// True once per road, on the step that reaches its end. Any distance left over is cut off, not
// carried into the next road, and negative time does not move the rider back.
bool OjolRouteMap::Drive(float seconds) {
    if (!IsDriving())
        return false;
    const Road& road = layout_.roads[static_cast<std::size_t>(moving_.road)];
    progress_ = std::min(progress_ + DriveSpeed * std::max(0.0f, seconds), road.Length());
    if (progress_ < road.Length())
        return false;
    // The road and the next node are read from moving_ before it is cleared, and it is cleared
    // before ShowBranches, which would otherwise still report driving.
    MarkTraveled(moving_.road);
    current_ = moving_.next;
    moving_ = {};
    ShowBranches();
    return true;
}

// Having no callback counts as a refusal. The refusal text stays until the next ShowBranches
// replaces it.
bool OjolRouteMap::TryArrive(const std::function<bool()>& arrive) {
    if (arrive && arrive())
        return true;
    status_ = ArrivalRefused;
    return false;
}

Vec2 OjolRouteMap::RiderPosition() const {
    if (!IsDriving())
        return NodeAt(current_);
    return layout_.roads[static_cast<std::size_t>(moving_.road)].At(moving_.reverse, progress_);
}

float OjolRouteMap::RiderAngle() const {
    if (!IsDriving())
        return 0.0f;
    const Road& road = layout_.roads[static_cast<std::size_t>(moving_.road)];
    // Heading is taken from 2 units behind to 2 ahead, so the rider turns gradually through a
    // bend; at the road's ends the sample is cut short.
    const Vec2 ahead = road.At(moving_.reverse, std::min(progress_ + 2.0f, road.Length()));
    const Vec2 behind = road.At(moving_.reverse, std::max(progress_ - 2.0f, 0.0f));
    const Vec2 d = ahead - behind;
    // Degrees, counter-clockwise positive: driving up the map gives 0, right -90, left 90.
    return -std::atan2(d.x, -d.y) * 57.29578f;
}

// Dots are measured from the a end whichever way the road was driven, and stop short of the b end
// by TrailEndMargin.
std::vector<Vec2> OjolRouteMap::TrailDots(const Road& road) {
    std::vector<Vec2> dots;
    for (float d = TrailStep; d < road.Length() - TrailEndMargin; d += TrailStep)
        dots.push_back(road.At(false, d));
    return dots;
}

void OjolRouteMap::MarkTraveled(int road) {
    // A road leaves its dots only on the first pass. New dots go to the end of the trail, which
    // lets the drawing side continue from its count.
    if (!traveled_.insert(road).second)
        return;
    const std::vector<Vec2> dots = TrailDots(layout_.roads[static_cast<std::size_t>(road)]);
    trail_.insert(trail_.end(), dots.begin(), dots.end());
}

}  // namespace kv

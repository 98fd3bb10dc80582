#pragma once
// The pickup map's road graph and the drive over it: the route file read and checked, each
// road measured, the four direction slots at a junction, choosing by key or by a tap near a
// road, driving a road at a fixed pace, the trail left behind and the pin's node, which never
// falls on the same node twice in a row while another can be reached. The window that draws it
// is OjolPickupMap; this holds no picture.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace kv {

class OjolRouteMap {
public:
    static constexpr float Width = 1000.0f;
    static constexpr float Height = 528.0f;
    static constexpr float DriveSpeed = 315.0f;  // map units a real second
    static constexpr float ProbeDistance = 27.0f;
    static constexpr float NodeTapRadius = 18.0f;
    static constexpr float RoadTapRadiusSqr = 676.0f;
    static constexpr float TrailStep = 11.0f;
    static constexpr float TrailEndMargin = 8.0f;
    static constexpr int Left = 0, Up = 1, Down = 2, Right = 3;

    static constexpr const char* Driving = "Sedang melaju\u2026";
    static constexpr const char* DeadEndText = "Jalan buntu. Putar balik.";
    static constexpr const char* FollowPin = "Ikuti pin untuk jemput penumpang";
    static constexpr const char* ArrivalRefused =
        "Progres belum tersimpan. Ketuk peta untuk coba lagi.";

    struct Road {
        std::int32_t a = 0, b = 0;
        std::vector<engine::Vec2> points;
        std::vector<float> distances;
        float length = 0.0f;

        void Measure();
        float Length() const { return length; }
        // The point `distance` along the road, from the b end when `reverse`.
        engine::Vec2 At(bool reverse, float distance) const;
        // The smallest squared distance from `p` to the polyline.
        float DistanceSqr(engine::Vec2 p) const;
    };
    struct Branch {
        int road = -1;
        bool reverse = false;
        int next = -1;
        bool Exists() const { return road >= 0; }
    };
    struct Layout {
        std::int32_t start = 0;
        std::int32_t target = 0;
        std::vector<engine::Vec2> nodes;
        std::vector<Road> roads;
    };

    // The route file; none when it is not one (a road ending outside the nodes, fewer than two
    // points, a number that is not finite): a broken map counts as a missing one.
    static std::optional<Layout> Parse(std::string_view json);
    // Kept for the whole run, so that two openings in a row put the pin on different nodes.
    static int& PreviousTarget();

    explicit OjolRouteMap(Layout layout);

    // Back at the start with a new pin, no trail and nothing travelled.
    void Open(engine::IRandom& random);
    const Layout& Map() const { return layout_; }
    int Current() const { return current_; }
    int Target() const { return layout_.target; }
    bool IsDriving() const { return moving_.Exists(); }
    bool AtTarget() const { return !IsDriving() && current_ == layout_.target; }
    bool IsDeadEnd() const;
    const std::array<Branch, 4>& Branches() const { return branches_; }
    // Where the slot's sign stands on its road.
    engine::Vec2 SignPosition(int slot) const;
    const std::string& Status() const { return status_; }

    // Starts down the slot's road; false while driving or when the slot is empty.
    bool Choose(int slot);
    // The slot whose road a tap at `point` (map units) chooses; -1 for none.
    int SlotForTap(engine::Vec2 point) const;
    // Drives on by `seconds`; true when this step reached the road's far node.
    bool Drive(float seconds);
    // Asks `arrive` whether the pickup may be taken; refused (or none), the status says so.
    bool TryArrive(const std::function<bool()>& arrive);

    engine::Vec2 RiderPosition() const;
    // Degrees about the screen normal that turn the icon's top toward the way it goes.
    float RiderAngle() const;
    // Every trail dot laid in this opening, in map units.
    const std::vector<engine::Vec2>& Trail() const { return trail_; }
    // The dots of one road, from its a end.
    static std::vector<engine::Vec2> TrailDots(const Road& road);

private:
    void PickTarget(engine::IRandom& random);
    void ShowBranches();
    void MarkTraveled(int road);
    engine::Vec2 NodeAt(int index) const;

    Layout layout_;
    std::array<Branch, 4> branches_{};
    std::set<int> traveled_;
    std::vector<engine::Vec2> trail_;
    Branch moving_;
    int current_ = 0;
    float progress_ = 0.0f;
    std::string status_ = FollowPin;
};

}  // namespace kv

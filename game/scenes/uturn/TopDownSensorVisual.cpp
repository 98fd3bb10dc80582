/*
 * Works out what each side of a turning car is sensing and outlines the affected sides. Refresh
 * takes the boxes from the car's size and speed and the hits from its sensor reading and yield
 * state, then shows one line per zone that has a hit. Both arrays and the line renderers share the
 * Zone order, so an index means the same side in all of them. The corners are handed over in the
 * car's own frame.
 */
#include "game/scenes/uturn/TopDownSensorVisual.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/LineRenderer.h"
#include "game/street_jobs/uturn/TopDownCar.h"
#include "game/street_jobs/uturn/TopDownCarModel.h"

namespace kv {
namespace {

constexpr engine::Color kClear{0.15f, 1.0f, 0.4f, 1.0f};
constexpr engine::Color kPriority{1.0f, 0.75f, 0.05f, 1.0f};
constexpr engine::Color kBlocked{1.0f, 0.15f, 0.12f, 1.0f};

void Show(engine::LineRenderer* line, bool shown) {
    if (line != nullptr && line->gameObject().activeSelf() != shown)
        line->gameObject().SetActive(shown);
}

}  // namespace

engine::Color TopDownSensorVisual::SensorColor(ManeuverObstacle obstacle) {
    if (obstacle == ManeuverObstacle::None)
        return kClear;
    // Priority traffic is tested first, so a zone holding both it and an obstacle shows the amber
    // colour.
    return Has(obstacle, ManeuverObstacle::PriorityTraffic) ? kPriority : kBlocked;
}

std::array<TopDownSensorVisual::Box, 4> TopDownSensorVisual::Zones(const TopDownCar& car) {
    const TopDownVehicleDimensions& size = car.Pose.Dimensions();
    const float scale = size.Length / TopDownCarModel::Length;
    // Grows with the square of the speed. At scale 1, a standing car reaches 0.3 and one at speed
    // 4 reaches (2 + 0.6) / 2 = 1.3.
    const float reach = (car.Speed * car.Speed * 0.125f + 0.6f) * 0.5f * scale;
    const float depth = scale * 0.225f;
    // The origin is not the middle of the car, so both ends are shifted by the centre offset.
    const float front = size.CenterOffset + size.Length / 2;
    const float rear = size.CenterOffset - size.Length / 2;
    const float half = size.Width / 2;
    return {{
        {{front, -half}, {front + reach, half}},
        {{rear - reach, -half}, {rear, half}},
        {{rear, half}, {front, half + depth}},
        {{rear, -half - depth}, {front, -half}},
    }};
}

std::array<ManeuverObstacle, 4> TopDownSensorVisual::Obstacles(const TopDownCar& car) {
    std::array<ManeuverObstacle, 4> hits{};
    // A negative distance marks a segment driven backwards. The index is checked first, and a car
    // without a valid segment counts as driving forward.
    const bool reversing = car.Plan && car.Segment >= 0 &&
                           static_cast<std::size_t>(car.Segment) < car.Plan->size() &&
                           (*car.Plan)[static_cast<std::size_t>(car.Segment)].Distance < 0.0f;
    const ManeuverSensorReading& s = car.Sensors;
    if (s.Path != ManeuverObstacle::None) {
        // Just the end facing the way of travel is filled from the reading; the other end stays
        // empty here.
        hits[reversing ? Rear : Front] = reversing ? s.Rear : s.Front;
        hits[Left] = s.Left;
        hits[Right] = s.Right;
        const bool none =
            hits[Front] == ManeuverObstacle::None && hits[Rear] == ManeuverObstacle::None &&
            hits[Left] == ManeuverObstacle::None && hits[Right] == ManeuverObstacle::None;
        // The path is blocked but no side reports it, so the hit goes to the end he is driving
        // toward and the block still shows.
        if (none)
            hits[reversing ? Rear : Front] = s.Path;
    }
    if (car.YieldingForTraffic && car.YieldLaneDirection != 0) {
        const float a = static_cast<float>(car.YieldLaneDirection) * TopDownCarModel::OuterY -
                        car.Pose.Center().y;
        const float sinH = std::sin(car.Pose.Heading);
        const float cosH = std::cos(car.Pose.Heading);
        Zone toward = Front;
        // The sine and cosine are how far the car's forward and left directions point along world
        // y, so the larger one picks the axis. Heading 0 with the lane at greater y gives Left;
        // heading 90 degrees with the lane at lower y gives Rear.
        if (std::fabs(sinH) > std::fabs(cosH))
            toward = sinH * a >= 0.0f ? Front : Rear;
        else
            toward = cosH * a >= 0.0f ? Left : Right;
        // Added to the zone's flags, so an obstacle already found there is kept in the hits.
        hits[toward] |= ManeuverObstacle::PriorityTraffic;
    }
    return hits;
}

void TopDownSensorVisual::Configure(const std::array<engine::LineRenderer*, 4>& zones) {
    zones_ = zones;
    Hide();
}

void TopDownSensorVisual::Hide() {
    for (engine::LineRenderer* line : zones_)
        Show(line, false);
    // Cleared together with the lines, so ActiveHits does not report zones that are no longer
    // drawn.
    activeHits_ = {};
}

void TopDownSensorVisual::Refresh(const TopDownCar& car, bool active) {
    if (!active) {
        Hide();
        return;
    }
    const std::array<Box, 4> boxes = Zones(car);
    activeHits_ = Obstacles(car);
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        engine::LineRenderer* line = zones_[i];
        const bool shown = activeHits_[i] != ManeuverObstacle::None;
        Show(line, shown);
        if (!shown || line == nullptr)
            continue;
        const Box& b = boxes[i];
        // Five points for four corners: the first is repeated to close the outline.
        outline_ = {{{b.min.x, b.min.y, 0},
                     {b.max.x, b.min.y, 0},
                     {b.max.x, b.max.y, 0},
                     {b.min.x, b.max.y, 0},
                     {b.min.x, b.min.y, 0}}};
        line->SetPositions(outline_);
        const engine::Color colour = SensorColor(activeHits_[i]);
        line->SetColors(colour, colour);
    }
}

}  // namespace kv

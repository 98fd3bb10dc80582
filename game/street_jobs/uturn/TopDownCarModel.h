#pragma once
// The geometry every part of the U-turn traffic stands on: how a car moves, and when a car
// body touches another car, the player or the road. Headings are radians, steering degrees.
//
// The road: two directions, traffic keeping left (direction +1 drives towards +x on y > 0),
// each with an inner queuing lane beside the median and an outer through lane. The median is
// two solid strips with a 12 m gap between them, centred on x = 0, through which cars turn.

#include "game/street_jobs/uturn/CarPose.h"

namespace kv {

class TopDownCarModel {
public:
    // An axis-aligned rectangle by its minimum corner.
    struct Box {
        TopDownVector Min;
        float Width = 0.0f;
        float Height = 0.0f;
    };

    // The hatchback is the reference car; sensor ranges scale by a kind's length over this one.
    static constexpr float Wheelbase = 2.5f;
    static constexpr float Length = 4.4f;
    static constexpr float Width = 1.8f;
    static constexpr float CenterOffset = 1.15f;
    static constexpr float MaxSteer = 34.0f;
    // Below this curvature a move drives straight.
    static constexpr float StraightCurvature = 0.00001f;
    static constexpr float Brake = 4.0f;
    static constexpr float Acceleration = 2.2f;
    static constexpr float InnerY = 3.2f;
    static constexpr float OuterY = 6.6f;
    static constexpr float RoadEdge = 8.6f;
    static constexpr float Opening = 6.0f;
    static constexpr float StopRear = 8.4f;
    static constexpr float QueueLineX = 4.7f;
    static constexpr float QueueLineWidth = 0.15f;
    static constexpr float QueueLineClearance = 0.275f;

    static constexpr Box LeftMedian{{-60.0f, -1.05f}, 54.0f, 2.1f};
    static constexpr Box RightMedian{{6.0f, -1.05f}, 54.0f, 2.1f};

    // Distance from the gap's centre back to the rear axle of a car queued at the line: its
    // front bumper then stands the line's clearance short of the line's near edge.
    static float QueueStopRear(TopDownVehicleKind kind);
    static CarPose Move(const CarPose& pose, float distance, float steerDegrees);
    // Move's two halves, for callers that drive many moves at one steering: the curvature
    // costs a tangent, and the same steering always gives the same curvature.
    static float Curvature(float steerDegrees, TopDownVehicleKind kind);
    static CarPose MoveAlong(const CarPose& pose, float distance, float curvature);
    // Strict: bodies that only touch do not overlap at margin 0; a positive margin grows both.
    static bool Overlaps(const CarPose& a, const CarPose& b, float margin);
    static bool HitsPedestrian(const CarPose& pose, TopDownVector point, float radius);
    static bool HitsRoad(const CarPose& pose, float margin);
    static bool HitsRect(const CarPose& pose, const Box& box, float margin);
    // Heading brought into [-pi, pi].
    static float WrapHeading(float heading);

    // A body with its axes worked out once. Each test projects a body on several axes, and
    // the planner tests one pose against the road, the player and every obstacle: the
    // overloads below spare it a sine and cosine per test.
    struct Body {
        TopDownVector rear, center, forward, side;
        float halfLength = 0.0f;
        float halfWidth = 0.0f;
        Body() = default;
        explicit Body(const CarPose& pose);
        // With the heading's cosine and sine already known.
        Body(const CarPose& pose, TopDownVector headingForward);
        float Reach(TopDownVector axis) const;
    };
    static bool Overlaps(const Body& a, const Body& b, float margin);
    static bool HitsPedestrian(const Body& body, TopDownVector point, float radius);
    static bool HitsRoad(const Body& body, float margin);
    // HitsRoad's parts: past either road edge, or on one median strip.
    static bool HitsRoadEdge(const Body& body, float margin);
    static bool HitsBox(const Body& body, const Box& box, float margin);

private:
    static bool Axis(TopDownVector axis, TopDownVector d, const Body& a, const Body& b,
                     float margin);
    static bool RectAxis(TopDownVector axis, TopDownVector c, TopDownVector half, const Body& body,
                         float margin);
};

}  // namespace kv

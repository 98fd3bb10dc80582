/*
 * Finds the middle joint with the law of cosines and poses a limb from it. SolveTwoBone works on
 * positions alone; SolveTwoBoneIK feeds it the instance's joints, then turns the upper bone before
 * the middle one.
 */
#include "engine/three/TwoBoneIK.h"

#include "engine/three/ModelInstance.h"

namespace engine {

TwoBoneSolution SolveTwoBone(Vec3 upper, Vec3 middle, Vec3 end, Vec3 goal, Vec3 hint) {
    TwoBoneSolution s;
    const Vec3 toGoal = goal - upper;
    const float length = toGoal.Magnitude();
    s.direction = length < 0.00001f ? Vec3{} : toGoal / length;
    // Keeps only the part of the hint square to the limb; a parallel hint leaves no bend, so the
    // middle joint falls on the line.
    Vec3 bend = hint - s.direction * Dot(hint, s.direction);
    const float bendLength = bend.Magnitude();
    bend = bendLength < 0.00001f ? Vec3{} : bend / bendLength;
    const float a = Distance(upper, middle);
    const float b = Distance(middle, end);
    const float lo = std::fabs(a - b) + 0.001f;
    const float hi = a + b - 0.001f;
    // A bone shorter than 0.001 empties the range, and the lower bound then wins.
    const float d = hi < lo ? lo : Clamp(length, lo, hi);
    s.reach = d;
    // How far along the line to the goal the middle joint sits: a = 3, b = 4, d = 5 gives along
    // 1.8 and out 2.4.
    const float along = (a * a - b * b + d * d) / (2.0f * d);
    const float out = std::sqrt(std::max(0.0f, a * a - along * along));
    s.middle = upper + s.direction * along + bend * out;
    return s;
}

void SolveTwoBoneIK(ModelInstance& instance, int upper, int middle, int end, Vec3 goal, Vec3 hint) {
    const int n = instance.NodeCount();
    if (upper < 0 || middle < 0 || end < 0 || upper >= n || middle >= n || end >= n)
        return;
    const Vec3 u = instance.WorldPosition(upper);
    const Vec3 m = instance.WorldPosition(middle);
    const Vec3 e = instance.WorldPosition(end);
    const TwoBoneSolution s = SolveTwoBone(u, m, e, goal, hint);
    instance.SetWorldRotation(
        upper, Quat::FromToRotation(m - u, s.middle - u) * instance.WorldRotation(upper));
    // Read again because turning the upper bone has moved the joints below it.
    const Vec3 m2 = instance.WorldPosition(middle);
    const Vec3 e2 = instance.WorldPosition(end);
    instance.SetWorldRotation(
        middle, Quat::FromToRotation(e2 - m2, goal - m2) * instance.WorldRotation(middle));
}

}  // namespace engine

#pragma once
// Two-bone limb solving (a leg from thigh to foot, an arm from shoulder to hand): the middle
// joint is placed so that the end reaches toward the goal, bending toward the hint direction.
//
// The reach is clamped so that the limb never locks straight nor folds flat: the distance to
// the goal is kept within [|a - b| + 0.001, a + b - 0.001] for bone lengths a and b.

#include "engine/base/Math.h"

namespace engine {

class ModelInstance;

struct TwoBoneSolution {
    Vec3 direction;      // unit, from the upper joint toward the goal (zero when on top of it)
    float reach = 0.0f;  // the clamped distance
    Vec3 middle;         // where the middle joint goes
};

// upper, middle and end are the joints' current world positions; hint is a direction.
TwoBoneSolution SolveTwoBone(Vec3 upper, Vec3 middle, Vec3 end, Vec3 goal, Vec3 hint);

// Solves on a posed instance: the upper bone turns so that the middle joint lands on the
// solution, then the middle bone turns so that the end points at the goal; each turn is applied
// before the bone's world rotation. World transforms are updated.
void SolveTwoBoneIK(ModelInstance& instance, int upper, int middle, int end, Vec3 goal, Vec3 hint);

}  // namespace engine

#pragma once
// NodeTransform: a node's local translation, rotation and scale (applied scale first), the unit
// that clips sample and mixers blend. A LocalPose holds one per node of a model.

#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Math.h"

namespace engine {

struct NodeTransform {
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    Mat4 ToMatrix() const { return Mat4::TRS(translation, rotation, scale); }
    friend bool operator==(const NodeTransform& a, const NodeTransform& b) {
        const Quat p = a.rotation, q = b.rotation;
        return a.translation == b.translation && a.scale == b.scale && p.x == q.x && p.y == q.y &&
               p.z == q.z && p.w == q.w;
    }
};

using LocalPose = std::vector<NodeTransform>;

// Splits an affine matrix into translation, rotation and scale. A mirroring matrix keeps its
// reflection in a negative x scale; shear is lost.
NodeTransform Decompose(const Mat4& m);

// Blends two transforms: translation and scale linearly, rotation by slerp; t in [0, 1].
NodeTransform Blend(const NodeTransform& a, const NodeTransform& b, float t);

}  // namespace engine

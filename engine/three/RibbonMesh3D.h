#pragma once
// RibbonMesh3D: a flat band of even width along a polyline lying in a plane (an outline drawn on
// the floor, such as a character's field of view). The band is centred on the line, its corners
// mitred (a sharp corner's mitre is capped, so a spike never shoots out), its faces both ways:
// draw it with CullMode::None, usually unlit and alpha-blended.
//
// Build rewrites the mesh in place and keeps its storage, so a line redrawn every frame with the
// same number of points allocates nothing after the first frame.

#include <span>

#include "engine/base/Math.h"
#include "engine/three/Mesh3D.h"

namespace engine {

class RibbonMesh3D {
public:
    // Mitres longer than this many half widths are cut to it.
    static constexpr float MitreLimit = 4.0f;

    static void Build(std::span<const Vec3> points, float width, bool closed, Mesh3D& mesh,
                      Vec3 planeNormal = Vec3::Up(), Color color = Color::White());
};

}  // namespace engine

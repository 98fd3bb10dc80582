/*
 * Turns a polyline into a strip of quads: each point gives two vertices, one on either side along
 * its mitre, and each segment joins the pairs at its ends with two triangles. Build sizes the
 * arrays, places the pairs, then writes indices that rely on that pairing.
 */
#include "engine/three/RibbonMesh3D.h"

#include <algorithm>

namespace engine {

namespace {

// The side of segment a -> b: in the plane, square to the segment. Zero for a point.
Vec3 SideOf(Vec3 a, Vec3 b, Vec3 normal) {
    return Cross(normal, b - a).Normalized();
}

}  // namespace

void RibbonMesh3D::Build(std::span<const Vec3> points, float width, bool closed, Mesh3D& mesh,
                         Vec3 planeNormal, Color color) {
    const std::size_t n = points.size();
    const std::size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    mesh.positions.resize(segments == 0 ? 0 : 2 * n);
    mesh.normals.assign(mesh.positions.size(), planeNormal.Normalized());
    mesh.colors.assign(mesh.positions.size(), color);
    mesh.uvs.clear();
    mesh.subMeshes.clear();
    mesh.indices.resize(segments * 6);
    if (segments == 0)
        return;
    const Vec3 up = planeNormal.Normalized();
    const float half = width * 0.5f;
    // Carries the last side across a run of three or more equal points, where neither neighbour
    // gives a direction.
    Vec3 lastSide{};
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0;
        const bool hasOut = closed || i + 1 < n;
        const Vec3 p = points[i];
        Vec3 in = hasIn ? SideOf(points[(i + n - 1) % n], p, up) : Vec3{};
        Vec3 out = hasOut ? SideOf(p, points[(i + 1) % n], up) : Vec3{};
        // A repeated point takes its neighbour's direction.
        if (in.SqrMagnitude() == 0.0f)
            in = out.SqrMagnitude() > 0.0f ? out : lastSide;
        if (out.SqrMagnitude() == 0.0f)
            out = in;
        Vec3 mitre = (in + out).Normalized();
        float reach = half;
        if (mitre.SqrMagnitude() == 0.0f) {
            mitre = in;  // the line turns right back: square end
        } else {
            const float cosine = Dot(mitre, in);
            // Dividing by the cosine keeps the edges half a width from both segments: a
            // right-angle corner has cosine 0.707, so its reach is 1.414 half. At a cosine of 0.25
            // or less the cap holds.
            reach = cosine > 1.0f / MitreLimit ? half / cosine : half * MitreLimit;
        }
        lastSide = out;
        mesh.positions[2 * i] = p + mitre * reach;
        mesh.positions[2 * i + 1] = p - mitre * reach;
    }
    for (std::size_t s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        // The modulo closes the loop: with 4 points, segment 3 joins vertices 6 and 7 to 0 and 1.
        const auto b = static_cast<std::uint32_t>(2 * ((s + 1) % n));
        std::uint32_t* q = mesh.indices.data() + 6 * s;
        q[0] = a;
        q[1] = b;
        q[2] = b + 1;
        q[3] = a;
        q[4] = b + 1;
        q[5] = a + 1;
    }
}

}  // namespace engine

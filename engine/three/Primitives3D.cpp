/*
 * Builds meshes from flat quads, caps and outlines turned around the y axis. Sphere, Cylinder and
 * Capsule describe their side as a list of points from bottom to top, which Lathe turns into rings
 * of vertices joined by quads. The shape builders pass their triangles through AddTriangle, which
 * takes the winding from the vertex normals, so vertices must be in the mesh before the triangles
 * that use them. Append joins finished meshes, one sub-mesh for each part.
 */
#include "engine/three/Primitives3D.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (outwards, up)
    float v;
};

void AddVertex(Mesh3D& mesh, Vec3 p, Vec3 n, Vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
}

// Adds triangle a, b, c wound so that its front faces the side its vertex normals point to;
// drops triangles without area (the poles of a lathe).
void AddTriangle(Mesh3D& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
    const Vec3 face = Cross(pb - pa, pc - pa);
    if (face.SqrMagnitude() < 1e-14f)
        return;
    const Vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // cross(b - a, c - a) points out of a clockwise front in the left-handed scenes.
    if (Dot(face, outward) < 0.0f)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(Mesh3D& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // a-b-c-d around the quad
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Turns a profile around the y axis.
void Lathe(Mesh3D& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // The seam has a column at each end, at the same place but with u = 0 and u = 1, so the
    // texture does not run backwards across the last segment. 24 segments give 25 columns.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const float c = std::cos(angle), sn = std::sin(angle);
            AddVertex(mesh, {p.radius * c, p.y, p.radius * sn},
                      Vec3{p.normal.x * c, p.normal.y, p.normal.x * sn}.Normalized(), {u, p.v});
        }
    }
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Column s of ring r; adding `columns` moves to the same column of the next ring. At a
            // pole one side of the quad shrinks to a point and AddTriangle keeps one of the two
            // triangles.
            const std::uint32_t a = first + r * columns + s;
            AddQuad(mesh, a, a + 1, a + 1 + columns, a + columns);
        }
}

// A disc of radius 0.5 with its own vertices, so the rim keeps a hard edge against the side wall.
// The sign of `ny` also decides, through the normals, which way the triangles face.
void Cap(Mesh3D& mesh, float y, float ny, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    AddVertex(mesh, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const float c = std::cos(angle), sn = std::sin(angle);
        AddVertex(mesh, {0.5f * c, y, 0.5f * sn}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(mesh, centre, centre + 1 + static_cast<std::uint32_t>(s),
                    centre + 2 + static_cast<std::uint32_t>(s));
}

// Quarter circle of radius 0.5 around height `centreY`, from angle `from` to `to` (radians from
// the equator, positive up), `rings` steps; v runs over [v0, v1].
void Arc(std::vector<ProfilePoint>& out, float centreY, float from, float to, int rings, float v0,
         float v1) {
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float a = from + (to - from) * t;
        const float c = std::cos(a), s = std::sin(a);
        // Rounding can make the cosine at a pole slightly negative, and a negative radius would
        // put the ring on the far side of the axis.
        out.push_back({0.5f * std::max(0.0f, c), centreY + 0.5f * s, {c, s}, v0 + (v1 - v0) * t});
    }
}

}  // namespace

Mesh3D Primitives3D::Quad() {
    Mesh3D mesh;
    const Vec3 n{0.0f, 0.0f, -1.0f};
    AddVertex(mesh, {-0.5f, -0.5f, 0.0f}, n, {0.0f, 0.0f});
    AddVertex(mesh, {-0.5f, 0.5f, 0.0f}, n, {0.0f, 1.0f});
    AddVertex(mesh, {0.5f, 0.5f, 0.0f}, n, {1.0f, 1.0f});
    AddVertex(mesh, {0.5f, -0.5f, 0.0f}, n, {1.0f, 0.0f});
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

Mesh3D Primitives3D::Cube() {
    Mesh3D mesh;
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(),    Vec3::Up(),
                             Vec3::Down(),  Vec3::Forward(), Vec3::Back()};
    // Each face gets four vertices of its own, 24 in all, so normals stay flat. Cross(Up, n) would
    // be zero on the top and bottom, hence the fixed axis there; on the four sides v comes out as
    // up, so pictures stand upright.
    for (const Vec3 n : normals) {
        // Two axes across the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Cross(Vec3::Up(), n);
        const Vec3 v = Cross(n, u);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vec2 c : corners)
            AddVertex(mesh, n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f), n, c);
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

Mesh3D Primitives3D::Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    // One step would give just the two poles, and AddTriangle would drop everything.
    rings = std::max(2, rings);
    Mesh3D mesh;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.0f, -kPi / 2, kPi / 2, rings, 0.0f, 1.0f);
    Lathe(mesh, profile, segments);
    return mesh;
}

Mesh3D Primitives3D::Cylinder(int segments) {
    segments = std::max(3, segments);
    Mesh3D mesh;
    Lathe(mesh, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    Cap(mesh, 1.0f, 1.0f, segments);
    Cap(mesh, -1.0f, -1.0f, segments);
    return mesh;
}

Mesh3D Primitives3D::Capsule(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    Mesh3D mesh;
    std::vector<ProfilePoint> profile;
    // The arcs meet the side at y = -0.5 and 0.5, and Lathe joins those two rings into the
    // straight wall, which takes v from 0.25 to 0.75.
    Arc(profile, -0.5f, -kPi / 2, 0.0f, rings, 0.0f, 0.25f);
    Arc(profile, 0.5f, 0.0f, kPi / 2, rings, 0.75f, 1.0f);
    Lathe(mesh, profile, segments);
    return mesh;
}

// `part` must be a different mesh from `into`, since its arrays are read while those of `into`
// grow.
void Primitives3D::Append(Mesh3D& into, const Mesh3D& part, const Mat4& transform, Color color,
                          int material) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const std::size_t count = part.positions.size();
    // Keep the optional arrays parallel: pad what `into` lacks before adding to it.
    into.normals.resize(base, Vec3::Up());
    into.uvs.resize(base, Vec2{});
    into.colors.resize(base, Color::White());
    // The inverse transpose keeps normals perpendicular when the scale is uneven: with x doubled,
    // a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
    const Mat4 normalMatrix = transform.Inverse().Transposed();
    for (std::size_t i = 0; i < count; ++i) {
        into.positions.push_back(transform.MultiplyPoint3x4(part.positions[i]));
        into.normals.push_back(i < part.normals.size()
                                   ? normalMatrix.MultiplyVector(part.normals[i]).Normalized()
                                   : Vec3::Up());
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
        into.colors.push_back(i < part.colors.size() ? part.colors[i] * color : color);
    }
    // A mesh without sub-meshes gets one for its existing triangles first, or they would belong to
    // none. Appending to a fresh Cube() records {0, 36, 0} and then the new part from index 36.
    if (into.subMeshes.empty() && !into.indices.empty())
        into.subMeshes.push_back({0, static_cast<std::uint32_t>(into.indices.size()), 0});
    const auto firstIndex = static_cast<std::uint32_t>(into.indices.size());
    for (std::uint32_t index : part.indices)
        into.indices.push_back(base + index);
    into.subMeshes.push_back(
        {firstIndex, static_cast<std::uint32_t>(part.indices.size()), material});
}

}  // namespace engine

/*
 * Checks the geometry of four basic solids and the joining of meshes into one. The parameterised
 * tests take a case with a maker function and the expected size, and build the mesh anew. Together
 * they cover bounds, outward winding, closed edges and drawn area, which culling back faces
 * without holes depends on. A separate test appends parts to one mesh and checks that vertices,
 * colours and index ranges stay in step.
 */
#include "engine/three/Primitives3D.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <tuple>

#include "tests/engine/three/RasterTestScene.h"

using namespace engine;
using namespace kv_test;

namespace {

struct PrimitiveCase {
    const char* name;
    // A plain function pointer carries no default arguments, so the small makers below wrap the
    // calls; Sphere, for one, can also be called as Sphere(8, 4).
    Mesh3D (*make)();
    Vec3 halfExtent;
    float frontArea;  // silhouette seen along z, in square units
    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // struct's raw bytes.
    friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

Mesh3D MakeCube() {
    return Primitives3D::Cube();
}
Mesh3D MakeSphere() {
    return Primitives3D::Sphere();
}
Mesh3D MakeCylinder() {
    return Primitives3D::Cylinder();
}
Mesh3D MakeCapsule() {
    return Primitives3D::Capsule();
}

class Primitive : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, ArraysAreParallelAndBoundsAsDocumented) {
    const Mesh3D m = GetParam().make();
    ASSERT_FALSE(m.positions.empty());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Both corners start far beyond the opposite side, so the first vertex replaces them.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        EXPECT_NEAR(m.normals[i].Magnitude(), 1.0f, 1e-4f);
        EXPECT_GE(m.uvs[i].x, 0.0f);
        EXPECT_LE(m.uvs[i].x, 1.0f);
        EXPECT_GE(m.uvs[i].y, 0.0f);
        EXPECT_LE(m.uvs[i].y, 1.0f);
    }
    const Vec3 e = GetParam().halfExtent;
    for (int k = 0; k < 3; ++k) {
        const float want = k == 0 ? e.x : (k == 1 ? e.y : e.z);
        const float l = k == 0 ? lo.x : (k == 1 ? lo.y : lo.z);
        const float h = k == 0 ? hi.x : (k == 1 ? hi.y : hi.z);
        // Half extents are measured from the origin, so this also checks centring: the cylinder
        // must run from y = -1 to y = 1.
        EXPECT_NEAR(-l, want, 1e-4f) << k;
        EXPECT_NEAR(h, want, 1e-4f) << k;
    }
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.positions.size());
}

TEST_P(Primitive, EveryTriangleFacesOutwards) {
    const Mesh3D m = GetParam().make();
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec3 face = Cross(b - a, c - a);
        // Rules out triangles with no area, such as quads collapsed at a sphere's pole, whose
        // facing could not be judged.
        ASSERT_GT(face.Magnitude(), 0.0f) << t;
        // Outwards: away from the axis (or the centre for the caps and poles).
        const Vec3 centroid = (a + b + c) / 3.0f;
        // This works because the shapes are convex with the origin inside, so an outward normal
        // always has a positive dot product with a point on its face.
        EXPECT_GT(Dot(face, centroid), 0.0f) << GetParam().name << " triangle " << t / 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(Dot(face, m.normals[m.indices[t + static_cast<std::size_t>(k)]]), 0.0f) << t;
    }
}

TEST_P(Primitive, IsClosed) {
    // Every edge, by position, belongs to exactly two triangles running it in opposite ways.
    const Mesh3D m = GetParam().make();
    // Vertices at one place may differ in normal or uv, so edges are matched by position, rounded
    // to 0.0001: 0.5 becomes 5000, and tiny rounding errors at a seam vanish.
    auto key = [&m](std::uint32_t i) {
        const Vec3 p = m.positions[i];
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                               std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Key from = key(m.indices[t + static_cast<std::size_t>(k)]);
            const Key to = key(m.indices[t + static_cast<std::size_t>((k + 1) % 3)]);
            ++edges[{from, to}];
        }
    for (const auto& [edge, count] : edges) {
        // A count of 2 would mean two triangles run the edge the same way, so one is flipped or
        // doubled.
        EXPECT_EQ(count, 1);
        const auto back = edges.find({edge.second, edge.first});
        ASSERT_NE(back, edges.end()) << GetParam().name << " has an open edge";
    }
}

TEST_P(Primitive, DrawsItsSilhouetteWithBackFacesCulled) {
    TestScene s;
    s.Add(GetParam().make(), Unlit({1, 1, 1, 1}));
    const PixelImage image = Render(s.scene, FrontOrtho(), 128, 128);  // 64 px per unit
    // Area times pixels per unit squared: the cube's 1.0 gives 4096 pixels, and the 2 percent
    // allowed for edge pixels is about 82.
    const float expected = GetParam().frontArea * 64.0f * 64.0f;
    EXPECT_NEAR(static_cast<float>(CountCovered(image)), expected, expected * 0.02f);
}

// Cylinder and capsule seen from the side: 1 x 2 rectangle; capsule minus the corners the two
// half discs leave (1 - pi/4) x 0.25.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    testing::Values(PrimitiveCase{"cube", MakeCube, {0.5f, 0.5f, 0.5f}, 1.0f},
                    PrimitiveCase{"sphere", MakeSphere, {0.5f, 0.5f, 0.5f}, kPi * 0.25f},
                    PrimitiveCase{"cylinder", MakeCylinder, {0.5f, 1.0f, 0.5f}, 2.0f},
                    PrimitiveCase{
                        "capsule", MakeCapsule, {0.5f, 1.0f, 0.5f}, 2.0f - (1.0f - kPi / 4)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Primitives3DTest, AppendBuildsOneSubMeshPerPart) {
    Mesh3D figure;
    Primitives3D::Append(figure, Primitives3D::Cube(), Mat4::Translation({0, 2, 0}), {1, 0, 0, 1},
                         0);
    Mesh3D tinted = Primitives3D::Sphere(8, 4);
    tinted.colors.assign(tinted.positions.size(), Color{0.5f, 0.5f, 0.5f, 1});
    Primitives3D::Append(figure, tinted, Mat4::Scale({2, 2, 2}), {0, 1, 0, 1}, 3);
    ASSERT_EQ(figure.subMeshes.size(), 2u);
    EXPECT_EQ(figure.subMeshes[0].firstIndex, 0u);
    EXPECT_EQ(figure.subMeshes[1].firstIndex, figure.subMeshes[0].indexCount);
    EXPECT_EQ(figure.subMeshes[1].material, 3);
    EXPECT_EQ(figure.positions.size(), figure.colors.size());
    EXPECT_EQ(figure.positions.size(), figure.normals.size());
    EXPECT_EQ(figure.positions[0].y, 1.5f);  // moved up by 2
    EXPECT_EQ(figure.colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(figure.colors.back(), (Color{0, 0.5f, 0, 1}));  // own colour times the tint
    // The sphere's indices have to count from the start of the joined mesh, so Append must add the
    // cube's vertex count to them.
    for (std::uint32_t i : figure.indices)
        ASSERT_LT(i, figure.positions.size());
    // A mirroring transform keeps normals pointing outwards.
    Mesh3D mirrored;
    Primitives3D::Append(mirrored, Primitives3D::Cube(), Mat4::Scale({-1, 1, 1}));
    // Scaling x by -1 moves the face at x = 0.5 to -0.5. A normal left at +1 would give -0.5 here,
    // so it has to be flipped too.
    for (std::size_t i = 0; i < mirrored.positions.size(); ++i)
        EXPECT_GT(Dot(mirrored.positions[i], mirrored.normals[i]), 0.0f);
}

}  // namespace

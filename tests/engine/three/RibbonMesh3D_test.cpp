/*
 * Checks the vertex layout, corner shape and buffer reuse of the flat ribbon that
 * RibbonMesh3D::Build lays along a list of points. The tests rely on vertices 2i and 2i + 1 being
 * the two sides of the ribbon at point i, and measure their distance from that point with Flat.
 */
#include "engine/three/RibbonMesh3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Distance in the xz plane only; a difference in height is ignored.
float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(RibbonMesh3DTest, ABandOfEvenWidthAlongTheLine) {
    const std::vector<Vec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    Mesh3D mesh;
    RibbonMesh3D::Build(line, 0.1f, false, mesh);
    ASSERT_EQ(mesh.positions.size(), 6u);
    // An open line of three points has two segments, each two triangles: 2 * 6 = 12 indices. A
    // closed one has as many segments as points.
    EXPECT_EQ(mesh.indices.size(), 12u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(Flat(mesh.positions[2 * i], line[i]), 0.05f, 1e-6f);
        EXPECT_NEAR(Flat(mesh.positions[2 * i + 1], line[i]), 0.05f, 1e-6f);
        EXPECT_NEAR(mesh.positions[2 * i].x, line[i].x, 1e-6f) << "square to the line";
    }
}

TEST(RibbonMesh3DTest, ClosedCornersAreMitredAndSpikesCapped) {
    struct Row {
        const char* what;
        std::vector<Vec3> points;
        std::size_t corner;
        float reach;  // distance of the corner's outer vertex from the corner, in half widths
    };
    const float half = 0.0225f;
    // An uncapped mitre reaches 1 / sin(half the corner angle) half widths: 1.414 at 90 degrees,
    // but about 57 at the needle's tip, so there the limit decides.
    const Row rows[] = {
        {"square", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, 1, std::sqrt(2.0f)},
        // A fan's tip: rays 4 units long 2 degrees apart meet at a needle-sharp corner.
        {"needle", {{0, 0, 0}, {-0.07f, 0, 4}, {0.07f, 0, 4}}, 0, RibbonMesh3D::MitreLimit},
    };
    for (const Row& row : rows) {
        Mesh3D mesh;
        RibbonMesh3D::Build(row.points, 2 * half, true, mesh);
        ASSERT_EQ(mesh.indices.size(), row.points.size() * 6) << row.what;
        const Vec3 p = row.points[row.corner];
        const float a = Flat(mesh.positions[2 * row.corner], p);
        const float b = Flat(mesh.positions[2 * row.corner + 1], p);
        // The larger distance is taken because either side may be the outer one, depending on
        // which way the outline turns.
        EXPECT_NEAR(std::max(a, b) / half, row.reach, 1e-3f) << row.what;
    }
}

TEST(RibbonMesh3DTest, RepeatedPointsStayFiniteAndAWarmRebuildKeepsItsStorage) {
    std::vector<Vec3> fan(17, Vec3{});
    for (int k = 1; k < 17; ++k) {
        const float angle = (-38.0f + 76.0f * static_cast<float>(k - 1) / 15.0f) * kDeg2Rad;
        // Point 5 lands at (0, 0.065, 0), straight above the hub at point 0, so the outline runs
        // in from point 4 and back out to point 6.
        const float reach = k == 5 ? 0.0f : 5.8f;  // a ray stopped at once by a wall
        fan[k] = {std::sin(angle) * reach, 0.065f, std::cos(angle) * reach};
    }
    Mesh3D mesh;
    RibbonMesh3D::Build(fan, 0.045f, true, mesh);
    for (const Vec3& p : mesh.positions)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    const Vec3* positions = mesh.positions.data();
    const std::uint32_t* indices = mesh.indices.data();
    // Moving a point changes the input but not the point count, so the second build needs no more
    // room and both buffers must stay where they were.
    fan[3].z += 0.5f;
    RibbonMesh3D::Build(fan, 0.045f, true, mesh);
    EXPECT_EQ(mesh.positions.data(), positions);
    EXPECT_EQ(mesh.indices.data(), indices);
}

}  // namespace

/*
 * Draws lines and dynamic meshes through a test camera and compares the resulting draw list,
 * vertex by vertex, with values worked out by hand. A test sets up a scene, adds one renderer,
 * fills in its geometry, and calls Draw, which culls, sorts and emits vertices in pixels. World x
 * = 0 lands on pixel 500 and a unit is 50 pixels, which gives the expected coordinates. The camera
 * clears nothing, so the vertex and index counts belong to the objects under test alone.
 */
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/MeshRenderer.h"

namespace engine {
namespace {

using worldtest::WorldScene;

// Made in the world scene that is loaded.
LineRenderer& MakeLine(Vec3 at) {
    GameObject& go = GameObject::Create("Line");
    go.transform().SetPosition(at);
    return go.AddComponent<LineRenderer>();
}

TEST(LineRenderer, WidthAndColourRunFromStartToEnd) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    LineRenderer& line = MakeLine({});
    const Vec3 points[] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    line.SetPositions(points);
    line.SetWidth(0.4f, 0.2f);
    line.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    const DrawList& list = w.Draw();
    // Three points give 3 x 2 vertices. The two segments between them are two triangles each, so 2
    // x 2 x 3 = 12 indices; neighbouring segments share the vertices of the point between them.
    ASSERT_EQ(list.Vertices().size(), 6u);
    ASSERT_EQ(list.Indices().size(), 12u);
    const auto v = list.Vertices();
    // Two vertices per point, half the width either side (50 pixels a unit).
    EXPECT_FLOAT_EQ(v[0].position.y - v[1].position.y, 0.4f * 50);
    // The middle point is halfway along, so its width is the mean of 0.4 and 0.2.
    EXPECT_FLOAT_EQ(v[2].position.y - v[3].position.y, 0.3f * 50);
    EXPECT_FLOAT_EQ(v[4].position.y - v[5].position.y, 0.2f * 50);
    EXPECT_FLOAT_EQ(v[4].position.x, 600);
    EXPECT_EQ(v[0].color, (Color32{255, 0, 0, 255}));
    // Halfway from red to blue is 127.5 in both channels, which rounds up to 128.
    EXPECT_EQ(v[2].color, (Color32{128, 0, 128, 255}));
    EXPECT_EQ(v[5].color, (Color32{0, 0, 255, 255}));
}

TEST(LineRenderer, CapsRoundBothEnds) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    LineRenderer& line = MakeLine({});
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 0}};
    line.SetPositions(points);
    line.SetWidth(1, 1);
    line.capVertices = 3;
    const DrawList& list = w.Draw();
    // 4 side vertices, and per cap a centre and 3 around it; 2 + 2 x 4 triangles.
    ASSERT_EQ(list.Vertices().size(), 4u + 2u * 4u);
    EXPECT_EQ(list.Indices().size(), 3u * (2u + 2u * 4u));
    // The start cap's middle vertex reaches half the width behind the start.
    EXPECT_NEAR(list.Vertices()[4 + 2].position.x, 500 - 25, 1e-3f);
    EXPECT_NEAR(list.Vertices()[8 + 2].position.x, 600 + 25, 1e-3f);
}

TEST(LineRenderer, LocalSpaceFollowsTheObjectWorldSpaceDoesNot) {
    for (const bool world : {true, false}) {
        WorldScene w;
        w.camera->clearFlags = CameraClear::Nothing;
        LineRenderer& line = MakeLine({4, 0, 0});
        const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}};
        line.SetPositions(points);
        line.useWorldSpace = world;
        const DrawList& list = w.Draw();
        ASSERT_EQ(list.Vertices().size(), 4u);
        // The same point 0 is read as world x 0, pixel 500, or as an offset from the object at x
        // 4, pixel 500 + 4 x 50 = 700.
        EXPECT_FLOAT_EQ(list.Vertices()[0].position.x, world ? 500.0f : 700.0f);
        // Culling uses the same space: moving the object off screen hides only the local line.
        line.transform().SetPosition({40, 0, 0});
        EXPECT_EQ(w.Draw().Vertices().size(), world ? 4u : 0u);
    }
}

TEST(LineRenderer, FewerThanTwoPointsDrawNothing) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    LineRenderer& line = MakeLine({});
    // One point makes no segment, so the line adds nothing to the list.
    line.SetPositionCount(1);
    EXPECT_EQ(w.Draw().Vertices().size(), 0u);
}

// A unit square of two triangles with a different colour at each corner. The mesh is shared with
// the renderer, so a test can change it after SetMesh and see the change in the next Draw.
struct MeshScene {
    MeshScene() {
        w.camera->clearFlags = CameraClear::Nothing;
        GameObject& go = GameObject::Create("Mesh");
        renderer = &go.AddComponent<MeshRenderer>();
        mesh = std::make_shared<DynamicMesh>();
        const Vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const Color32 c[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
        const uint16_t i[] = {0, 1, 2, 2, 3, 0};
        mesh->SetVertices(v);
        mesh->SetColors(c);
        mesh->SetIndices(i);
        renderer->SetMesh(mesh);
    }
    WorldScene w;
    MeshRenderer* renderer = nullptr;
    DynamicMeshPtr mesh;
};

TEST(MeshRenderer, DrawsPositionsColoursAndIndices) {
    MeshScene s;
    const DrawList& list = s.w.Draw();
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[2].position, (Vec2{550, 300}));
    EXPECT_EQ(list.Vertices()[1].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(std::vector<uint32_t>(list.Indices().begin(), list.Indices().end()),
              (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST(MeshRenderer, PartialIndexUpdatesKeepTheRest) {
    MeshScene s;
    const uint16_t flipped[] = {3, 1};
    // Writes from index position 4 on, so only the closing 3, 0 becomes 3, 1 and the first four
    // indices stay.
    ASSERT_TRUE(s.mesh->SetIndices(4, flipped));
    const DrawList& list = s.w.Draw();
    EXPECT_EQ(std::vector<uint32_t>(list.Indices().begin(), list.Indices().end()),
              (std::vector<uint32_t>{0, 1, 2, 2, 3, 1}));
    const uint16_t past[] = {0};
    // Six indices are stored, so a start at 7 lies beyond their end and is refused with false.
    EXPECT_FALSE(s.mesh->SetIndices(7, past));
}

TEST(MeshRenderer, IndicesNamingMissingVerticesDrawNothing) {
    MeshScene s;
    // Vertex 9 does not exist among the four. One such index drops the whole mesh, not just its
    // triangle, until valid indices are set.
    const uint16_t bad[] = {0, 1, 9};
    s.mesh->SetIndices(bad);
    EXPECT_EQ(s.w.Draw().Vertices().size(), 0u);
    const uint16_t good[] = {0, 1, 2};
    s.mesh->SetIndices(good);
    EXPECT_EQ(s.w.Draw().Vertices().size(), 4u);
}

TEST(MeshRenderer, ManualBoundsDecideCullingUntilRecalculated) {
    MeshScene s;
    s.mesh->SetBounds({{40, 0, 0}, {1, 1, 1}});  // claims to be far off screen
    EXPECT_EQ(s.w.Draw().Vertices().size(), 0u);
    // The same on-screen corners as before, so only the bounds set by hand can be what hides the
    // mesh.
    const Vec3 moved[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    s.mesh->SetVertices(moved);  // by-hand bounds stay
    EXPECT_EQ(s.w.Draw().Vertices().size(), 0u);
    s.mesh->RecalculateBounds();
    EXPECT_EQ(s.w.Draw().Vertices().size(), 4u);
}

TEST(MeshRenderer, SortsAmongSprites) {
    MeshScene s;
    s.renderer->SetSortingOrder(5);
    // The sprite on top is made first, so creation order cannot produce the expected result. At
    // four vertices per object, sorting orders 4, 5 and 6 put the mesh at vertices 4 to 7.
    s.w.MakeSprite("over", WorldScene::Square(), {}).SetSortingOrder(6);
    s.w.MakeSprite("under", WorldScene::Square(), {}).SetSortingOrder(4);
    const DrawList& list = s.w.Draw();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[4].color, (Color32{255, 0, 0, 255}));  // the mesh in the middle
}

}  // namespace
}  // namespace engine

/*
 * Checks ray, line, overlap and sweep queries against axis-aligned boxes, then a capsule-shaped
 * character that walks among such boxes. The query tests run tables of cases placed just either
 * side of a limit, to pin down that touching counts as a hit and a small gap does not. Boxes are
 * addressed by the number AddBox returns, and queries choose them by a mask of layers. A moved box
 * needs SyncTransforms before queries see it, while switching a box on or off works at once. The
 * character tests share a floor and repeat small steps with a downward push.
 */
#include "engine/world/PhysicsWorld3D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/CharacterController3D.h"

namespace engine {
namespace {

// AddBox without a layer puts a box on layer 0, so this mask finds the boxes added that way.
constexpr std::uint32_t kWalls = PhysicsWorld3D::LayerBit(0);

// A 2 x 1 x 2 block standing on the origin.
Bounds Block() {
    return Bounds::MinMax({-1, 0, -1}, {1, 1, 1});
}

TEST(PhysicsWorld3DTest, RaysAndLinesMeetBoxFacesEdgesAndCorners) {
    PhysicsWorld3D world;
    world.AddBox(Block());
    // Directions need not have unit length, but distances are in world units: from (-3, -3) along
    // (1, 0, 1) the edge at (-1, -1) is 2 x sqrt(2) away, not 2. A ray that starts inside a box
    // hits at distance 0. An empty normal marks a case whose normal is not compared.
    struct Row {
        const char* what;
        Vec3 from, towards;
        float reach;
        bool hit;
        float distance;
        Vec3 normal;
    };
    const float diagonal = 2.0f * std::sqrt(2.0f);
    const Row rows[] = {
        {"face, head on", {-3, 0.5f, 0}, {1, 0, 0}, 10, true, 2, {-1, 0, 0}},
        {"along the top face", {-3, 1, 0}, {1, 0, 0}, 10, true, 2, {-1, 0, 0}},
        {"just over the top face", {-3, 1.001f, 0}, {1, 0, 0}, 10, false, 0, {}},
        {"onto the corner edge", {-3, 0.5f, -3}, {1, 0, 1}, 10, true, diagonal, {}},
        {"past the corner edge", {0.99f, 0.5f, -3.01f}, {-1, 0, 1}, 10, false, 0, {}},
        {"through the corner edge", {1, 0.5f, -3}, {-1, 0, 1}, 10, true, diagonal, {}},
        {"reach ends on the face", {-3, 0.5f, 0}, {1, 0, 0}, 2, true, 2, {-1, 0, 0}},
        {"reach ends short", {-3, 0.5f, 0}, {1, 0, 0}, 1.99f, false, 0, {}},
        {"from inside", {0, 0.5f, 0}, {0, 0, 1}, 5, true, 0, {}},
        {"down onto the top", {0.3f, 4, 0.3f}, {0, -1, 0}, 5, true, 3, {0, 1, 0}},
        {"pointing away", {-3, 0.5f, 0}, {-1, 0, 0}, 10, false, 0, {}},
    };
    for (const Row& row : rows) {
        Hit3D hit;
        const bool found = world.Raycast(Ray(row.from, row.towards), row.reach, kWalls, &hit);
        ASSERT_EQ(found, row.hit) << row.what;
        if (!found)
            continue;
        EXPECT_NEAR(hit.distance, row.distance, 1e-4f) << row.what;
        // On an edge two faces are met at once, and from inside no face is entered, so those rows
        // leave the normal open.
        if (row.normal.SqrMagnitude() > 0) {
            EXPECT_EQ(hit.normal, row.normal) << row.what;
        }
        EXPECT_EQ(hit.collider, 0) << row.what;
    }
    // A line ending exactly on the face at x = -1 hits; one ending 0.01 before it does not.
    EXPECT_TRUE(world.Linecast({-3, 0.5f, 0}, {-1, 0.5f, 0}, kWalls));
    EXPECT_FALSE(world.Linecast({-3, 0.5f, 0}, {-1.01f, 0.5f, 0}, kWalls));
}

TEST(PhysicsWorld3DTest, QueriesSeeOnlyEnabledSolidBoxesOfTheirLayers) {
    PhysicsWorld3D world;
    // Four boxes in a row along the ray, so the collider reported shows which nearer ones were
    // passed over: a disabled one, a trigger and one on layer 2.
    const int off = world.AddBox(Bounds::MinMax({1, 0, -1}, {2, 1, 1}));
    const int trigger = world.AddBox(Bounds::MinMax({3, 0, -1}, {4, 1, 1}), 0, true);
    const int other = world.AddBox(Bounds::MinMax({5, 0, -1}, {6, 1, 1}), 2);
    const int far = world.AddBox(Bounds::MinMax({7, 0, -1}, {8, 1, 1}));
    world.SetEnabled(off, false);
    const Ray ray({0, 0.5f, 0}, {1, 0, 0});
    Hit3D hit;
    ASSERT_TRUE(world.Raycast(ray, 20, kWalls, &hit));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(world.Raycast(ray, 20, kWalls | PhysicsWorld3D::LayerBit(2), &hit));
    EXPECT_EQ(hit.collider, other);
    world.SetEnabled(off, true);
    ASSERT_TRUE(world.Raycast(ray, 20, kWalls, &hit));
    EXPECT_EQ(hit.collider, off);

    const Bounds probe = Bounds::MinMax({3.2f, 0.2f, -0.2f}, {3.8f, 0.8f, 0.2f});
    EXPECT_FALSE(world.CheckBox(probe, kWalls)) << "inside the trigger only";
    EXPECT_FALSE(world.CheckCapsule({3.5f, 0.3f, 0}, {3.5f, 0.7f, 0}, 0.2f, kWalls));
    world.SetTrigger(trigger, false);
    EXPECT_TRUE(world.CheckBox(probe, kWalls));
    int found[4];
    // The three are off, trigger (solid by now) and far; the box on layer 2 is masked out. With
    // room for four, the count is not cut short by the array.
    EXPECT_EQ(world.OverlapBox(Bounds::MinMax({0, 0, 0}, {10, 1, 0.5f}), kWalls, found), 3);
}

TEST(PhysicsWorld3DTest, OverlapsCountTouchingAndNothingMore) {
    PhysicsWorld3D world;
    world.AddBox(Block());
    // p0 and p1 are the ends of the capsule's core segment, and the surface lies radius away from
    // it. Over the top corner the core is 0.2 off in x, y and z, which is 0.346, between the radii
    // 0.34 and 0.35. The slanted core comes nearest to the corner partway along, at about 0.332,
    // so measuring from its ends alone would give the wrong answer.
    struct Row {
        const char* what;
        Vec3 p0, p1;
        float radius;
        bool overlaps;
    };
    // The vertical edge at (1, 1): a capsule at (1.2, 1.2) is 0.2828 from it.
    const Row capsules[] = {
        {"beside the edge, short of it", {1.2f, 0.3f, 1.2f}, {1.2f, 1.3f, 1.2f}, 0.28f, false},
        {"beside the edge, reaching it", {1.2f, 0.3f, 1.2f}, {1.2f, 1.3f, 1.2f}, 0.29f, true},
        {"over the top corner", {1.2f, 1.2f, 1.2f}, {1.2f, 2, 1.2f}, 0.34f, false},
        {"over the top corner, reaching", {1.2f, 1.2f, 1.2f}, {1.2f, 2, 1.2f}, 0.35f, true},
        {"lying across above the top", {-3, 1.3f, 0}, {3, 1.3f, 0}, 0.29f, false},
        {"lying across, dipping in", {-3, 1.3f, 0}, {3, 1.3f, 0}, 0.31f, true},
        {"a slanted core crossing the box", {-2, 2, 0}, {2, -1, 0}, 0.01f, true},
        {"a slanted core passing the corner", {0.9f, 1.2f, 1.5f}, {2.1f, 1.2f, 0.2f}, 0.32f, false},
        {"a slanted core, reaching the corner",
         {0.9f, 1.2f, 1.5f},
         {2.1f, 1.2f, 0.2f},
         0.34f,
         true},
    };
    for (const Row& row : capsules)
        EXPECT_EQ(world.CheckCapsule(row.p0, row.p1, row.radius, kWalls), row.overlaps) << row.what;
    // Boxes that share only a face overlap too; a gap of 0.001 is enough to part them.
    EXPECT_TRUE(world.CheckBox(Bounds::MinMax({1, 0, 0}, {2, 1, 1}), kWalls)) << "face to face";
    EXPECT_FALSE(world.CheckBox(Bounds::MinMax({1.001f, 0, 0}, {2, 1, 1}), kWalls));
}

TEST(PhysicsWorld3DTest, ASweepStopsWhereTheCapsuleFirstTouches) {
    PhysicsWorld3D world;
    world.AddBox(Block());
    // The capsule has radius 0.3. Head on, its axis goes from x = -3 to -1.3, so the distance is
    // 1.7. At a slant the same 1.7 in x is covered along a direction of length sqrt(1.0625). A hit
    // with distance 0 in the table is only checked for being a hit: the one brushing the edge
    // really lies further along.
    struct Row {
        const char* what;
        Vec3 feet, direction;
        float reach;
        bool hit;
        float distance;
    };
    const Row rows[] = {
        {"head on", {-3, 0, 0}, {1, 0, 0}, 5, true, 1.7f},
        {"at a slant onto a face",
         {-3, 0, -0.5f},
         {1, 0, 0.25f},
         5,
         true,
         1.7f * std::sqrt(1.0625f)},
        {"onto the edge", {-3, 0, -3}, {1, 0, 1}, 10, true, 2.0f * std::sqrt(2.0f) - 0.3f},
        {"grazing past the edge", {-3, 0, -1.31f}, {1, 0, 0}, 10, false, 0},
        {"brushing the edge", {-3, 0, -1.29f}, {1, 0, 0}, 10, true, 0},
        {"too short", {-3, 0, 0}, {1, 0, 0}, 1.69f, false, 0},
        {"already touching", {-1.2f, 0, 0}, {-1, 0, 0}, 5, true, 0},
    };
    for (const Row& row : rows) {
        // The core ends a radius above the feet, so the capsule's lowest point is at the feet and
        // its highest at 1.6.
        const Vec3 bottom = row.feet + Vec3{0, 0.3f, 0};
        const Vec3 top = row.feet + Vec3{0, 1.3f, 0};
        Hit3D hit;
        const bool found =
            world.CapsuleCast(bottom, top, 0.3f, row.direction, row.reach, kWalls, &hit);
        ASSERT_EQ(found, row.hit) << row.what;
        if (!found || row.distance == 0.0f)
            continue;
        EXPECT_NEAR(hit.distance, row.distance, 2e-3f) << row.what;
        // The distance is measured along the unit direction, so the direction is normalized before
        // stepping along it.
        const Vec3 dir = row.direction.Normalized();
        const auto at = [&](float d) {
            return world.CheckCapsule(bottom + dir * d, top + dir * d, 0.3f, kWalls);
        };
        // Cross-checks the sweep with the overlap test: just before the reported distance the
        // capsule is free, just after it overlaps. The 0.003 margin is wider than the 0.002
        // tolerance above, so a permitted error cannot fail these checks.
        EXPECT_FALSE(at(hit.distance - 0.003f)) << row.what;
        EXPECT_TRUE(at(hit.distance + 0.003f)) << row.what;
    }
}

TEST(PhysicsWorld3DTest, AMovedBoxIsSeenOnlyAfterTheSync) {
    PhysicsWorld3D world;
    const int box = world.AddBox(Block());
    world.MoveBox(box, Bounds::MinMax({9, 0, -1}, {10, 1, 1}));
    const Ray ray({-3, 0.5f, 0}, {1, 0, 0});
    Hit3D hit;
    // Before the sync the query still finds the old face at x = -1, 2 away; afterwards it finds
    // the new one at x = 9, 12 away.
    ASSERT_TRUE(world.Raycast(ray, 20, kWalls, &hit));
    EXPECT_NEAR(hit.distance, 2, 1e-5f);
    world.SyncTransforms();
    ASSERT_TRUE(world.Raycast(ray, 20, kWalls, &hit));
    EXPECT_NEAR(hit.distance, 12, 1e-5f);
}

// A floor with its top at y = 0, as the house has.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() { world.AddBox(Bounds::MinMax({-10, -0.3f, -10}, {10, 0, 10})); }
    // Steps of a walk at 1.8 units a second with the downward push that keeps it on the floor.
    void Walk(CharacterController3D& body, Vec3 direction, int frames) {
        // Normalized so that a diagonal walk is no faster: a frame covers 1.8 / 60 = 0.03 units
        // across and about 0.033 down.
        const Vec3 d = direction.Normalized();
        for (int i = 0; i < frames; ++i)
            body.Move((d * 1.8f + Vec3::Down() * 2.0f) / 60.0f, 1.0f / 60.0f);
    }
    PhysicsWorld3D world;
};

TEST_F(ControllerTest, StandsOnTheFloorAndSlidesAlongAWall) {
    world.AddBox(Bounds::MinMax({-5, 0, 1}, {5, 1.64f, 1.25f}));
    CharacterController3D body(world, 1.65f, 0.29f, 0.83f);
    body.SetPosition({0, 0.2f, 0});
    Walk(body, {1, 0, 1}, 60);
    const Vec3 p = body.Position();
    EXPECT_TRUE(body.IsGrounded());
    // The capsule's bottom (not the feet) rests a skin above the floor.
    const float bottom = body.Center() - body.Height() / 2;
    EXPECT_NEAR(p.y, CharacterController3D::SkinWidth - bottom, 2e-3f);
    EXPECT_NEAR(p.z, 1 - 0.29f - CharacterController3D::SkinWidth, 2e-3f);
    // It meets the wall at x 0.7; stopping dead there would leave it there.
    EXPECT_GT(p.x, 1.2f);
}

TEST_F(ControllerTest, StopsInACorner) {
    world.AddBox(Bounds::MinMax({-5, 0, 1}, {5, 1.64f, 1.25f}));
    world.AddBox(Bounds::MinMax({1, 0, -5}, {1.25f, 1.64f, 5}));
    CharacterController3D body(world, 1.65f, 0.29f, 0.83f);
    // Unblocked, 120 frames would carry the body about 2.5 along each axis, well past both walls.
    Walk(body, {1, 0, 1}, 120);
    const float stop = 1 - 0.29f - CharacterController3D::SkinWidth;
    EXPECT_NEAR(body.Position().x, stop, 2e-3f);
    EXPECT_NEAR(body.Position().z, stop, 2e-3f);
}

TEST_F(ControllerTest, PassesNoNarrowGapBesideADoor) {
    // A door 1.55 wide in a wall, and a 0.045 slit between the door and the wall.
    world.AddBox(Bounds::MinMax({-5, 0, 2}, {-0.82f, 1.64f, 2.25f}));
    world.AddBox(Bounds::MinMax({-0.775f, 0, 2.03f}, {0.775f, 1.56f, 2.21f}));
    world.AddBox(Bounds::MinMax({0.82f, 0, 2}, {5, 1.64f, 2.25f}));
    // The first two starts face the middle of a slit, (0.775 + 0.82) / 2 = 0.7975, and the last
    // faces the door itself. The body is 0.58 wide and walks far enough to be well past the wall
    // if anything let it through.
    for (float x : {-0.7975f, 0.7975f, 0.0f}) {
        CharacterController3D body(world, 1.65f, 0.29f, 0.83f);
        body.SetPosition({x, 0, 0});
        Walk(body, {0, 0, 1}, 240);
        EXPECT_LT(body.Position().z, 2.03f - 0.29f) << x;
    }
}

TEST_F(ControllerTest, CharactersBlockEachOtherUnlessSwitchedOff) {
    CharacterController3D walker(world, 1.65f, 0.29f, 0.83f);
    CharacterController3D resident(world, 1.6f, 0.28f, 0.8f);
    resident.SetPosition({2, 0, 0});
    Walk(walker, {1, 0, 0}, 120);
    // The two radii and one skin width, the walker's, separate the centres.
    EXPECT_NEAR(walker.Position().x, 2 - 0.29f - 0.28f - CharacterController3D::SkinWidth, 2e-3f);

    resident.SetEnabled(false);
    Walk(walker, {1, 0, 0}, 120);
    // Beyond 2 + 0.29 + 0.28 = 2.57 the walker is clear of the resident, so 3 shows it went right
    // through.
    EXPECT_GT(walker.Position().x, 3.0f);

    // Switched off, a body is placed without moving and is not pushed out of anything.
    walker.SetEnabled(false);
    walker.SetPosition({0, 0.5f, 0});
    // A switched-off body reports no contact and does not fall either, though it hangs 0.5 above
    // the floor.
    EXPECT_EQ(walker.Move({1, 0, 0}), CharacterController3D::None);
    EXPECT_EQ(walker.Position(), (Vec3{0, 0.5f, 0}));
}

TEST_F(ControllerTest, ABodyPlacedIntoAWallIsPushedOutBeforeItMoves) {
    world.AddBox(Bounds::MinMax({-5, 0, 1}, {5, 1.64f, 1.25f}));
    CharacterController3D body(world, 1.65f, 0.29f, 0.83f);
    // The capsule reaches z = 1.19, 0.19 into the wall. The move that follows has no sideways
    // part, so only the push out can bring z back to 0.71.
    body.SetPosition({0, 0, 0.9f});
    body.Move({0, -0.01f, 0});
    EXPECT_LE(body.Position().z, 1 - 0.29f + 1e-4f);
}

}  // namespace
}  // namespace engine

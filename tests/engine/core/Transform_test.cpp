/*
 * Checks how a parent and a child transform combine: local values composed into world values and
 * back, reparenting, a zero scale and the counting of changes. Each test starts from the fixture's
 * fresh pair in a scene without an engine. Expected vectors are worked out by hand and compared
 * per component with a small tolerance, because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class TransformTest : public ::testing::Test {
protected:
    // Must be declared before the two references, whose initialisers create objects in it.
    Scene scene{"T"};  // a standalone scene: a plain object tree
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
};

TEST_F(TransformTest, WorldValuesComposeUpTheChain) {
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1,0,0) becomes (2,0,0), turns to (0,2,0) and lands at
    // (10,2,0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(parent.transform().TransformPoint({0, 1, 0}), {8, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    // A direction is only rotated, while the vector on the next line also takes the scale of 2.
    ExpectNear(parent.transform().TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(parent.transform().TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(child.transform().right(), {0, 1, 0});

    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepingOrNotKeepingWorldValues) {
    GameObject& other = scene.CreateObject("other");
    other.transform().SetLocalPosition({0, 5, 0});
    other.transform().SetLocalScale({0.5f, 0.5f, 1});
    parent.transform().SetLocalPosition({3, 0, 0});
    child.transform().SetLocalPosition({1, 1, 0});

    ASSERT_TRUE(child.SetParent(&other, true));
    ExpectNear(child.transform().position(), {4, 1, 0});
    // World (4,1,0) less the new parent's (0,5,0) is (4,-4,0), and dividing by its scale of 0.5
    // gives (8,-8,0).
    ExpectNear(child.transform().localPosition(), {8, -8, 0});
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});

    // With false the local values stay and the world position moves: 3 + 8 = 11.
    ASSERT_TRUE(child.SetParent(&parent, false));
    ExpectNear(child.transform().localPosition(), {8, -8, 0});
    ExpectNear(child.transform().position(), {11, -8, 0});
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

TEST_F(TransformTest, ZeroScaleDoesNotProduceNaN) {
    parent.transform().SetLocalScale({0, 1, 1});
    const Vec3 p = parent.transform().InverseTransformPoint({1, 1, 1});
    // The flattened axis has no inverse, so it yields 0 where a plain division would give infinity
    // or NaN.
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 1.0f);
}

TEST_F(TransformTest, ChangesAreCounted) {
    const unsigned before = child.transform().version();
    child.transform().hasChanged = false;
    child.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(child.transform().hasChanged);
    EXPECT_EQ(child.transform().version(), before + 1);
}

}  // namespace

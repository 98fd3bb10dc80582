/*
 * Poses small models through ModelInstance and compares the skinned vertices with positions worked
 * out by hand. The usual path is to build an instance, change a joint's local transform or the
 * root transform, call UpdateWorld to carry the change down the tree, then call Skin and read the
 * mesh or the bounds. The last case takes a full humanoid and works on its joints in world space
 * instead.
 */
#include "engine/three/ModelInstance.h"

#include <gtest/gtest.h>

#include "tests/engine/three/ThreeTestSupport.h"

namespace {

using namespace engine;

// Two joints one unit apart along y, and a rigid prop on the second: vertex 0 follows the root
// joint, vertex 1 the child, vertex 2 both half and half.
std::shared_ptr<Model3D> TwoJointModel() {
    auto m = std::make_shared<Model3D>();
    ModelNode root;
    root.name = "Root";
    ModelNode child;
    child.name = "Child";
    child.parent = 0;
    child.rest.translation = {0, 1, 0};
    ModelNode skinned;
    skinned.name = "Skinned";
    skinned.mesh = 0;
    skinned.skin = 0;
    skinned.rest.translation = {7, 7, 7};  // a skinned mesh ignores its own node
    ModelNode prop;
    prop.name = "Prop";
    prop.parent = 1;
    prop.mesh = 1;
    // Parent and joint numbers are positions in this array, so the order is fixed: root 0, child
    // 1, skinned 2, prop 3.
    m->nodes = {root, child, skinned, prop};
    ModelSkin skin;
    skin.joints = {0, 1};
    // An inverse bind matrix takes a bind position into its joint's space: vertex 1 at (1, 1, 0)
    // becomes (1, 0, 0) seen from the child, and the child's rest offset brings it back.
    skin.inverseBind = {Mat4::Identity(), Mat4::Translation({0, -1, 0})};
    m->skins.push_back(skin);
    ModelMesh mesh;
    mesh.mesh.positions = {{1, 0, 0}, {1, 1, 0}, {1, 0.5f, 0}};
    mesh.mesh.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    mesh.mesh.indices = {0, 1, 2};
    mesh.weights.resize(3);
    // Four joint slots, then four weights that sum to 1; unused slots name joint 0 with weight 0
    // and add nothing.
    mesh.weights[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    mesh.weights[1] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
    mesh.weights[2] = {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
    m->meshes.push_back(mesh);
    ModelMesh rigid;
    rigid.mesh.positions = {{0, 0, 0.5f}};
    rigid.mesh.normals = {{0, 0, 1}};
    m->meshes.push_back(rigid);
    m->materials.emplace_back();
    return m;
}

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(Skinning, BindPoseGivesTheBindPositions) {
    ModelInstance instance(TwoJointModel());
    const Mesh3D& mesh = instance.Skin();
    ASSERT_EQ(mesh.positions.size(), 4u);
    ExpectNear(mesh.positions[0], {1, 0, 0}, "root vertex");
    ExpectNear(mesh.positions[1], {1, 1, 0}, "child vertex");
    ExpectNear(mesh.positions[2], {1, 0.5f, 0}, "shared vertex");
    ExpectNear(mesh.positions[3], {0, 1, 0.5f}, "prop on the child");
}

TEST(Skinning, LinearBlendOfTheJointsMatrices) {
    ModelInstance instance(TwoJointModel());
    instance.Local()[1].translation = {0, 2, 0};  // the child joint moves up one unit
    instance.UpdateWorld();
    const Mesh3D& moved = instance.Skin();
    ExpectNear(moved.positions[0], {1, 0, 0}, "root vertex stays");
    ExpectNear(moved.positions[1], {1, 2, 0}, "child vertex follows fully");
    // The root alone would leave it at (1, 0.5, 0) and the child alone would put it at (1, 1.5,
    // 0); equal weights give y = 1.
    ExpectNear(moved.positions[2], {1, 1, 0}, "shared vertex goes half way");
    ExpectNear(moved.positions[3], {0, 2, 0.5f}, "prop follows its node");

    // A quarter turn of the child about z: its vertex swings about the child joint.
    instance.Local()[1].translation = {0, 1, 0};
    instance.Local()[1].rotation = Quat::AngleAxis(90, Vec3::Forward());
    instance.UpdateWorld();
    const Mesh3D& turned = instance.Skin();
    // (1, 0, 0) is the vertex seen from the child joint. It has to be turned there before the
    // joint's offset is added, or it would swing about the origin.
    const Vec3 swung = Quat::AngleAxis(90, Vec3::Forward()) * Vec3{1, 0, 0} + Vec3{0, 1, 0};
    ExpectNear(turned.positions[1], swung, "child vertex turned");
    const Vec3 byChild = Quat::AngleAxis(90, Vec3::Forward()) * Vec3{1, -0.5f, 0} + Vec3{0, 1, 0};
    ExpectNear(turned.positions[2], (Vec3{1, 0.5f, 0} + byChild) * 0.5f,
               "shared vertex: the mean of both joints' placements");
    ExpectNear(turned.normals[1], Quat::AngleAxis(90, Vec3::Forward()) * Vec3{1, 0, 0},
               "normal turned");
    // Equal parts of two perpendicular unit normals have a length of about 0.71, so the blend has
    // to be normalised.
    EXPECT_NEAR(turned.normals[2].Magnitude(), 1.0f, 1e-5f) << "blended normals stay unit";
}

TEST(Skinning, RootTransformPlacesEverythingAndBoundsFollow) {
    ModelInstance instance(TwoJointModel());
    instance.SetRootTransform(Mat4::TRS({5, 0, 0}, Quat::AngleAxis(180, Vec3::Up()), {2, 2, 2}));
    instance.UpdateWorld();
    const Mesh3D& mesh = instance.Skin();
    ExpectNear(mesh.positions[1], {3, 2, 0}, "turned about y, doubled, moved 5 along x");
    const Bounds3& b = instance.Bounds();
    EXPECT_FALSE(b.empty);
    // x = 3 comes from the skinned vertices (5 - 2), z = -1 from the prop: (0, 1, 0.5) turned and
    // doubled is (0, 2, -1).
    ExpectNear(b.min, {3, 0, -1}, "bounds min");
    ExpectNear(b.max, {5, 2, 0}, "bounds max");
}

TEST(Skinning, HumanoidStandsOnItsSolesAndItsHandMovesWithTheElbow) {
    ModelInstance instance(kv_test::LoadHumanoid());
    instance.Skin();
    EXPECT_NEAR(instance.Bounds().min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(instance.Bounds().max.y, 1.77f, 1e-5f);
    EXPECT_NEAR(instance.FootSoleHeight(true), 0.08f, 1e-5f);

    const int elbow = instance.Bone(HumanBone::LeftLowerArm);
    const int hand = instance.Bone(HumanBone::LeftHand);
    const Vec3 pivot = instance.WorldPosition(elbow);
    const Vec3 before = instance.WorldPosition(hand);
    // Multiplying on the left turns about the world's x axis, not the bone's own. No UpdateWorld
    // follows, so the hand's world position must already reflect the turn.
    instance.SetWorldRotation(elbow,
                              Quat::AngleAxis(90, Vec3::Right()) * instance.WorldRotation(elbow));
    const Vec3 after = instance.WorldPosition(hand);
    ExpectNear(after - pivot, Quat::AngleAxis(90, Vec3::Right()) * (before - pivot), "hand");
    instance.SetRootTransform(Mat4::Scale({0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(instance.FootSoleHeight(false), 0.04f, 1e-5f);
}

}  // namespace

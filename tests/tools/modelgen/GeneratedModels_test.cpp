// Reads the models the build generated back with tinygltf, as any glTF loader would, and checks
// what the game relies on: the humanoid bones, the skin, the clips by name, the clip events,
// the body's size, feet that stand on the ground and do not slide, and the ghost's hop.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/base/BuildPaths.h"
#include "engine/base/Math.h"
#include "tools/modelgen/ModelRecipe.h"

namespace kv::modelgen {
namespace {

using engine::Quat;
using engine::Vec3;

// KV_GENERATED_ASSETS takes priority over the build's own directory whenever it is set. A value
// that is set but empty still counts, so "Player" would then be looked up at /models/Player.glb.
std::string ModelPath(const std::string& name) {
    const char* dir = std::getenv("KV_GENERATED_ASSETS");
    return std::string(dir ? dir : engine::build::GeneratedAssetsDir()) + "/models/" + name +
           ".glb";
}

// Parses a model on its first request and keeps it for the rest of the process, so the references,
// and clip pointers taken from them, stay valid across tests. A failed load marks the running test
// as failed but does not stop it, and the slot stays filled, so the file is not tried again.
const tinygltf::Model& Load(const std::string& name) {
    static std::map<std::string, std::unique_ptr<tinygltf::Model>> cache;
    auto& slot = cache[name];
    if (!slot) {
        slot = std::make_unique<tinygltf::Model>();
        tinygltf::TinyGLTF loader;
        std::string err, warn;
        const bool ok = loader.LoadBinaryFromFile(slot.get(), &err, &warn, ModelPath(name));
        EXPECT_TRUE(ok) << ModelPath(name) << ": " << err;
    }
    return *slot;
}

// Tightly packed accessor data as floats (unsigned shorts are widened).
std::vector<float> Read(const tinygltf::Model& m, int accessor) {
    // glTF reaches the bytes in three hops: the accessor names a buffer view, the view names a
    // buffer, and the byte offsets of view and accessor add up.
    const auto& a = m.accessors[static_cast<std::size_t>(accessor)];
    const auto& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto* base = m.buffers[static_cast<std::size_t>(view.buffer)].data.data() +
                       view.byteOffset + a.byteOffset;
    // An accessor counts elements, not numbers: 10 elements of VEC3 give 30 floats here.
    const std::size_t n = a.count * static_cast<std::size_t>(tinygltf::GetNumComponentsInType(
                                        static_cast<std::uint32_t>(a.type)));
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Copying with memcpy avoids reading a float through a byte pointer that may not be
        // aligned for it.
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            std::memcpy(&out[i], base + 4 * i, 4);
        } else {
            // Everything that is not a float is taken as two bytes per component, which suits
            // joint indices stored as unsigned shorts; any other component width would be misread.
            std::uint16_t v;
            std::memcpy(&v, base + 2 * i, 2);
            out[i] = v;
        }
    }
    return out;
}

// Returns the first node with that name, or -1. Indexing with the result needs a check first,
// though Posed::World accepts -1.
int FindNode(const tinygltf::Model& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer refers into the model itself, so it lives as long as the model does. Null means that
// no clip has the name.
const tinygltf::Animation* FindClip(const tinygltf::Model& m, const std::string& name) {
    for (const auto& a : m.animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

// Takes the latest key time over the samplers, read from the accessor's declared maximum, which
// glTF requires for animation inputs. No key data is decoded, and a clip without samplers has
// length 0.
float ClipLength(const tinygltf::Model& m, const tinygltf::Animation& a) {
    float length = 0;
    for (const auto& s : a.samplers)
        length = std::max(length, static_cast<float>(
                                      m.accessors[static_cast<std::size_t>(s.input)].maxValues[0]));
    return length;
}

// The node tree posed by a clip at a time: local translation and rotation of every node, the
// clip's channels sampled linearly as a glTF player does.
class Posed {
public:
    // Fills in the rest pose first and lets the clip overwrite it, so a node or path the clip does
    // not drive keeps its rest value. A null clip therefore gives the pure rest pose, which the
    // stride test measures against.
    Posed(const tinygltf::Model& m, const tinygltf::Animation* clip, float time)
        : m_(m), t_(m.nodes.size()), r_(m.nodes.size()), parent_(m.nodes.size(), -1) {
        for (std::size_t i = 0; i < m.nodes.size(); ++i) {
            const auto& n = m.nodes[i];
            // tinygltf leaves these arrays empty when the node does not state them, so the size
            // check keeps the default value in place.
            if (n.translation.size() == 3)
                t_[i] = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
            if (n.rotation.size() == 4)
                r_[i] = {float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]),
                         float(n.rotation[3])};
            // glTF nodes list their children and not their parent. The links are turned round here
            // so that World can climb; a root keeps -1, which ends the climb.
            for (int c : n.children)
                parent_[static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
        if (clip)
            for (const auto& ch : clip->channels)
                Sample(clip->samplers[static_cast<std::size_t>(ch.sampler)], ch, time);
    }

    // Climbs from the node to its root, at each step turning the point by that node's rotation and
    // then adding its translation. With no rotations, a child at y -0.3 under a root at y 1 comes
    // out at 0.7. The node's own rotation has no effect, as the point starts at its origin. Scale
    // is not applied, and a node of -1 skips the loop.
    Vec3 World(int node) const {
        Vec3 p;
        for (int n = node; n >= 0; n = parent_[static_cast<std::size_t>(n)]) {
            const auto i = static_cast<std::size_t>(n);
            p = t_[i] + r_[i] * p;
        }
        return p;
    }

private:
    void Sample(const tinygltf::AnimationSampler& s, const tinygltf::AnimationChannel& ch,
                float time) {
        const auto times = Read(m_, s.input);
        const auto values = Read(m_, s.output);
        // Finds the last key at or before the time, then blends towards the next. With keys at 0,
        // 0.5 and 1, time 0.7 gives k = 1, k2 = 2 and u = 0.4.
        std::size_t k = 0;
        while (k + 1 < times.size() && times[k + 1] <= time)
            ++k;
        const std::size_t k2 = std::min(k + 1, times.size() - 1);
        // At the last key k2 equals k, and the test avoids dividing by a zero interval. The clamp
        // holds the first key's value for times before it.
        const float u =
            k2 == k ? 0 : std::clamp((time - times[k]) / (times[k2] - times[k]), 0.0f, 1.0f);
        const auto node = static_cast<std::size_t>(ch.target_node);
        // Translation takes three floats per key and rotation four, hence the different strides.
        // Channels for other paths, such as scale, are ignored.
        if (ch.target_path == "translation") {
            const Vec3 a{values[3 * k], values[3 * k + 1], values[3 * k + 2]};
            const Vec3 b{values[3 * k2], values[3 * k2 + 1], values[3 * k2 + 2]};
            t_[node] = a + (b - a) * u;
        } else if (ch.target_path == "rotation") {
            const Quat a{values[4 * k], values[4 * k + 1], values[4 * k + 2], values[4 * k + 3]};
            const Quat b{values[4 * k2], values[4 * k2 + 1], values[4 * k2 + 2],
                         values[4 * k2 + 3]};
            // Rotations need a spherical blend: mixing the components as translations are mixed
            // would not keep the quaternion at unit length.
            r_[node] = engine::Slerp(a, b, u);
        }
    }

    // Held by reference, so the model must outlive the pose; models from Load do. It is declared
    // first because the constructor body samples through it.
    const tinygltf::Model& m_;
    std::vector<Vec3> t_;
    std::vector<Quat> r_;
    std::vector<int> parent_;
};

// The rate is not part of glTF's animation data, so it travels in the clip's extras.
// GetNumberAsDouble accepts both 30 and 30.0.
float FrameRate(const tinygltf::Animation& a) {
    return static_cast<float>(a.extras.Get("frameRate").GetNumberAsDouble());
}

// Starts inside out, so the first box merged in replaces both corners. A model without meshes
// stays that way, with lo above hi.
struct MeshBounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

// Merges the minimum and maximum that glTF requires on every POSITION accessor, without touching
// the vertices. The numbers describe the mesh as stored: no clip, skinning or node transform is
// applied.
MeshBounds Bounds(const tinygltf::Model& m) {
    MeshBounds b;
    for (const auto& mesh : m.meshes)
        for (const auto& p : mesh.primitives) {
            const auto& a = m.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
            b.lo = {std::min(b.lo.x, float(a.minValues[0])),
                    std::min(b.lo.y, float(a.minValues[1])),
                    std::min(b.lo.z, float(a.minValues[2]))};
            b.hi = {std::max(b.hi.x, float(a.maxValues[0])),
                    std::max(b.hi.y, float(a.maxValues[1])),
                    std::max(b.hi.z, float(a.maxValues[2]))};
        }
    return b;
}

// File names under models/ without the extension. The Humanoid tests run once for each entry, so a
// name added here must have a model that passes all of them.
const char* const kHumanoids[] = {"Player",
                                  "Pedestrian_Male_A",
                                  "Pedestrian_Male_B",
                                  "Pedestrian_Male_C",
                                  "Pedestrian_Female_A",
                                  "Pedestrian_Female_B",
                                  "Pedestrian_Police",
                                  "Pedestrian_DebtCollector",
                                  "Student_Male",
                                  "Student_Female"};

class Humanoid : public ::testing::TestWithParam<const char*> {};

TEST_P(Humanoid, HasEveryBoneInItsSkinAndWeightsThatAddUpToOne) {
    const auto& m = Load(GetParam());
    ASSERT_EQ(m.skins.size(), 1u);
    const auto& joints = m.skins[0].joints;
    for (const auto& bone : HumanoidBoneNames()) {
        // A skin lists its joints as node indices, so the bone's name is turned into a node index
        // before the search.
        const int node = FindNode(m, bone);
        ASSERT_GE(node, 0) << bone;
        EXPECT_NE(std::find(joints.begin(), joints.end(), node), joints.end()) << bone;
    }
    EXPECT_GE(FindNode(m, "posRokok"), 0);  // where the cigarette sits in the right hand
    ASSERT_EQ(m.meshes.size(), 1u);
    for (const auto& p : m.meshes[0].primitives) {
        // Both arrays hold four values per vertex, so one index v addresses the same vertex in
        // each. The size check must come before the loop, which reads j by the length of w.
        const auto w = Read(m, p.attributes.at("WEIGHTS_0"));
        const auto j = Read(m, p.attributes.at("JOINTS_0"));
        ASSERT_EQ(w.size(), j.size());
        for (std::size_t v = 0; v < w.size(); v += 4) {
            ASSERT_NEAR(w[v] + w[v + 1] + w[v + 2] + w[v + 3], 1.0f, 1e-4f) << "vertex " << v / 4;
            // JOINTS_0 indexes the skin's joint list, not the model's nodes, so the limit is the
            // size of that list.
            for (int k = 0; k < 4; ++k)
                ASSERT_LT(j[v + static_cast<std::size_t>(k)], static_cast<float>(joints.size()));
        }
    }
}

// Measures the stored mesh, so it checks the body as modelled and not as posed by a clip. The
// soles may be 2 mm off zero, and the height must lie between 1.6 and 1.85.
TEST_P(Humanoid, StandsAboutOnePointSevenMetresTallOnTheGround) {
    const auto& m = Load(GetParam());
    const MeshBounds b = Bounds(m);
    EXPECT_NEAR(b.lo.y, 0.0f, 0.002f);
    EXPECT_GT(b.hi.y, 1.6f);
    EXPECT_LT(b.hi.y, 1.85f);
    EXPECT_LT(b.hi.x - b.lo.x, 0.7f);  // arms down, not a T
}

// Every clip some part of the game asks a humanoid for by name.
const char* const kHumanoidClips[] = {"idle",
                                      "walk",
                                      "run",
                                      "smoke",
                                      "sleep",
                                      "death",
                                      "hit1",
                                      "hit2",
                                      "requestMoney",
                                      "motorKnockdown",
                                      "motorStandUp",
                                      "exhaustedIdle",
                                      "exhaustedWalk",
                                      "caughtPanic",
                                      "binSearch",
                                      "pickup",
                                      "femaleWalk",
                                      "punch",
                                      "hit",
                                      "spectatorIdle",
                                      "walkingIdleLookAround",
                                      "walkingIdlePhone",
                                      "walkingIdleStretch",
                                      "walkingIdleHair",
                                      "crowdKick",
                                      "duelIdle",
                                      "duelAdvance",
                                      "duelRetreat",
                                      "duelDefend",
                                      "duelHit1",
                                      "duelHit2",
                                      "duelKnockUp",
                                      "duelKnockDown",
                                      "duelKnockEnd",
                                      "duelStandUp",
                                      "duelParryKnockback",
                                      "duelPunch1",
                                      "duelPunch2",
                                      "duelPunch3",
                                      "duelKick1",
                                      "duelKick2",
                                      "duelKick3",
                                      "playerIdle",
                                      "playerWalk",
                                      "guardIdle",
                                      "guardWalk",
                                      "guardFemaleWalk",
                                      "battlePunch",
                                      "battleKick",
                                      "battleHit",
                                      "battleFall",
                                      "battleDown",
                                      "battleStand",
                                      "battleIdle",
                                      "battleWalk",
                                      "battleDeath",
                                      "playerBattleRun"};

TEST_P(Humanoid, HasEveryClipWithOneLengthAcrossItsChannels) {
    const auto& m = Load(GetParam());
    for (const char* name : kHumanoidClips) {
        const auto* clip = FindClip(m, name);
        ASSERT_NE(clip, nullptr) << name;
        const float length = ClipLength(m, *clip);
        EXPECT_GT(length, 0.2f) << name;
        EXPECT_LE(length, 10.0f) << name;
        EXPECT_GT(FrameRate(*clip), 0.0f) << name;
        // Counts rotation channels and expects as many as there are humanoid bones. A bone without
        // a channel would keep its rest rotation during the clip, since nothing overwrites it.
        int bonesDriven = 0;
        // Each sampler must span the whole clip, from 0 to the common length. One that ended early
        // would hold its last key while the others went on moving.
        for (const auto& s : clip->samplers) {
            const auto& input = m.accessors[static_cast<std::size_t>(s.input)];
            EXPECT_FLOAT_EQ(static_cast<float>(input.minValues[0]), 0.0f) << name;
            EXPECT_FLOAT_EQ(static_cast<float>(input.maxValues[0]), length) << name;
        }
        for (const auto& ch : clip->channels)
            bonesDriven += ch.target_path == "rotation";
        EXPECT_EQ(bonesDriven, static_cast<int>(HumanoidBoneNames().size())) << name;
    }
}

TEST_P(Humanoid, BlowsCheckForAHitInsideTheirSwing) {
    const auto& m = Load(GetParam());
    for (const char* name : {"punch", "crowdKick", "duelPunch1", "duelPunch2", "duelPunch3",
                             "duelKick1", "duelKick2", "duelKick3", "battlePunch", "battleKick"}) {
        const auto* clip = FindClip(m, name);
        ASSERT_NE(clip, nullptr) << name;
        const auto& events = clip->extras.Get("events");
        ASSERT_TRUE(events.IsArray()) << name;
        // -1 stands for "not found". The first Check4Hit is kept but the last Whoosh, so with
        // several of each the latest whoosh must still come before the earliest hit.
        float whoosh = -1, hit = -1;
        for (std::size_t i = 0; i < events.ArrayLen(); ++i) {
            const auto& e = events.Get(static_cast<int>(i));
            const std::string fn = e.Get("function").Get<std::string>();
            const auto t = static_cast<float>(e.Get("time").GetNumberAsDouble());
            if (fn == "Check4Hit" && hit < 0)
                hit = t;
            // "string" is read after the function name has matched, so other events need not carry
            // it.
            if (fn == "PlaySFX" && e.Get("string").Get<std::string>() == "Whoosh")
                whoosh = t;
        }
        // Also fails a clip without a Check4Hit event, because hit is then still -1. The whoosh is
        // optional and is compared only when found.
        EXPECT_GT(hit, 0.0f) << name;
        EXPECT_LT(hit, ClipLength(m, *clip)) << name;
        if (whoosh >= 0) {
            EXPECT_LT(whoosh, hit) << name << ": the swing is heard before it lands";
        }
    }
}

// There is no name generator, so gtest numbers the cases by their place in kHumanoids: Player is
// 0.
INSTANTIATE_TEST_SUITE_P(GeneratedModels, Humanoid, ::testing::ValuesIn(kHumanoids));

// How far a foot is off the ground: the ankle over its rest height, or the ball of the foot over
// its own when the heel is up.
struct FootState {
    float lift;
    float ballLift;
    // The toes node's position in model space, not a height; the slide check compares it between
    // frames.
    Vec3 ball;
};

// Heights are taken relative to the rest pose because the joints sit above the sole even when
// standing. With the heel raised 8 cm and the ball still down, a = 0.08 and t = 0, so lift is 0
// and the foot counts as grounded. `side` is the prefix of the node names, "Left" or "Right".
FootState Foot(const tinygltf::Model& m, const Posed& pose, const Posed& rest, const char* side) {
    const int ankle = FindNode(m, std::string(side) + "Foot");
    const int toes = FindNode(m, std::string(side) + "Toes");
    const float a = pose.World(ankle).y - rest.World(ankle).y;
    const float t = pose.World(toes).y - rest.World(toes).y;
    return {std::min(a, t), t, pose.World(toes)};
}

struct Gait {
    const char* model;
    const char* clip;
    bool alwaysOnGround;  // walks have no flight phase; a run does
};

class Strides : public ::testing::TestWithParam<Gait> {};

TEST_P(Strides, FeetStandOnTheGroundAndDoNotSlide) {
    const auto& m = Load(GetParam().model);
    const auto* clip = FindClip(m, GetParam().clip);
    ASSERT_NE(clip, nullptr);
    const float length = ClipLength(m, *clip);
    const float speed = static_cast<float>(clip->extras.Get("speed").GetNumberAsDouble());
    // The slide tolerance is a share of the speed, so a speed near zero would make that check
    // meaningless.
    ASSERT_GT(speed, 0.3f);
    const Posed rest(m, nullptr, 0);
    // The number of steps between frames, so the loop visits one pose more: a one-second clip at
    // 30 frames a second has 30 steps and 31 poses.
    const int frames = static_cast<int>(std::lround(length * FrameRate(*clip)));
    FootState prev[2]{};
    int plantedSteps = 0;
    for (int f = 0; f <= frames; ++f) {
        const float t = length * static_cast<float>(f) / static_cast<float>(frames);
        const Posed pose(m, clip, t);
        const FootState feet[2] = {Foot(m, pose, rest, "Left"), Foot(m, pose, rest, "Right")};
        for (const auto& foot : feet)
            EXPECT_GT(foot.lift, -0.005f) << "frame " << f << ": a foot sinks into the ground";
        if (GetParam().alwaysOnGround) {
            EXPECT_LT(std::min(feet[0].lift, feet[1].lift), 0.012f)
                << "frame " << f << ": no foot down";
        }
        // Frame 0 has no predecessor, and prev holds nothing but zeros until the end of the first
        // pass.
        for (int s = 0; s < 2 && f > 0; ++s) {
            if (feet[s].ballLift > 0.001f || prev[s].ballLift > 0.001f)
                continue;
            // The ball of the foot planted in both frames: the ground moves back under it at
            // the clip's speed, heel down or up.
            const float dt = length / static_cast<float>(frames);
            // The clip walks on the spot, facing +z, so a planted foot must travel backwards as
            // fast as the body would advance. At a speed of 1.5 the measured value may lie between
            // -1.62 and -1.38.
            EXPECT_NEAR((feet[s].ball.z - prev[s].ball.z) / dt, -speed, 0.08f * speed)
                << "frame " << f << ": the planted foot slides";
            EXPECT_NEAR(feet[s].ball.x, prev[s].ball.x, 0.002f);
            ++plantedSteps;
        }
        prev[0] = feet[0];
        prev[1] = feet[1];
    }
    // Without this, a clip whose feet never touch down would skip every slide check and pass.
    // Steps are counted per foot, so 30 frame steps offer up to 60 and at least 16 must be
    // planted.
    EXPECT_GT(plantedSteps, frames / 2) << "the feet are hardly ever planted";
}

// Cases are named after model and clip, as in Player_walk, so each pair may appear once.
INSTANTIATE_TEST_SUITE_P(
    GeneratedModels, Strides,
    ::testing::Values(Gait{"Player", "walk", true}, Gait{"Player", "run", false},
                      Gait{"Player", "exhaustedWalk", true}, Gait{"Player", "playerWalk", true},
                      Gait{"Pedestrian_Female_A", "femaleWalk", true},
                      Gait{"Pedestrian_Male_B", "walk", true}),
    [](const auto& param) { return std::string(param.param.model) + "_" + param.param.clip; });

TEST(GeneratedModels, GhostIsOffTheGroundExactlyOnItsAirborneFrames) {
    const auto& m = Load("Ghost");
    const int armature = FindNode(m, "Armature");
    const int bone = FindNode(m, "Bone");
    ASSERT_GE(armature, 0);
    ASSERT_GE(bone, 0);
    const auto& children = m.nodes[static_cast<std::size_t>(armature)].children;
    // The bone must be a direct child of the armature; being somewhere below it is not enough.
    EXPECT_NE(std::find(children.begin(), children.end(), bone), children.end());
    ASSERT_NE(FindClip(m, "idle"), nullptr);
    const auto* hop = FindClip(m, "hop");
    ASSERT_NE(hop, nullptr);
    const float fps = FrameRate(*hop);
    // The frame numbers below mean what they say only at this rate: 34 to 68 is about 0.57 s to
    // 1.13 s.
    ASSERT_EQ(fps, 60.0f);
    const int last = static_cast<int>(std::lround(ClipLength(m, *hop) * fps));
    // The clip must reach frame 68, or the return to the ground would go unchecked.
    ASSERT_GE(last, 68);
    for (int f = 0; f <= last; ++f) {
        const float height = Posed(m, hop, static_cast<float>(f) / fps).World(bone).y;
        // The range is half open: frame 34 must already be above the ground and frame 68 back on
        // it. Frame 51, checked after the loop, is the midpoint.
        if (f >= 34 && f < 68) {
            EXPECT_GT(height, 0.0f) << "frame " << f;
        } else {
            EXPECT_NEAR(height, 0.0f, 1e-5f) << "frame " << f;
        }
    }
    EXPECT_GT(Posed(m, hop, 51.0f / fps).World(bone).y, 0.2f);  // a real hop at the top
    EXPECT_NEAR(Bounds(m).lo.y, 0.0f, 0.002f);
}

// Neither prop has a skin, so the mesh origin is the point it is attached by. The bag may rise
// less than 5 cm above that point and must reach more than 30 cm below it.
TEST(GeneratedModels, PropsAreStaticMeshesHeldAtTheirOrigin) {
    const auto& bag = Load("BlackShoppingBag");
    EXPECT_TRUE(bag.skins.empty());
    ASSERT_EQ(bag.meshes.size(), 1u);
    EXPECT_LT(Bounds(bag).hi.y, 0.05f);  // hangs below the hand
    EXPECT_LT(Bounds(bag).lo.y, -0.3f);
    const auto& basket = Load("BackBasket");
    EXPECT_TRUE(basket.skins.empty());
    const MeshBounds b = Bounds(basket);
    // Compares the middle of the height with the origin: a basket from -0.25 to 0.27 has its
    // middle at 0.01 and passes.
    EXPECT_NEAR((b.lo.y + b.hi.y) / 2, 0.0f, 0.05f);  // centred on its anchor
}

}  // namespace
}  // namespace kv::modelgen

/*
 * Loads a generated humanoid glTF file, whole or damaged, and checks what the loader makes of it.
 * Good files are compared with known counts, colours, clips and bones after conversion to the
 * engine's space. Damaged ones come from a table: each row builds its bytes, either by editing the
 * model before it is written or by patching the finished file, and names a piece of the error
 * expected. Further tests go through a file system and through Resources, whose shared root and
 * cache have to be put back afterwards.
 */
#include "engine/three/ModelLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "engine/resources/Resources.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestHumanoid.h"

namespace {

using namespace engine;

// The name given here becomes the model's name and the prefix of its load errors, which the checks
// below rely on.
ModelLoadResult Load(const Bytes& bytes, ModelLoadOptions options = {}) {
    return ModelLoader::LoadMemory(bytes, "tovan.glb", options);
}

TEST(ModelLoader, HumanoidGlbLoadsItsTreeMirroredIntoOurSpace) {
    const ModelLoadResult r = Load(kv_test::HumanoidGlb(), {.humanoid = true});
    ASSERT_TRUE(r.Ok()) << r.error;
    const Model3D& m = *r.model;
    EXPECT_EQ(m.name, "tovan.glb");
    ASSERT_EQ(m.nodes.size(), 23u);
    EXPECT_TRUE(m.IsHumanoid());
    // Parents come before their children, so one forward pass over the nodes can work out world
    // transforms. For node 0 the check also means a negative parent, the mark of a root.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        EXPECT_LT(m.nodes[i].parent, static_cast<int>(i)) << m.nodes[i].name;
    const int hand = m.Bone(HumanBone::LeftHand);
    ASSERT_GE(hand, 0);
    EXPECT_EQ(m.nodes[hand].name, "LeftHand");
    EXPECT_EQ(m.nodes[m.nodes[hand].parent].name, "LeftLowerArm");
    // The file's left (+x) is our -x: the character keeps its left hand on its left.
    const int arm = m.Bone(HumanBone::LeftUpperArm);
    EXPECT_FLOAT_EQ(m.nodes[arm].rest.translation.x, -0.12f);
    EXPECT_EQ(m.nodes[m.Bone(HumanBone::Hips)].part, BodyPart::Root);
    EXPECT_EQ(m.nodes[m.Bone(HumanBone::Chest)].part, BodyPart::Body);
    EXPECT_EQ(m.nodes[m.Bone(HumanBone::RightHand)].part, BodyPart::RightArm);
    EXPECT_EQ(m.nodes[m.Bone(HumanBone::LeftToes)].part, BodyPart::LeftLeg);
    // Feet joints at y 0.08 over soles at 0.
    EXPECT_NEAR(m.footSoleHeight[0], 0.08f, 1e-5f);
    EXPECT_NEAR(m.footSoleHeight[1], 0.08f, 1e-5f);
}

TEST(ModelLoader, MeshKeepsPrimitivesAsSubMeshesWithTheirMaterials) {
    const ModelLoadResult r = Load(kv_test::HumanoidGlb());
    ASSERT_TRUE(r.Ok()) << r.error;
    const Model3D& m = *r.model;
    ASSERT_EQ(m.meshes.size(), 1u);
    const Mesh3D& mesh = m.meshes[0].mesh;
    // 20 body tubes and the head tube of 2 rings x 4 sides.
    EXPECT_EQ(mesh.positions.size(), 21u * 8u);
    // Both primitives share one vertex array and one index array; a sub-mesh is a range of indices
    // with a material.
    ASSERT_EQ(mesh.subMeshes.size(), 2u);
    EXPECT_EQ(mesh.subMeshes[0].material, 0);
    EXPECT_EQ(mesh.subMeshes[1].material, 1);
    // A tube of 4 sides has 8 triangles, or 24 indices, so the head's range starts at 20 x 24 =
    // 480.
    EXPECT_EQ(mesh.subMeshes[1].firstIndex, 20u * 24u);
    EXPECT_EQ(mesh.subMeshes[1].indexCount, 24u);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    // The head has no uvs or colours of its own: zero uvs and white.
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    EXPECT_EQ(mesh.colors.back(), Color::White());
    // The file's colours are linear; they are drawn as display colours (linear 0.8 is 0.906).
    EXPECT_NEAR(mesh.colors.front().g, 0.9063f, 1e-4f);
    // v runs up: the file's v = 0 ring is our v = 1.
    EXPECT_FLOAT_EQ(mesh.uvs.front().y, 1.0f);
    // The head's indices count from its own first vertex in the file, so merging has to shift them
    // by the 160 body vertices; the bound here is the merged total of 168.
    for (std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.positions.size());
    ASSERT_EQ(m.meshes[0].weights.size(), mesh.positions.size());
    // A tube's first ring is shared with the parent bone; weights come strongest first.
    const VertexWeights& shared = m.meshes[0].weights[8];  // Spine, ring 0
    EXPECT_FLOAT_EQ(shared.weight[0] + shared.weight[1], 1.0f);
    EXPECT_FLOAT_EQ(shared.weight[2], 0.0f);
}

TEST(ModelLoader, StripsAndFansBecomeTriangles) {
    for (const int mode : {TINYGLTF_MODE_TRIANGLE_STRIP, TINYGLTF_MODE_TRIANGLE_FAN}) {
        tinygltf::Model file = kv_test::MakeHumanoidGltf();
        file.meshes[0].primitives[1].mode = mode;
        const ModelLoadResult r = Load(kv_test::WriteGltf(file));
        ASSERT_TRUE(r.Ok()) << r.error;
        const Mesh3D& mesh = r.model->meshes[0].mesh;
        const Mesh3D::SubMesh head = mesh.subMeshes[1];
        // n indices give n - 2 triangles: 24 give 22, stored as 66 plain indices. None is dropped,
        // even one with a repeated vertex.
        EXPECT_EQ(head.indexCount, (24u - 2u) * 3u) << mode;
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            // Winding is reversed by swapping a triangle's last two corners, so the fan's hub
            // stays first in each.
            for (std::uint32_t t = 0; t < head.indexCount; t += 3)
                EXPECT_EQ(mesh.indices[head.firstIndex + t], mesh.indices[head.firstIndex]);
        } else {
            // A strip's triangles (v0, v1, v2), (v1, v3, v2) both wind the same way; reversed
            // for our space they are (v0, v2, v1), (v1, v2, v3).
            const std::uint32_t* i = &mesh.indices[head.firstIndex];
            // Places 0 to 2 hold (v0, v2, v1) and 3 to 5 hold (v1, v2, v3), so v1 is at 2 and 3,
            // and v2 at 1 and 4.
            EXPECT_EQ(i[3], i[2]);
            EXPECT_EQ(i[4], i[1]);
        }
    }
}

TEST(ModelLoader, MaterialsAndTexture) {
    const ModelLoadResult r = Load(kv_test::HumanoidGlb());
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto& mats = r.model->materials;
    ASSERT_EQ(mats.size(), 3u);  // the file's two and the default
    EXPECT_EQ(mats[0].name, "Clothes");
    EXPECT_NEAR(mats[0].baseColor.g, 0.6652f, 1e-4f);  // linear 0.4 as a display colour
    EXPECT_EQ(mats[0].alphaMode, AlphaMode::Opaque);
    EXPECT_FALSE(mats[0].doubleSided);
    // The texture pointer is null for a material without one, as mats[1] shows, so it has to be
    // tested before use.
    ASSERT_TRUE(mats[0].baseColorTexture);
    const PixelImage& tex = *mats[0].baseColorTexture;
    ASSERT_EQ(tex.Width(), 2);
    ASSERT_EQ(tex.Height(), 2);
    // The file's top row (red) is our top row, row 1.
    EXPECT_EQ(tex.At(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex.At(1, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(mats[1].alphaMode, AlphaMode::Blend);
    EXPECT_TRUE(mats[1].doubleSided);
    EXPECT_FLOAT_EQ(mats[1].baseColor.a, 0.5f);
    EXPECT_FALSE(mats[1].baseColorTexture);
}

TEST(ModelLoader, ClipsCarryLengthFrameRateAndEventsFromExtras) {
    const ModelLoadResult r = Load(kv_test::HumanoidGlb());
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto walk = r.model->FindClip("walk");
    ASSERT_TRUE(walk);
    EXPECT_FLOAT_EQ(walk->length, 1.0f);
    EXPECT_FLOAT_EQ(walk->frameRate, 24.0f);
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(walk->events[0].function, "PlaySFX");  // ordered by time
    EXPECT_EQ(walk->events[0].text, "Whoosh");
    // The second argument is the fallback: an event that exists gives its own time, 0.5, and an
    // unknown one gives back 0.32.
    EXPECT_FLOAT_EQ(walk->EventTime("Check4Hit", 0.32f), 0.5f);
    EXPECT_FLOAT_EQ(walk->EventTime("Missing", 0.32f), 0.32f);
    const auto wave = r.model->FindClip("wave");
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(wave->frameRate, 30.0f);
    EXPECT_FLOAT_EQ(wave->length, 2.0f);
    EXPECT_EQ(wave->channels[0].interpolation, KeyInterpolation::Step);
    EXPECT_EQ(wave->channels[0].target, "RightUpperArm");
    EXPECT_EQ(r.model->FindClip("smoke")->channels[0].interpolation, KeyInterpolation::CubicSpline);
}

TEST(ModelLoader, GltfTextWithEmbeddedBufferLoadsLikeTheBinary) {
    // Passing false writes JSON text with the buffer inside it, and the name ends in .gltf to
    // match.
    const ModelLoadResult text = ModelLoader::LoadMemory(
        kv_test::WriteGltf(kv_test::MakeHumanoidGltf(), false), "tovan.gltf");
    ASSERT_TRUE(text.Ok()) << text.error;
    const ModelLoadResult bin = Load(kv_test::HumanoidGlb());
    ASSERT_TRUE(bin.Ok());
    // Exact equality is right here, because both forms carry the same buffer bytes and go through
    // the same conversion.
    EXPECT_EQ(text.model->meshes[0].mesh.positions, bin.model->meshes[0].mesh.positions);
    EXPECT_EQ(text.model->clips.size(), bin.model->clips.size());
}

// An editor's "glTF separate" export: the .gltf names a .bin beside it.
TEST(ModelLoader, ExternalBufferIsReadFromTheModelsFolderOnly) {
    MemoryFileSystem files;
    files.CreateDirectories("/models");
    const tinygltf::Model m = kv_test::MakeHumanoidGltf({.texture = false});
    files.WriteAll("/models/tovan.bin", m.buffers[0].data);
    files.WriteAll("/models/tovan.gltf", AsBytes(kv_test::WithBufferUri(m, "tovan.bin")));
    const ModelLoadResult ok = ModelLoader::LoadFile("/models/tovan.gltf", {}, &files);
    ASSERT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.model->meshes[0].mesh.positions.size(), 21u * 8u);

    // The file exists and holds valid data, so the load fails because the path leaves the model's
    // folder, not because nothing is found there.
    files.WriteAll("/secret.bin", m.buffers[0].data);
    files.WriteAll("/models/escape.gltf", AsBytes(kv_test::WithBufferUri(m, "../secret.bin")));
    const ModelLoadResult escape = ModelLoader::LoadFile("/models/escape.gltf", {}, &files);
    EXPECT_FALSE(escape.Ok());
    EXPECT_EQ(escape.error.rfind("/models/escape.gltf: ", 0), 0u) << escape.error;
}

// Each case breaks a valid humanoid and names a piece of the error it must give.
struct BrokenCase {
    // Becomes the end of the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    // Called inside the test, so no model bytes are built while the tests are being registered.
    std::function<Bytes()> make;
    const char* expected;
    // Turns on the humanoid option, which adds the checks for required bones.
    bool humanoid = false;
};

// Edits the model before it is written, so the container is well formed and the fault lies in the
// content: numbers, names or ranges that do not fit together.
Bytes Broken(const std::function<void(tinygltf::Model&)>& edit,
             kv_test::HumanoidOptions options = {}) {
    tinygltf::Model m = kv_test::MakeHumanoidGltf(options);
    edit(m);
    return kv_test::WriteGltf(m);
}

// Edits the finished bytes instead, for faults in the container itself, such as a file cut short.
Bytes Patched(const std::function<void(Bytes&)>& edit) {
    Bytes b = kv_test::HumanoidGlb();
    edit(b);
    return b;
}

class ModelLoaderErrors : public testing::TestWithParam<BrokenCase> {};

TEST_P(ModelLoaderErrors, NameTheFileAndTheFault) {
    const BrokenCase& c = GetParam();
    const ModelLoadResult r = Load(c.make(), {.humanoid = c.humanoid});
    EXPECT_FALSE(r.Ok());
    // A failed load gives no model at all, not a partly filled one.
    EXPECT_FALSE(r.model);
    // rfind with start position 0 can match at the front only, so this tests for a prefix.
    EXPECT_EQ(r.error.rfind("tovan.glb: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelLoaderErrors,
    testing::Values(
        BrokenCase{"empty", [] { return Bytes{}; }, "empty"},
        BrokenCase{"truncated", [] { return Patched([](Bytes& b) { b.resize(b.size() / 2); }); },
                   "not a readable glTF file"},
        BrokenCase{"cut_in_header", [] { return Patched([](Bytes& b) { b.resize(10); }); },
                   "not a readable glTF file"},
        BrokenCase{"corrupt_json",
                   [] {
                       return Patched([](Bytes& b) {
                           // A GLB starts with a 12-byte header and an 8-byte chunk header, so the
                           // JSON begins at byte 20. These two bytes fall inside it and leave the
                           // stored lengths intact.
                           b[22] = '#';
                           b[23] = '!';
                       });
                   },
                   "not a readable glTF file"},
        BrokenCase{"garbage_text", [] { return ToBytes("this is no model"); },
                   "not a readable glTF file"},
        BrokenCase{
            "missing_buffer",
            [] { return ToBytes(kv_test::WithBufferUri(kv_test::MakeHumanoidGltf(), "gone.bin")); },
            "gone.bin"},
        BrokenCase{"glb_without_its_buffer",
                   [] { return kv_test::WithoutBinChunk(kv_test::HumanoidGlb()); }, "BIN chunk"},
        BrokenCase{
            "accessor_past_its_view",
            [] {
                return Broken([](tinygltf::Model& m) {
                    // The element count stays the same, so starting 4 bytes later pushes the last
                    // position past the view's end.
                    m.accessors[m.meshes[0].primitives[0].attributes["POSITION"]].byteOffset = 4;
                });
            },
            "reads past the end of buffer view"},
        BrokenCase{"view_outside_buffer",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           // Moves the view 1,048,576 bytes on, past the buffer's end, with its
                           // length unchanged.
                           m.bufferViews[m.accessors[m.skins[0].inverseBindMatrices].bufferView]
                               .byteOffset += 1u << 20;
                       });
                   },
                   "outside buffer 0"},
        BrokenCase{"accessor_missing",
                   [] {
                       return Broken(
                           [](tinygltf::Model& m) { m.meshes[0].primitives[1].indices = 999; });
                   },
                   "accessor"},
        BrokenCase{"index_beyond_vertices",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           const auto& a = m.accessors[m.meshes[0].primitives[1].indices];
                           const auto& v = m.bufferViews[a.bufferView];
                           std::uint32_t big = 5000;
                           // Overwrites the head's first index in place, as 32 bits at the start
                           // of the view. The message speaks of 8 vertices, the head's own, so the
                           // range is checked per primitive and not against the merged mesh.
                           std::memcpy(&m.buffers[0].data[v.byteOffset], &big, 4);
                       });
                   },
                   "is outside its 8 vertices"},
        BrokenCase{"skin_names_missing_node",
                   [] { return Broken([](tinygltf::Model& m) { m.skins[0].joints[3] = 99; }); },
                   "99"},
        BrokenCase{"mesh_names_joint_the_skin_lacks",
                   [] { return Broken([](tinygltf::Model& m) { m.skins[0].joints.resize(5); }); },
                   "of skin 0, which has 5"},
        BrokenCase{
            "node_cycle",
            [] { return Broken([](tinygltf::Model& m) { m.nodes[5].children.push_back(1); }); },
            "parent"},
        BrokenCase{"clip_targets_missing_node",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           m.animations[0].channels[0].target_node = 77;
                       });
                   },
                   "77"},
        BrokenCase{"clip_keys_out_of_order",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           const int input = m.animations[0].samplers[0].input;
                           const auto& v = m.bufferViews[m.accessors[input].bufferView];
                           const float late = 5.0f;
                           // Only the first key time is overwritten, so the key after it comes
                           // earlier than 5 seconds and the order breaks.
                           std::memcpy(&m.buffers[0].data[v.byteOffset], &late, 4);
                       });
                   },
                   "not ascending"},
        BrokenCase{"event_without_function",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           // The extras end up as an events list with one entry that has a time
                           // but no function.
                           std::map<std::string, tinygltf::Value> e;
                           e["time"] = tinygltf::Value(0.1);
                           std::map<std::string, tinygltf::Value> x;
                           x["events"] =
                               tinygltf::Value(std::vector<tinygltf::Value>{tinygltf::Value(e)});
                           m.animations[1].extras = tinygltf::Value(x);
                       });
                   },
                   "clip 'wave' event 0 needs"},
        BrokenCase{"missing_humanoid_bone",
                   [] { return Broken([](tinygltf::Model& m) { m.nodes[5].name = "Kepala"; }); },
                   "missing bones Head", true},
        BrokenCase{"clip_without_humanoid_bones",
                   [] { return Broken([](tinygltf::Model&) {}, {.armatureClip = true}); },
                   "clip 'hop' animates none of the humanoid bones", true},
        BrokenCase{"texture_not_an_image",
                   [] {
                       return Broken([](tinygltf::Model& m) {
                           m.images[0].image.clear();
                           // Four base64 characters hold three bytes, too few for the eight-byte
                           // PNG signature, so decoding fails although the URI itself is well
                           // formed.
                           m.images[0].uri = "data:image/png;base64,AAAA";
                       });
                   },
                   "image 0"}),
    [](const testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

TEST(ModelLoader, ResourcesGiveTheModelOrLogWhyItIsUnavailable) {
    kv_test::ScratchDir dir;
    std::filesystem::create_directories(dir / "Characters");
    const Bytes good = kv_test::HumanoidGlb();
    Bytes broken = good;
    broken.resize(100);
    RealFileSystem disk;
    disk.WriteAll(dir / "Characters/Tovan.glb", good);
    disk.WriteAll(dir / "Characters/Broken.glb", broken);
    // The root has to be set before the loads: resource paths are relative to it and leave out the
    // extension.
    Resources::SetRoot(dir.path());
    ModelLoader::RegisterResourceLoader();
    LogCapture log;
    const auto tovan = Resources::Load<Model3D>("Characters/Tovan");
    ASSERT_TRUE(tovan);
    EXPECT_TRUE(tovan->IsHumanoid());
    // A failed resource load gives null and the reason goes to the log, so a caller has only the
    // null to test.
    EXPECT_EQ(Resources::Load<Model3D>("Characters/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.glb: not a readable glTF file"));
    // Resources keeps its root and cache in static state, so both are put back; otherwise later
    // tests could see models from the scratch folder.
    Resources::ClearCache();
    Resources::ResetRoot();
}

}  // namespace

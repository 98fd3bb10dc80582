#pragma once
// A small humanoid made in code as a glTF file, for the 3D tests, the benchmarks and the
// loader's fuzz corpus: an "Armature" over the 21 humanoid bones, standing 1.7 units tall with
// its soles at y = 0, facing +z (the file's right-handed space: its left side at +x).
//
// Every bone is a tube of rings x sides vertices between its joint and its child's, the first
// ring of each tube shared half and half with the parent bone. Two primitives: the body
// (material 0, textured, with uvs and vertex colours) and the head (material 1, blended,
// double-sided, no uvs or colours). Clips: "walk" (linear legs and hips), "wave" (step keys on
// the right upper arm, the hips held still), "smoke" (cubic spline on the right lower arm) and
// "hop" (the armature alone), with events and a frame rate in the extras of "walk".

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

namespace kv_test {

struct HumanoidBone {
    const char* name;
    int parent;     // index in the table, -1 for the armature's child
    float x, y, z;  // offset from the parent joint (the file's space)
};

// Joint offsets. Left is +x in the file.
inline const std::vector<HumanoidBone>& HumanoidBones() {
    static const std::vector<HumanoidBone> bones = {
        {"Hips", -1, 0.0f, 0.95f, 0.0f},            // 0
        {"Spine", 0, 0.0f, 0.1f, 0.0f},             // 1
        {"Chest", 1, 0.0f, 0.15f, 0.0f},            // 2
        {"Neck", 2, 0.0f, 0.25f, 0.0f},             // 3
        {"Head", 3, 0.0f, 0.1f, 0.0f},              // 4
        {"LeftShoulder", 2, 0.05f, 0.2f, 0.0f},     // 5
        {"RightShoulder", 2, -0.05f, 0.2f, 0.0f},   // 6
        {"LeftUpperArm", 5, 0.12f, 0.0f, 0.0f},     // 7
        {"RightUpperArm", 6, -0.12f, 0.0f, 0.0f},   // 8
        {"LeftLowerArm", 7, 0.0f, -0.28f, 0.0f},    // 9
        {"RightLowerArm", 8, 0.0f, -0.28f, 0.0f},   // 10
        {"LeftHand", 9, 0.0f, -0.26f, 0.0f},        // 11
        {"RightHand", 10, 0.0f, -0.26f, 0.0f},      // 12
        {"LeftUpperLeg", 0, 0.1f, -0.05f, 0.0f},    // 13
        {"RightUpperLeg", 0, -0.1f, -0.05f, 0.0f},  // 14
        {"LeftLowerLeg", 13, 0.0f, -0.42f, 0.0f},   // 15
        {"RightLowerLeg", 14, 0.0f, -0.42f, 0.0f},  // 16
        {"LeftFoot", 15, 0.0f, -0.4f, 0.0f},        // 17
        {"RightFoot", 16, 0.0f, -0.4f, 0.0f},       // 18
        {"LeftToes", 17, 0.0f, -0.08f, 0.12f},      // 19
        {"RightToes", 18, 0.0f, -0.08f, 0.12f},     // 20
    };
    return bones;
}

inline void HumanoidJointWorld(int bone, float out[3]) {
    const auto& bones = HumanoidBones();
    out[0] = out[1] = out[2] = 0.0f;
    for (int b = bone; b >= 0; b = bones[b].parent) {
        out[0] += bones[b].x;
        out[1] += bones[b].y;
        out[2] += bones[b].z;
    }
}

struct GltfWriter {
    tinygltf::Model model;
    std::vector<unsigned char>& Data() { return model.buffers[0].data; }

    GltfWriter() {
        model.asset.version = "2.0";
        model.asset.generator = "kalvanor tests";
        model.buffers.emplace_back();
    }

    // A buffer view and accessor over the given floats (or 16-bit/32-bit integers).
    int AddAccessor(const void* data, std::size_t bytes, int componentType, int type,
                    std::size_t count, int target = 0) {
        while (Data().size() % 4 != 0)
            Data().push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = Data().size();
        view.byteLength = bytes;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        Data().insert(Data().end(), p, p + bytes);
        model.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size()) - 1;
    }
    int AddFloats(const std::vector<float>& v, int type, int components) {
        return AddAccessor(v.data(), v.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                           v.size() / components);
    }
};

struct HumanoidOptions {
    int rings = 2;
    int sides = 4;
    bool texture = true;
    bool armatureClip = false;  // add "hop", which moves the armature alone
};

inline tinygltf::Model MakeHumanoidGltf(const HumanoidOptions& options = {}) {
    GltfWriter w;
    tinygltf::Model& m = w.model;
    const auto& bones = HumanoidBones();
    const int boneCount = static_cast<int>(bones.size());

    // Nodes: 0 the armature, 1 + b the bones, then the mesh node.
    tinygltf::Node armature;
    armature.name = "Armature";
    m.nodes.push_back(armature);
    for (const HumanoidBone& b : bones) {
        tinygltf::Node n;
        n.name = b.name;
        n.translation = {b.x, b.y, b.z};
        m.nodes.push_back(n);
    }
    for (int b = 0; b < boneCount; ++b)
        m.nodes[bones[b].parent < 0 ? 0 : bones[b].parent + 1].children.push_back(b + 1);
    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    m.nodes.push_back(body);
    tinygltf::Scene scene;
    scene.nodes = {0, boneCount + 1};
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    // Skin: joint j is bone j; inverse bind = the inverse of a pure translation.
    tinygltf::Skin skin;
    std::vector<float> ibm;
    for (int b = 0; b < boneCount; ++b) {
        skin.joints.push_back(b + 1);
        float p[3];
        HumanoidJointWorld(b, p);
        const float mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1};
        ibm.insert(ibm.end(), mat, mat + 16);
    }
    skin.inverseBindMatrices = w.AddFloats(ibm, TINYGLTF_TYPE_MAT4, 16);
    skin.skeleton = 1;
    m.skins.push_back(skin);

    // Geometry: a tube per bone from its joint toward its end (its first child, or a stub).
    struct Prim {
        std::vector<float> pos, nrm, uv, col;
        std::vector<unsigned short> joints;
        std::vector<float> weights;
        std::vector<unsigned int> idx;
    } prims[2];
    for (int b = 0; b < boneCount; ++b) {
        Prim& p = prims[bones[b].name == std::string("Head") ? 1 : 0];
        float a[3], e[3];
        HumanoidJointWorld(b, a);
        int child = -1;
        for (int c = 0; c < boneCount && child < 0; ++c)
            if (bones[c].parent == b)
                child = c;
        if (child >= 0) {
            HumanoidJointWorld(child, e);
        } else {
            // Stubs: the head up, the hands down, the toes forward along the ground.
            const bool toes = b >= 19;
            e[0] = a[0];
            e[1] = a[1] + (b == 4 ? 0.22f : (toes ? 0.0f : -0.06f));
            e[2] = a[2] + (toes ? 0.06f : 0.0f);
        }
        const float radius = b == 4 ? 0.1f : (b <= 2 ? 0.14f : 0.045f);
        const auto base = static_cast<unsigned int>(p.pos.size() / 3);
        for (int r = 0; r < options.rings; ++r) {
            const float t = options.rings == 1 ? 0.0f : float(r) / float(options.rings - 1);
            for (int s = 0; s < options.sides; ++s) {
                const float ang = 6.2831853f * float(s) / float(options.sides);
                const float nx = std::cos(ang), nz = std::sin(ang);
                p.pos.insert(p.pos.end(),
                             {a[0] + (e[0] - a[0]) * t + nx * radius, a[1] + (e[1] - a[1]) * t,
                              a[2] + (e[2] - a[2]) * t + nz * radius});
                p.nrm.insert(p.nrm.end(), {nx, 0.0f, nz});
                p.uv.insert(p.uv.end(), {float(s) / float(options.sides), t});
                p.col.insert(p.col.end(), {1.0f, 0.8f, 0.6f, 1.0f});
                const int parent = bones[b].parent;
                if (r == 0 && parent >= 0) {
                    p.joints.insert(p.joints.end(), {static_cast<unsigned short>(b),
                                                     static_cast<unsigned short>(parent), 0, 0});
                    p.weights.insert(p.weights.end(), {0.5f, 0.5f, 0.0f, 0.0f});
                } else {
                    p.joints.insert(p.joints.end(), {static_cast<unsigned short>(b), 0, 0, 0});
                    p.weights.insert(p.weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
                }
            }
        }
        // Counter-clockwise seen from outside, as glTF wants its fronts. The rings lie flat, so
        // which way round a quad runs depends on whether the bone points up or down.
        const bool upward = e[1] >= a[1];
        for (int r = 0; r + 1 < options.rings; ++r) {
            for (int s = 0; s < options.sides; ++s) {
                const unsigned int i0 = base + r * options.sides + s;
                const unsigned int i1 = base + r * options.sides + (s + 1) % options.sides;
                const unsigned int j0 = i0 + options.sides, j1 = i1 + options.sides;
                if (upward)
                    p.idx.insert(p.idx.end(), {i0, j0, i1, i1, j0, j1});
                else
                    p.idx.insert(p.idx.end(), {i0, i1, j0, i1, j1, j0});
            }
        }
    }
    tinygltf::Mesh mesh;
    mesh.name = "Body";
    for (int k = 0; k < 2; ++k) {
        Prim& p = prims[k];
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = k;
        prim.attributes["POSITION"] = w.AddFloats(p.pos, TINYGLTF_TYPE_VEC3, 3);
        prim.attributes["NORMAL"] = w.AddFloats(p.nrm, TINYGLTF_TYPE_VEC3, 3);
        if (k == 0) {
            prim.attributes["TEXCOORD_0"] = w.AddFloats(p.uv, TINYGLTF_TYPE_VEC2, 2);
            prim.attributes["COLOR_0"] = w.AddFloats(p.col, TINYGLTF_TYPE_VEC4, 4);
        }
        prim.attributes["JOINTS_0"] = w.AddAccessor(p.joints.data(), p.joints.size() * 2,
                                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                    TINYGLTF_TYPE_VEC4, p.joints.size() / 4);
        prim.attributes["WEIGHTS_0"] = w.AddFloats(p.weights, TINYGLTF_TYPE_VEC4, 4);
        prim.indices =
            w.AddAccessor(p.idx.data(), p.idx.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                          TINYGLTF_TYPE_SCALAR, p.idx.size());
        mesh.primitives.push_back(prim);
    }
    m.meshes.push_back(mesh);

    // Materials: a textured opaque body, a see-through double-sided head.
    tinygltf::Material skinMat;
    skinMat.name = "Clothes";
    skinMat.pbrMetallicRoughness.baseColorFactor = {0.8, 0.4, 0.2, 1.0};
    if (options.texture) {
        skinMat.pbrMetallicRoughness.baseColorTexture.index = 0;
        tinygltf::Image image;
        image.name = "stripes";
        image.width = 2;
        image.height = 2;
        image.component = 4;
        image.bits = 8;
        image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        image.mimeType = "image/png";
        // Top row red, bottom row blue (the file's rows run top-down).
        image.image = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        m.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = 0;
        m.textures.push_back(texture);
    }
    m.materials.push_back(skinMat);
    tinygltf::Material headMat;
    headMat.name = "Glass";
    headMat.pbrMetallicRoughness.baseColorFactor = {0.2, 0.6, 1.0, 0.5};
    headMat.alphaMode = "BLEND";
    headMat.doubleSided = true;
    m.materials.push_back(headMat);

    // Clips.
    auto addChannel = [&](tinygltf::Animation& anim, int node, const char* path,
                          const std::vector<float>& times, const std::vector<float>& values,
                          const char* interpolation) {
        tinygltf::AnimationSampler sampler;
        sampler.input = w.AddFloats(times, TINYGLTF_TYPE_SCALAR, 1);
        const bool rotation = std::strcmp(path, "rotation") == 0;
        sampler.output = w.AddFloats(values, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                     rotation ? 4 : 3);
        sampler.interpolation = interpolation;
        anim.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(anim.samplers.size()) - 1;
        channel.target_node = node;
        channel.target_path = path;
        anim.channels.push_back(channel);
    };
    const float s45 = std::sin(0.3926991f), c45 = std::cos(0.3926991f);  // 45 degrees about x
    {
        tinygltf::Animation walk;
        walk.name = "walk";
        addChannel(walk, 1, "translation", {0.0f, 0.5f, 1.0f},
                   {0, 0.95f, 0, 0, 0.9f, 0, 0, 0.95f, 0}, "LINEAR");
        addChannel(walk, 14, "rotation", {0.0f, 0.5f, 1.0f},
                   {s45, 0, 0, c45, -s45, 0, 0, c45, s45, 0, 0, c45}, "LINEAR");
        addChannel(walk, 15, "rotation", {0.0f, 0.5f, 1.0f},
                   {-s45, 0, 0, c45, s45, 0, 0, c45, -s45, 0, 0, c45}, "LINEAR");
        std::map<std::string, tinygltf::Value> extras;
        extras["frameRate"] = tinygltf::Value(24);
        std::map<std::string, tinygltf::Value> kick, whoosh;
        kick["time"] = tinygltf::Value(0.5);
        kick["function"] = tinygltf::Value(std::string("Check4Hit"));
        whoosh["time"] = tinygltf::Value(0.25);
        whoosh["function"] = tinygltf::Value(std::string("PlaySFX"));
        whoosh["string"] = tinygltf::Value(std::string("Whoosh"));
        extras["events"] = tinygltf::Value(
            std::vector<tinygltf::Value>{tinygltf::Value(kick), tinygltf::Value(whoosh)});
        walk.extras = tinygltf::Value(extras);
        m.animations.push_back(walk);
    }
    {
        tinygltf::Animation wave;
        wave.name = "wave";
        const float s90 = std::sin(0.7853982f), c90 = std::cos(0.7853982f);  // 90 about z
        addChannel(wave, 9, "rotation", {0.0f, 1.0f, 2.0f},
                   {0, 0, 0, 1, 0, 0, s90, c90, 0, 0, 0, 1}, "STEP");
        addChannel(wave, 1, "translation", {0.0f}, {0, 0.95f, 0}, "STEP");
        m.animations.push_back(wave);
    }
    {
        tinygltf::Animation smoke;
        smoke.name = "smoke";
        // in-tangent, value, out-tangent per key: flat tangents.
        addChannel(smoke, 11, "translation", {0.0f, 2.0f},
                   {0, 0, 0, 0, -0.28f, 0, 0, 0, 0, 0, 0, 0, 0, -0.18f, 0.1f, 0, 0, 0},
                   "CUBICSPLINE");
        m.animations.push_back(smoke);
    }
    if (options.armatureClip) {
        tinygltf::Animation hop;
        hop.name = "hop";
        addChannel(hop, 0, "translation", {0.0f, 1.0f}, {0, 0, 0, 0, 0.5f, 0}, "LINEAR");
        m.animations.push_back(hop);
    }
    return m;
}

// The file's bytes: a .glb, or the JSON text of a .gltf with its buffer embedded.
inline engine::Bytes WriteGltf(const tinygltf::Model& model, bool binary = true) {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    writer.WriteGltfSceneToStream(&model, out, false, binary);
    const std::string s = out.str();
    return engine::Bytes(s.begin(), s.end());
}

// The .gltf text with its embedded buffer replaced by a reference to `uri`.
inline std::string WithBufferUri(const tinygltf::Model& model, const std::string& uri) {
    const engine::Bytes text = WriteGltf(model, false);
    std::string s(text.begin(), text.end());
    const std::string prefix = "data:application/octet-stream;base64,";
    const std::size_t at = s.find(prefix);
    if (at != std::string::npos)
        s.replace(at, s.find('"', at) - at, uri);
    return s;
}

// A .glb cut after its JSON chunk: the buffer it promises is not there.
inline engine::Bytes WithoutBinChunk(engine::Bytes glb) {
    std::uint32_t jsonLength = 0;
    std::memcpy(&jsonLength, &glb[12], 4);
    const std::uint32_t total = 12 + 8 + jsonLength;
    glb.resize(total);
    std::memcpy(&glb[8], &total, 4);
    return glb;
}

inline engine::Bytes HumanoidGlb(const HumanoidOptions& options = {}) {
    return WriteGltf(MakeHumanoidGltf(options));
}

}  // namespace kv_test

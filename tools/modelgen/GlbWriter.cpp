/*
 * Writes a model with its skeleton and baked clips as the bytes of a binary glTF file. Builder
 * grows two things side by side: a JSON document and a buffer of raw arrays. View appends an array
 * to the buffer, Accessor describes it, and the index returned is what the rest of the JSON refers
 * to. Nodes must run before Skin and Animation, which look up bones in boneNode_, and the buffer's
 * length is recorded once everything is appended. Pack then joins both parts into one file.
 */
#include "tools/modelgen/GlbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Json.h"
#include "tools/modelgen/SkeletonPose.h"

namespace kv::modelgen {
namespace {

using engine::Json;
using engine::Quat;
using engine::Vec3;

// glTF component type codes. The one given to Accessor must match the element type of the vector
// given to View.
constexpr int kFloat = 5126, kUShort = 5123, kUInt = 5125;

// Degrees between two rotations, exact for the tiny angles key reduction compares.
float SmallAngle(Quat a, Quat b) {
    // Near zero an arc cosine of w fails in float: for 0.02 degrees the cosine differs from 1 by
    // about 1.5e-8, which rounds away. The vector part keeps that precision. Taking fabs of w
    // makes a quaternion and its negation count as the same rotation.
    const Quat d = a.Inverse() * b;
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2 * std::atan2(s, std::fabs(d.w)) * engine::kRad2Deg;
}

// Decodes an sRGB channel, because glTF colour factors are linear. A value of 0.5 becomes about
// 0.214.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Good for one Build, since each step appends to the same document and buffer. It holds references
// into the model, which must outlive it.
class Builder {
public:
    // The recipe and variant pointers must be set. pose_ is built from r_, so r_ has to stay
    // declared before it.
    explicit Builder(const ModelOutput& m)
        : m_(m), r_(*m.recipe), pose_(r_.bones, m.variant->scale) {}

    std::vector<std::uint8_t> Build() {
        j_["asset"] = {{"version", "2.0"}, {"generator", "kv_modelgen"}};
        // A model without clips still gets a skeleton if it is humanoid. Without one, boneNode_
        // stays empty, so there must be no baked clips to write either.
        const bool skinned = !r_.clips.empty() || r_.humanoid;
        Nodes(skinned);
        Materials();
        Mesh(skinned);
        if (skinned)
            Skin();
        for (const auto& clip : m_.clips)
            Animation(clip);
        // The length before Pack's padding; glTF lets the binary chunk run up to three bytes
        // longer.
        j_["buffers"] = Json::array({{{"byteLength", bin_.size()}}});
        return Pack();
    }

private:
    template <class T>
    int View(const std::vector<T>& data, int target = 0) {
        // Starts each view on a multiple of four, as float and 32-bit data need. After three
        // 16-bit indices, 6 bytes, the next view begins at 8.
        while (bin_.size() % 4)
            bin_.push_back(0);
        const std::size_t offset = bin_.size();
        const std::size_t bytes = data.size() * sizeof(T);
        bin_.resize(offset + bytes);
        // An empty vector may have a null data pointer, which memcpy must not be given. The bytes
        // go in as the host stores them, and glTF expects little-endian.
        if (bytes)
            std::memcpy(bin_.data() + offset, data.data(), bytes);
        Json v = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
        // Animation data and bind matrices pass no target, as they are not vertex or index
        // buffers.
        if (target)
            v["target"] = target;
        j_["bufferViews"].push_back(v);
        return static_cast<int>(j_["bufferViews"].size()) - 1;
    }

    int Accessor(int view, int type, std::size_t count, const char* shape, Json min = nullptr,
                 Json max = nullptr) {
        Json a = {{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", shape}};
        // glTF demands bounds for vertex positions and for animation times, so those callers pass
        // both.
        if (!min.is_null()) {
            a["min"] = min;
            a["max"] = max;
        }
        j_["accessors"].push_back(a);
        return static_cast<int>(j_["accessors"].size()) - 1;
    }

    int Node(Json node) {
        j_["nodes"].push_back(node);
        return static_cast<int>(j_["nodes"].size()) - 1;
    }

    static Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

    void Nodes(bool skinned) {
        // Made first so that it is node 0; its children are filled in at the end, when their
        // indices are known.
        root_ = Node({{"name", m_.variant->name}});
        Json children = Json::array();
        if (skinned) {
            boneNode_.assign(r_.bones.size(), -1);
            for (std::size_t b = 0; b < r_.bones.size(); ++b) {
                Json n = {{"name", r_.bones[b].name}};
                const Vec3 t = pose_.RestOffset(static_cast<int>(b));
                // A missing translation means zero in glTF, so a bone at its parent's origin needs
                // none.
                if (t.SqrMagnitude() > 0)
                    n["translation"] = Vec(t);
                boneNode_[b] = Node(n);
            }
            // A second pass, because a child can only be linked once its parent's node exists,
            // whatever the order of the bones.
            for (std::size_t b = 0; b < r_.bones.size(); ++b) {
                const int parent = r_.bones[b].parent;
                if (parent >= 0)
                    j_["nodes"][static_cast<std::size_t>(
                        boneNode_[static_cast<std::size_t>(parent)])]["children"]
                        .push_back(boneNode_[b]);
            }
            // Attachments are empty nodes under a bone. Each needs an entry in attachmentOffsets,
            // or at() throws, and a bone that FindBone knows. The offset grows with the variant
            // like the skeleton does.
            for (const auto& [name, bone] : r_.attachments) {
                const int at =
                    Node({{"name", name},
                          {"translation", Vec(r_.attachmentOffsets.at(name) * m_.variant->scale)}});
                j_["nodes"][static_cast<std::size_t>(
                    boneNode_[static_cast<std::size_t>(r_.FindBone(bone))])]["children"]
                    .push_back(at);
            }
            // Bone 0 alone is hung under the root, so the other bones must descend from it to be
            // part of the scene.
            int top = boneNode_[0];
            if (!r_.armature.empty())
                top = Node({{"name", r_.armature}, {"children", Json::array({boneNode_[0]})}});
            children.push_back(top);
        }
        // The mesh sits beside the skeleton, not under a bone. Mesh 0 and skin 0 are promises that
        // Mesh and Skin fulfil later with the single entry each writes.
        meshNode_ = Node({{"name", m_.variant->name + "_Body"}, {"mesh", 0}});
        if (skinned)
            j_["nodes"][static_cast<std::size_t>(meshNode_)]["skin"] = 0;
        children.push_back(meshNode_);
        j_["nodes"][static_cast<std::size_t>(root_)]["children"] = children;
        j_["scenes"] = Json::array({{{"name", m_.variant->name}, {"nodes", Json::array({root_})}}});
        j_["scene"] = 0;
    }

    // One material per mesh group in the same order, so Mesh can use the group's number as its
    // material index.
    void Materials() {
        for (const auto& g : m_.mesh) {
            j_["materials"].push_back(
                {{"name", g.material},
                 {"pbrMetallicRoughness",
                  {{"baseColorFactor", Json::array({ToLinear(g.color.r), ToLinear(g.color.g),
                                                    ToLinear(g.color.b), 1.0})},
                   {"metallicFactor", 0.0},
                   {"roughnessFactor", 1.0}}}});
        }
    }

    void Mesh(bool skinned) {
        Json prims = Json::array();
        for (std::size_t gi = 0; gi < m_.mesh.size(); ++gi) {
            const auto& g = m_.mesh[gi];
            std::vector<float> pos, nrm, wts;
            std::vector<std::uint16_t> jts;
            // Starts inside out, so the first vertex sets both corners.
            Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const auto& v : g.vertices) {
                pos.insert(pos.end(), {v.position.x, v.position.y, v.position.z});
                nrm.insert(nrm.end(), {v.normal.x, v.normal.y, v.normal.z});
                for (int k = 0; k < 4; ++k) {
                    // Skin lists the joints in bone order, so a bone number is already the joint
                    // index. It has to fit in 16 bits.
                    jts.push_back(
                        static_cast<std::uint16_t>(v.joints[static_cast<std::size_t>(k)]));
                    wts.push_back(v.weights[static_cast<std::size_t>(k)]);
                }
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                      std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                      std::max(hi.z, v.position.z)};
            }
            const std::size_t n = g.vertices.size();
            // 34962 marks vertex attributes and 34963, further down, marks indices, as glTF
            // defines them.
            Json attrs = {
                {"POSITION", Accessor(View(pos, 34962), kFloat, n, "VEC3", Vec(lo), Vec(hi))},
                {"NORMAL", Accessor(View(nrm, 34962), kFloat, n, "VEC3")}};
            if (skinned) {
                attrs["JOINTS_0"] = Accessor(View(jts, 34962), kUShort, n, "VEC4");
                attrs["WEIGHTS_0"] = Accessor(View(wts, 34962), kFloat, n, "VEC4");
            }
            int indices;
            // Vertices are not shared: index i is simply vertex i, and each run of three forms a
            // triangle under mode 4. With n at most 65535 the highest 16-bit index is 65534, which
            // avoids 65535, the value glTF reserves. One more vertex switches to 32 bits.
            if (n < 65536) {
                std::vector<std::uint16_t> idx(n);
                for (std::size_t i = 0; i < n; ++i)
                    idx[i] = static_cast<std::uint16_t>(i);
                indices = Accessor(View(idx, 34963), kUShort, n, "SCALAR");
            } else {
                std::vector<std::uint32_t> idx(n);
                for (std::size_t i = 0; i < n; ++i)
                    idx[i] = static_cast<std::uint32_t>(i);
                indices = Accessor(View(idx, 34963), kUInt, n, "SCALAR");
            }
            prims.push_back({{"attributes", attrs},
                             {"indices", indices},
                             {"material", static_cast<int>(gi)},
                             {"mode", 4}});
        }
        j_["meshes"] = Json::array({{{"name", m_.variant->name + "_Body"}, {"primitives", prims}}});
    }

    void Skin() {
        std::vector<float> ibm;
        Json joints = Json::array();
        for (std::size_t b = 0; b < r_.bones.size(); ++b) {
            const Vec3 p = pose_.RestWorldPosition(static_cast<int>(b));
            // Bone nodes carry no rest rotation, so undoing the bind pose is just a move by -p.
            // The matrix is stored by columns, which puts the move in the last four values: a bone
            // at height 1 ends in 0, -1, 0, 1.
            const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1};
            ibm.insert(ibm.end(), m, m + 16);
            joints.push_back(boneNode_[b]);
        }
        const int acc = Accessor(View(ibm), kFloat, r_.bones.size(), "MAT4");
        j_["skins"] = Json::array({{{"name", m_.variant->name + "_Skin"},
                                    {"inverseBindMatrices", acc},
                                    {"skeleton", boneNode_[0]},
                                    {"joints", joints}}});
    }

    // Keeps the frames that interpolating between the kept ones cannot reproduce: a frame is
    // dropped while every frame since the last kept one lies near the line to the next.
    template <class T, class Lerp, class Near>
    static std::vector<std::size_t> Reduce(const std::vector<T>& v, Lerp lerp, Near nearEnough) {
        // The first frame is kept unconditionally, so v must not be empty. A single frame yields
        // just that one.
        std::vector<std::size_t> keep{0};
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            const std::size_t k = keep.back();
            bool fits = true;
            // Checks every frame skipped so far, not just the latest, so small errors cannot add
            // up along a slow curve. For 0, 1, 2, 5, 8 with a tight tolerance, frame 1 fits the
            // line from 0 to 2. Frame 2 is kept because the line from 0 to 5 misses, and frame 3
            // fits from 2 to 8. Frames 0, 2 and 4 remain.
            for (std::size_t j = k + 1; j <= i && fits; ++j) {
                const float u = static_cast<float>(j - k) / static_cast<float>(i + 1 - k);
                fits = nearEnough(lerp(v[k], v[i + 1], u), v[j]);
            }
            if (!fits)
                keep.push_back(i);
        }
        if (v.size() > 1)
            keep.push_back(v.size() - 1);
        return keep;
    }

    int Times(const BakedClip& c, const std::vector<std::size_t>& keep) {
        std::vector<float> t;
        for (auto i : keep)
            t.push_back(c.times[i]);
        // Kept frames are in ascending order, so the first and last times are the bounds.
        return Accessor(View(t), kFloat, t.size(), "SCALAR", Json::array({t.front()}),
                        Json::array({t.back()}));
    }

    void Channel(Json& anim, int input, int output, int bone, const char* path) {
        // The sampler goes in first, so that size() - 1 below is its index.
        anim["samplers"].push_back(
            {{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        anim["channels"].push_back(
            {{"sampler", anim["samplers"].size() - 1},
             {"target", {{"node", boneNode_[static_cast<std::size_t>(bone)]}, {"path", path}}}});
    }

    void Animation(const BakedClip& c) {
        Json anim = {{"name", c.name}, {"samplers", Json::array()}, {"channels", Json::array()}};
        for (std::size_t b = 0; b < r_.bones.size(); ++b) {
            std::vector<Quat> q = c.rot[b];
            // A quaternion and its negation are the same rotation, but blending between opposite
            // signs can take the long way round. Going forwards, each frame is matched to a
            // neighbour that is already corrected. This has to come before Reduce, which blends
            // these values.
            for (std::size_t i = 1; i < q.size(); ++i)
                if (engine::Dot(q[i], q[i - 1]) < 0)
                    q[i] = {-q[i].x, -q[i].y, -q[i].z, -q[i].w};
            // Frames are dropped within 0.02 degrees. A still bone keeps its first and last frame,
            // so every bone has a rotation channel.
            const auto keep = Reduce(
                q, [](Quat a, Quat z, float u) { return engine::Slerp(a, z, u); },
                [](Quat x, Quat y) { return SmallAngle(x, y) < 0.02f; });
            std::vector<float> out;
            for (auto i : keep)
                out.insert(out.end(), {q[i].x, q[i].y, q[i].z, q[i].w});
            Channel(anim, Times(c, keep), Accessor(View(out), kFloat, keep.size(), "VEC4"),
                    static_cast<int>(b), "rotation");
            if (c.pos[b].empty())
                continue;
            // The rest offset at the variant's scale, so the clip must have been baked at that
            // same scale, or still bones would appear to move.
            const Vec3 rest = pose_.RestOffset(static_cast<int>(b));
            const bool moves = std::any_of(c.pos[b].begin(), c.pos[b].end(),
                                           [&](Vec3 p) { return (p - rest).Magnitude() > 1e-5f; });
            // The bone's node already holds its rest translation, so no channel is needed.
            if (!moves)
                continue;
            const auto pk = Reduce(
                c.pos[b], [](Vec3 a, Vec3 z, float u) { return a + (z - a) * u; },
                [](Vec3 x, Vec3 y) { return (x - y).Magnitude() < 0.0003f; });
            std::vector<float> pout;
            for (auto i : pk)
                pout.insert(pout.end(), {c.pos[b][i].x, c.pos[b][i].y, c.pos[b][i].z});
            Channel(anim, Times(c, pk), Accessor(View(pout), kFloat, pk.size(), "VEC3"),
                    static_cast<int>(b), "translation");
        }
        // Playback facts that glTF animations have no fields for. A stride of 1.5 over 1.2 seconds
        // gives a speed of 1.25; the length must not be zero.
        Json extras = {{"frameRate", c.fps}, {"loop", c.loop}};
        if (c.stride) {
            extras["stride"] = *c.stride;
            extras["speed"] = *c.stride / c.length;
        }
        Json events = Json::array();
        for (const auto& e : c.events) {
            Json ev = {{"function", e.function}, {"time", e.time}};
            if (!e.text.empty())
                ev["string"] = e.text;
            events.push_back(ev);
        }
        extras["events"] = events;
        anim["extras"] = extras;
        j_["animations"].push_back(anim);
    }

    std::vector<std::uint8_t> Pack() const {
        std::string json = j_.dump();
        // Both chunks must be multiples of four long. JSON is padded with spaces, which parsers
        // skip, and the binary part with zeros.
        while (json.size() % 4)
            json.push_back(' ');
        std::vector<std::uint8_t> bin = bin_;
        while (bin.size() % 4)
            bin.push_back(0);
        std::vector<std::uint8_t> out;
        // Lowest byte first on any host, as the format requires.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        u32(0x46546C67);  // "glTF"
        u32(2);
        // The whole file: a 12-byte header, then 8 bytes ahead of each chunk. Padded parts of 100
        // and 40 bytes give 168.
        u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        u32(static_cast<std::uint32_t>(json.size()));
        u32(0x4E4F534A);  // "JSON"
        out.insert(out.end(), json.begin(), json.end());
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942);  // "BIN\0"
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

    const ModelOutput& m_;
    const ModelRecipe& r_;
    SkeletonPose pose_;
    Json j_ = Json::object();
    std::vector<std::uint8_t> bin_;
    std::vector<int> boneNode_;
    int root_ = 0, meshNode_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteGlb(const ModelOutput& model) {
    return Builder(model).Build();
}

}  // namespace kv::modelgen

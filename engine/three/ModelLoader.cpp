/*
 * Turns glTF bytes, text or binary, into a Model3D. LoadFile and the registered resource loader
 * both end in LoadMemory, which lets tiny_gltf parse the bytes with file access routed through
 * callbacks and images left encoded, then hands the parsed model to a Converter. The conversion
 * steps share the output model and the node renumbering, and later steps read what earlier ones
 * wrote, so their order matters. Content errors are thrown as LoadError by Fail, and LoadMemory
 * turns them into the error text of the result.
 */
#include "engine/three/ModelLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Bigger counts than these are refused before anything is allocated for them.
constexpr std::size_t kMaxElements = 1u << 22;
// Compared with the size in the image header before decoding. At the limit, 4096 x 4096 pixels of
// four bytes take 64 MiB.
constexpr int kMaxImageSide = 4096;

// Thrown inside the conversion and turned into the result's error.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so the code after a guard can rely on the tested condition. Unwinding also
// releases the half-built model, which only the converter holds at that point.
[[noreturn]] void Fail(const std::string& what) {
    throw LoadError(what);
}

// glTF keeps colour factors and vertex colours linear; the rasterizer shades in display colours.
float LinearToDisplay(double c) {
    // Clamps first, then applies the sRGB curve: 0.002 lies on the straight part and gives about
    // 0.026, while 0.5 gives about 0.735.
    const double v = c <= 0.0 ? 0.0 : (c >= 1.0 ? 1.0 : c);
    return static_cast<float>(v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

// Removes trailing blanks and line ends only. The file callbacks end their messages with a
// newline, which would otherwise sit at the end of the error text.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Referenced files: only inside the model's folder, through the engine's file system.

struct FileAccess {
    // Borrowed, not owned. LoadMemory sets it to the caller's file system or to the shared one.
    FileSystem* files = nullptr;
    // Folder that referenced uris are joined to; when it is empty, the callbacks refuse every
    // external file.
    std::string folder;
};

// Accepts only a relative path without a colon, which rules out drive letters and uri schemes.
// Whole path components are compared with "..", so "a..b.png" passes, while "a/../b.png" is
// refused although it would end up in the same folder.
bool SafeRelative(const std::string& uri) {
    if (uri.empty() || uri.front() == '/' || uri.front() == '\\' ||
        uri.find(':') != std::string::npos)
        return false;
    const std::filesystem::path p(uri);
    return std::none_of(p.begin(), p.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

// Callers run SafeRelative first: joining an absolute path with operator/ would discard the folder
// and keep only the uri.
std::string Resolve(const FileAccess& access, const std::string& uri) {
    return (std::filesystem::path(access.folder) / uri).string();
}

// `user` is the FileAccess that LoadMemory registered. A refused uri is reported as not existing,
// just like a file that is absent.
bool ExternalExists(const std::string& uri, void* user) {
    const auto& access = *static_cast<FileAccess*>(user);
    return access.files && !access.folder.empty() && SafeRelative(uri) &&
           access.files->Exists(Resolve(access, uri));
}

// Returns the path unchanged, so home-directory marks or environment variables in a uri are not
// expanded and the other callbacks see them as ordinary characters.
std::string ExternalExpand(const std::string& path, void*) {
    return path;
}

// Repeats the checks of ExternalExists, so reading does not depend on that callback having been
// asked first. On failure the reason is appended to `err` as one line and `out` stays untouched.
bool ExternalRead(std::vector<unsigned char>* out, std::string* err, const std::string& uri,
                  void* user) {
    const auto& access = *static_cast<FileAccess*>(user);
    if (!access.files || access.folder.empty() || !SafeRelative(uri)) {
        if (err)
            *err += "refused to read '" + uri + "'\n";
        return false;
    }
    Bytes bytes;
    const FileResult r = access.files->ReadAll(Resolve(access, uri), bytes);
    if (!r) {
        if (err)
            *err += r.message + "\n";
        return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
}

// Fills the writer slot of the callback set. Loading has no reason to create files, so every
// attempt fails.
bool ExternalWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err)
        *err += "writing is not allowed\n";
    return false;
}

// Images stay encoded while the file is parsed; only base-colour textures are decoded later.
bool KeepImageEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    // Copies the encoded bytes and reports success whatever they hold, so a broken picture fails
    // the load only if a material uses it as its base-colour texture. DecodeImage later reads
    // these bytes.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Width and height from a PNG or JPEG header.
bool EncodedImageSize(const std::vector<unsigned char>& d, int& w, int& h) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&](std::size_t i) {
        return (std::uint32_t(d[i]) << 24) | (std::uint32_t(d[i + 1]) << 16) |
               (std::uint32_t(d[i + 2]) << 8) | std::uint32_t(d[i + 3]);
    };
    // The signature takes 8 bytes and the length and type of the first chunk another 8, so the
    // width starts at byte 16, the height at byte 20, and 24 bytes are needed to read both.
    if (d.size() >= 24 && std::memcmp(d.data(), kPng, 8) == 0) {
        const std::uint32_t pw = be32(16), ph = be32(20);
        // A value above 2^30 becomes -1, so the conversion to int cannot overflow and the caller's
        // test for sizes of zero or less refuses it.
        w = pw > 1u << 30 ? -1 : static_cast<int>(pw);
        h = ph > 1u << 30 ? -1 : static_cast<int>(ph);
        return true;
    }
    if (d.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        std::size_t i = 2;
        // The frame header fields reach up to byte i + 8, so this bound keeps every read in the
        // body inside the data.
        while (i + 9 < d.size()) {
            // Steps one byte at a time until the next 0xFF, where a marker can start.
            if (d[i] != 0xFF) {
                ++i;
                continue;
            }
            const unsigned char marker = d[i + 1];
            const std::size_t len = (std::size_t(d[i + 2]) << 8) | d[i + 3];
            // Frame headers use the markers 0xC0 to 0xCF except three values in that range which
            // mark other segments; reading a size from those would give nonsense.
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                             marker != 0xCC;
            if (sof) {
                // Height is stored before width, after the two marker bytes, two length bytes and
                // one precision byte.
                h = (d[i + 5] << 8) | d[i + 6];
                w = (d[i + 7] << 8) | d[i + 8];
                return true;
            }
            // The length counts its own two bytes, so anything below 2 is malformed. A segment
            // with length 16 moves i by 18, past the marker and the segment.
            if (len < 2)
                return false;
            i += 2 + len;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Conversion from the parsed file.

class Converter {
public:
    // Keeps a reference to the parsed model, which must outlive the converter; the options are
    // copied.
    Converter(const tinygltf::Model& g, const ModelLoadOptions& options)
        : g_(g), options_(options) {}

    // Meshes need the material list, skins and clips need the new node numbers, and the humanoid
    // check needs the clips. CheckNodeMeshes must come before ComputeFootSoles, which uses the
    // vertices' joint numbers as indices without testing them, and the foot bones must have been
    // found by then.
    std::shared_ptr<Model3D> Run() {
        out_ = std::make_shared<Model3D>();
        ReadNodes();
        ReadMaterials();
        ReadMeshes();
        ReadSkins();
        CheckNodeMeshes();
        ReadAnimations();
        FindHumanBones();
        ComputeFootSoles();
        return out_;
    }

private:
    const tinygltf::Model& g_;
    ModelLoadOptions options_;
    std::shared_ptr<Model3D> out_;
    std::vector<int> newIndex_;  // file node index -> our node index

    // --- accessors ----------------------------------------------------------------------

    static int ComponentCount(int type) {
        // Covers the element types that the loader asks for. ReadFloats compares the type with its
        // caller's list first, so the 0 for other types does not get into its size arithmetic.
        switch (type) {
            case TINYGLTF_TYPE_SCALAR:
                return 1;
            case TINYGLTF_TYPE_VEC2:
                return 2;
            case TINYGLTF_TYPE_VEC3:
                return 3;
            case TINYGLTF_TYPE_VEC4:
                return 4;
            case TINYGLTF_TYPE_MAT4:
                return 16;
            default:
                return 0;
        }
    }
    // Bytes per component; 0 marks a type that the loader cannot read, and ReadFloats refuses it.
    static int ComponentSize(int componentType) {
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return 1;
            case TINYGLTF_COMPONENT_TYPE_SHORT:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return 2;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return 4;
            default:
                return 0;
        }
    }

    // One component as a float: normalised integers map to [0, 1] or [-1, 1], plain integers
    // keep their value.
    static float ReadComponent(const unsigned char* p, int componentType, bool normalized) {
        // Values are copied with memcpy because an accessor may place them at an address that is
        // not aligned for their type. The flag `normalized` has no effect on floats and 32-bit
        // integers.
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(p[0]);
                // Signed values have one more step below zero than above: -128 / 127 would be
                // about -1.008, so the result is held at -1. The 16-bit case does the same with
                // -32768.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }

    // Every element of an accessor as floats (count x components), after checking that it lies
    // inside its buffer view and buffer. `what` names the use in errors.
    std::vector<float> ReadFloats(int index, std::initializer_list<int> types,
                                  const std::string& what, int& components) const {
        // An index the file leaves out arrives as -1 and fails here too, so callers with optional
        // data test for it before calling.
        if (index < 0 || index >= static_cast<int>(g_.accessors.size()))
            Fail(what + " names accessor " + std::to_string(index) + ", which does not exist");
        const tinygltf::Accessor& a = g_.accessors[index];
        const std::string name = "accessor " + std::to_string(index) + " (" + what + ")";
        if (std::find(types.begin(), types.end(), a.type) == types.end())
            Fail(name + " has the wrong element type");
        // The values of a sparse accessor are partly kept elsewhere; reading only its buffer view
        // would give wrong data without any sign of it.
        if (a.sparse.isSparse)
            Fail(name + " is sparse, which is not supported");
        components = ComponentCount(a.type);
        const int componentSize = ComponentSize(a.componentType);
        if (componentSize == 0)
            Fail(name + " has an unknown component type");
        // The first test bounds the count, so the product in the second cannot overflow. The limit
        // applies to single floats: an accessor of three-component vectors can hold at most
        // 1,398,101 elements.
        if (a.count > kMaxElements || a.count * components > kMaxElements)
            Fail(name + " has too many elements");
        if (a.bufferView < 0)
            return std::vector<float>(a.count * components, 0.0f);  // no data: zeros
        if (a.bufferView >= static_cast<int>(g_.bufferViews.size()))
            Fail(name + " names buffer view " + std::to_string(a.bufferView) +
                 ", which does not exist");
        const tinygltf::BufferView& view = g_.bufferViews[a.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(g_.buffers.size()))
            Fail(name + " uses a buffer that does not exist");
        const tinygltf::Buffer& buffer = g_.buffers[view.buffer];
        const std::uint64_t elementSize = std::uint64_t(componentSize) * components;
        // A stride of 0 means tightly packed: float vectors of three components then step by 12
        // bytes, while an interleaved view may step by, say, 32.
        const std::uint64_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        // With a shorter stride, elements would overlap and the range check below would no longer
        // describe the bytes read.
        if (stride < elementSize)
            Fail(name + " has a byte stride shorter than its elements");
        // A buffer whose file could not be read has no data, so a view with a length above zero
        // fails here and the message names the buffer.
        if (std::uint64_t(view.byteOffset) + view.byteLength > buffer.data.size())
            Fail("buffer view " + std::to_string(a.bufferView) + " lies outside buffer " +
                 std::to_string(view.buffer) + " (the buffer is missing or too short)");
        // The last element needs only its own size, not a whole stride: three 12-byte elements at
        // stride 32 need 2 * 32 + 12 = 76 bytes. A count of 0 is skipped because count - 1 would
        // wrap around.
        if (a.count > 0 &&
            std::uint64_t(a.byteOffset) + stride * (a.count - 1) + elementSize > view.byteLength)
            Fail(name + " reads past the end of buffer view " + std::to_string(a.bufferView));
        // The result is tightly packed whatever the stride was: component c of element i sits at i
        // * components + c.
        std::vector<float> out(a.count * components, 0.0f);
        const unsigned char* base = buffer.data.data() + view.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* e = base + i * stride;
            for (int c = 0; c < components; ++c)
                out[i * components + c] =
                    ReadComponent(e + c * componentSize, a.componentType, a.normalized);
        }
        return out;
    }

    std::size_t AccessorCount(int index) const { return g_.accessors[index].count; }

    // --- nodes --------------------------------------------------------------------------

    static std::string NodeLabel(int index) { return "node " + std::to_string(index); }

    // Renumbers the nodes so that each parent comes before its children, which lets world
    // transforms be computed in one forward loop. newIndex_ keeps the mapping, because skins and
    // animation channels still speak in the file's numbers.
    void ReadNodes() {
        const int count = static_cast<int>(g_.nodes.size());
        if (static_cast<std::size_t>(count) > kMaxElements)
            Fail("too many nodes");
        std::vector<int> parent(count, -1);
        for (int i = 0; i < count; ++i) {
            for (int child : g_.nodes[i].children) {
                if (child < 0 || child >= count)
                    Fail(NodeLabel(i) + " has child " + std::to_string(child) +
                         ", which does not exist");
                // Also catches a node that is listed twice among the children of one parent, and a
                // node that lists itself.
                if (parent[child] != -1 || child == i)
                    Fail(NodeLabel(child) + " has more than one parent");
                parent[child] = i;
            }
        }
        // Parents before children: depth first from every root, in file order.
        newIndex_.assign(count, -1);
        std::vector<int> order;
        order.reserve(count);
        // An explicit stack instead of recursion, so a very long chain of nodes cannot exhaust the
        // call stack.
        std::vector<int> stack;
        for (int root = 0; root < count; ++root) {
            if (parent[root] != -1)
                continue;
            stack.push_back(root);
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                newIndex_[n] = static_cast<int>(order.size());
                order.push_back(n);
                const auto& children = g_.nodes[n].children;
                // Pushed in reverse so that the first child is popped first: a root 0 with the
                // children 2 and 1 gives the order 0, 2, 1.
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    stack.push_back(*it);
            }
        }
        // In a cycle every node has a parent, so no root leads to it and its nodes are not
        // visited. Two nodes that are each other's child give an empty order against a count of 2.
        if (static_cast<int>(order.size()) != count)
            Fail("the node tree has a cycle");
        out_->nodes.resize(count);
        for (int k = 0; k < count; ++k) {
            const int i = order[k];
            const tinygltf::Node& src = g_.nodes[i];
            ModelNode& node = out_->nodes[k];
            // Clip channels find their targets by name, so an unnamed node gets one made from its
            // number in the file.
            node.name = src.name.empty() ? "node" + std::to_string(i) : src.name;
            // The parent was placed earlier in the order, so its new index is lower than k.
            node.parent = parent[i] < 0 ? -1 : newIndex_[parent[i]];
            node.rest = ReadNodeTransform(src, i);
            // Meshes and skins keep the file's order in the model, so these numbers are copied
            // without mapping, with -1 for none.
            node.mesh = src.mesh;
            node.skin = src.skin;
            if (node.mesh < -1 || node.mesh >= static_cast<int>(g_.meshes.size()))
                Fail(NodeLabel(i) + " names mesh " + std::to_string(src.mesh) +
                     ", which does not exist");
            if (node.skin < -1 || node.skin >= static_cast<int>(g_.skins.size()))
                Fail(NodeLabel(i) + " names skin " + std::to_string(src.skin) +
                     ", which does not exist");
        }
    }

    static bool Finite(const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
    }

    static NodeTransform ReadNodeTransform(const tinygltf::Node& src, int index) {
        // A matrix takes precedence, and the separate translation, rotation and scale are then not
        // looked at. Parts that the file leaves out keep the defaults of NodeTransform.
        if (!src.matrix.empty()) {
            if (src.matrix.size() != 16 || !Finite(src.matrix))
                Fail(NodeLabel(index) + " has a malformed matrix");
            Mat4 m;
            for (int i = 0; i < 16; ++i)
                m.m[i] = static_cast<float>(src.matrix[i]);
            // Mirrored before it is taken apart, so that all three parts come out in engine space.
            return Decompose(MirrorMatrix(m));
        }
        NodeTransform t;
        if (!src.translation.empty()) {
            if (src.translation.size() != 3 || !Finite(src.translation))
                Fail(NodeLabel(index) + " has a malformed translation");
            t.translation = MirrorPoint(
                {float(src.translation[0]), float(src.translation[1]), float(src.translation[2])});
        }
        if (!src.rotation.empty()) {
            if (src.rotation.size() != 4 || !Finite(src.rotation))
                Fail(NodeLabel(index) + " has a malformed rotation");
            t.rotation = MirrorRotation({float(src.rotation[0]), float(src.rotation[1]),
                                         float(src.rotation[2]), float(src.rotation[3])});
        }
        if (!src.scale.empty()) {
            if (src.scale.size() != 3 || !Finite(src.scale))
                Fail(NodeLabel(index) + " has a malformed scale");
            // Copied without a sign change: scaling along the axes is the same on both sides of
            // the mirror.
            t.scale = {float(src.scale[0]), float(src.scale[1]), float(src.scale[2])};
        }
        return t;
    }

    // From the file's right-handed space into ours: x mirrored.
    static Vec3 MirrorPoint(Vec3 p) { return {-p.x, p.y, p.z}; }
    // Mirroring x keeps turns around x and reverses those around y and z. A quarter turn around y,
    // (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707): in the file it takes +z to +x, here +z
    // to -x.
    static Quat MirrorRotation(Quat q) { return Quat{q.x, -q.y, -q.z, q.w}.Normalized(); }
    // Applies the mirror on both sides of the matrix, which negates the entries where exactly one
    // of row and column is x. So m[0] keeps its sign, while m[4], m[8] and the x translation m[12]
    // change theirs.
    static Mat4 MirrorMatrix(Mat4 m) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if ((r == 0) != (c == 0))
                    m.m[c * 4 + r] = -m.m[c * 4 + r];
        return m;
    }

    // --- materials ----------------------------------------------------------------------

    void ReadMaterials() {
        // One slot per image in the file, filled on first use, so materials that name the same
        // image share one decoded copy and unused images are not decoded.
        std::vector<std::shared_ptr<const PixelImage>> decoded(g_.images.size());
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& src = g_.materials[i];
            ModelMaterial m;
            m.name = src.name;
            const auto& f = src.pbrMetallicRoughness.baseColorFactor;
            // A factor of another length or with a non-finite value leaves the colour white. Red,
            // green and blue are converted to display values, while alpha is coverage and is
            // copied as it is.
            if (f.size() == 4 && Finite(f))
                m.baseColor = {LinearToDisplay(f[0]), LinearToDisplay(f[1]), LinearToDisplay(f[2]),
                               float(f[3])};
            // An alpha mode that is not recognised counts as opaque.
            m.alphaMode = src.alphaMode == "BLEND"  ? AlphaMode::Blend
                          : src.alphaMode == "MASK" ? AlphaMode::Mask
                                                    : AlphaMode::Opaque;
            m.alphaCutoff = static_cast<float>(src.alphaCutoff);
            m.doubleSided = src.doubleSided;
            const int texture = src.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) {
                const std::string label = "material " + std::to_string(i);
                if (texture >= static_cast<int>(g_.textures.size()))
                    Fail(label + " names texture " + std::to_string(texture) +
                         ", which does not exist");
                // A texture only points at an image; one without a usable source cannot be drawn
                // and fails the load.
                const int source = g_.textures[texture].source;
                if (source < 0 || source >= static_cast<int>(g_.images.size()))
                    Fail("texture " + std::to_string(texture) + " has no image");
                if (!decoded[source])
                    decoded[source] = DecodeImage(source);
                m.baseColorTexture = decoded[source];
            }
            out_->materials.push_back(std::move(m));
        }
        // Added after the file's own materials, so file indices stay valid and ReadMeshes finds
        // the fallback at the last position. It exists even when the file has no materials.
        ModelMaterial fallback;
        fallback.name = "default";
        out_->materials.push_back(fallback);
    }

    // Reads the size from the header first and decodes only when that is within the limit, so a
    // small file that announces a huge picture is refused before the decoder allocates room for
    // it.
    std::shared_ptr<const PixelImage> DecodeImage(int index) const {
        const tinygltf::Image& src = g_.images[index];
        const std::string label = "image " + std::to_string(index);
        if (src.image.empty())
            Fail(label + " has no data (a missing file?)");
        int w = 0, h = 0;
        if (!EncodedImageSize(src.image, w, h))
            Fail(label + " is neither PNG nor JPEG");
        if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
            Fail(label + " is " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels; at most " + std::to_string(kMaxImageSide) + " a side is allowed");
        tinygltf::Image pixels;
        std::string err, warn;
        // The decoder takes its length as an int, so the size is tested first; the || keeps the
        // call from running with a cut-off length.
        if (src.image.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            !tinygltf::LoadImageData(&pixels, index, &err, &warn, 0, 0, src.image.data(),
                                     static_cast<int>(src.image.size()), nullptr))
            Fail(label + " cannot be decoded: " + Trim(err));
        const int comps = pixels.component;
        const int bytesPer = pixels.bits == 16 ? 2 : 1;
        // The layout is checked against the bytes that arrived, since the pixel loop below indexes
        // them without further tests.
        if (pixels.width <= 0 || pixels.height <= 0 || comps < 1 || comps > 4 ||
            pixels.image.size() < std::size_t(pixels.width) * pixels.height * comps * bytesPer)
            Fail(label + " decoded to an unexpected pixel layout");
        auto image = std::make_shared<PixelImage>(pixels.width, pixels.height);
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                // File rows run top-down; ours bottom-up.
                const std::size_t at =
                    (std::size_t(y) * pixels.width + x) * comps * bytesPer + (bytesPer - 1);
                // For 16-bit samples `at` points at the second byte, the high one on a
                // little-endian machine: 0x1234 is stored as 34 12 and gives 0x12. With 8-bit
                // samples the extra offset is 0.
                auto channel = [&](int c) { return pixels.image[at + c * bytesPer]; };
                Color32 px;
                if (comps >= 3) {
                    px = {channel(0), channel(1), channel(2),
                          comps == 4 ? channel(3) : uint8_t(255)};
                } else {
                    // One or two components mean grey, without or with alpha; the grey value goes
                    // into all three colour channels.
                    px = {channel(0), channel(0), channel(0),
                          comps == 2 ? channel(1) : uint8_t(255)};
                }
                // In an image 4 rows high, file row 0 lands in row 3 and file row 3 in row 0.
                image->Set(x, pixels.height - 1 - y, px);
            }
        }
        return image;
    }

    // --- meshes -------------------------------------------------------------------------

    struct Primitive {
        // The arrays run parallel: an optional one is either empty or exactly as long as
        // positions.
        std::vector<Vec3> positions, normals;
        std::vector<Vec2> uvs;
        std::vector<Color> colors;
        std::vector<VertexWeights> weights;
        std::vector<std::uint32_t> indices;  // triangles
    };

    // Turns lists, strips and fans into plain triangles that keep the file's winding. Fewer than
    // three indices give no triangle, and other modes give an empty result.
    static std::vector<std::uint32_t> Triangulate(int mode, const std::vector<std::uint32_t>& in) {
        std::vector<std::uint32_t> out;
        if (mode == TINYGLTF_MODE_TRIANGLES || mode == -1) {
            // Drops an incomplete triangle at the end: of 7 indices the first 6 are kept.
            out.assign(in.begin(), in.end() - in.size() % 3);
        } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            for (std::size_t i = 2; i < in.size(); ++i) {
                // Every second triangle of a strip runs the other way round, so two of its corners
                // are exchanged: the strip 0 1 2 3 gives (0, 1, 2) and (1, 3, 2).
                const bool odd = (i % 2) == 1;
                out.insert(out.end(),
                           {in[i - 2], odd ? in[i] : in[i - 1], odd ? in[i - 1] : in[i]});
            }
        } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            // All triangles share the first corner: the fan 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
            for (std::size_t i = 2; i < in.size(); ++i)
                out.insert(out.end(), {in[0], in[i - 1], in[i]});
        }
        return out;
    }

    // Returns the accessor number of a named attribute, or -1 when the primitive does not have it,
    // which callers treat as optional data left out.
    int AttributeIndex(const tinygltf::Primitive& p, const char* name) const {
        const auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    }

    // Reads one primitive into engine space. The positions decide the vertex count, and every
    // other attribute must match it, because vertices are later addressed by one index across all
    // arrays.
    Primitive ReadPrimitive(const tinygltf::Primitive& src, const std::string& label) const {
        Primitive p;
        const int position = AttributeIndex(src, "POSITION");
        if (position < 0)
            Fail(label + " has no positions");
        int n = 0;
        const std::vector<float> pos =
            ReadFloats(position, {TINYGLTF_TYPE_VEC3}, label + " positions", n);
        const std::size_t count = pos.size() / 3;
        p.positions.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            p.positions[i] = MirrorPoint({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
        // `comps` is the number of floats per vertex: 300 floats with 3 a vertex stand for 100
        // vertices and need 100 positions.
        auto sameCount = [&](const std::vector<float>& v, int comps, const char* what) {
            if (v.size() / comps != count)
                Fail(label + " has " + what + " for " + std::to_string(v.size() / comps) +
                     " vertices but " + std::to_string(count) + " positions");
        };
        if (const int a = AttributeIndex(src, "NORMAL"); a >= 0) {
            const std::vector<float> v = ReadFloats(a, {TINYGLTF_TYPE_VEC3}, label + " normals", n);
            sameCount(v, 3, "normals");
            p.normals.resize(count);
            // A mirror keeps lengths and angles, so normals can be mirrored like points;
            // normalising evens out rounding, such as that of integer-coded normals.
            for (std::size_t i = 0; i < count; ++i)
                p.normals[i] = MirrorPoint({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]}).Normalized();
        }
        if (const int a = AttributeIndex(src, "TEXCOORD_0"); a >= 0) {
            const std::vector<float> v = ReadFloats(a, {TINYGLTF_TYPE_VEC2}, label + " uvs", n);
            sameCount(v, 2, "uvs");
            p.uvs.resize(count);
            // v is flipped to match the row order of DecodeImage: the file's v = 0, its top edge,
            // becomes 1, the top of an image stored bottom row first.
            for (std::size_t i = 0; i < count; ++i)
                p.uvs[i] = {v[i * 2], 1.0f - v[i * 2 + 1]};
        }
        if (const int a = AttributeIndex(src, "COLOR_0"); a >= 0) {
            const std::vector<float> v =
                ReadFloats(a, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, label + " colours", n);
            sameCount(v, n, "colours");
            p.colors.resize(count);
            // `n` was set by the read above to 3 or 4 and is also the step between vertices;
            // without a fourth component alpha is 1.
            for (std::size_t i = 0; i < count; ++i)
                p.colors[i] = {LinearToDisplay(v[i * n]), LinearToDisplay(v[i * n + 1]),
                               LinearToDisplay(v[i * n + 2]), n == 4 ? v[i * n + 3] : 1.0f};
        }
        const int joints = AttributeIndex(src, "JOINTS_0");
        const int weights = AttributeIndex(src, "WEIGHTS_0");
        // Joints and weights only mean something together, so having just one of them is treated
        // as a broken file.
        if ((joints >= 0) != (weights >= 0))
            Fail(label + " has joints without weights or weights without joints");
        if (joints >= 0) {
            const std::vector<float> j =
                ReadFloats(joints, {TINYGLTF_TYPE_VEC4}, label + " joints", n);
            const std::vector<float> w =
                ReadFloats(weights, {TINYGLTF_TYPE_VEC4}, label + " weights", n);
            sameCount(j, 4, "joints");
            sameCount(w, 4, "weights");
            p.weights.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                p.weights[i] = SortedWeights(&j[i * 4], &w[i * 4], label);
        }
        std::vector<std::uint32_t> indices;
        if (src.indices >= 0) {
            const std::vector<float> v =
                ReadFloats(src.indices, {TINYGLTF_TYPE_SCALAR}, label + " indices", n);
            // ReadFloats accepts signed and float components as well, so the type of indices needs
            // its own check.
            const int type = g_.accessors[src.indices].componentType;
            if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                Fail(label + " indices are not unsigned integers");
            indices.resize(v.size());
            // A primitive has at most 1,398,101 vertices, far below 2^24, the point up to which a
            // float holds every whole number. So each index that passes the test was read exactly.
            for (std::size_t i = 0; i < v.size(); ++i) {
                // Read back exactly for 8/16-bit; 32-bit values above 2^24 are out of range anyway.
                if (!(v[i] >= 0.0f) || v[i] >= static_cast<float>(count))
                    Fail(label + " index " + std::to_string(i) + " is outside its " +
                         std::to_string(count) + " vertices");
                indices[i] = static_cast<std::uint32_t>(v[i]);
            }
        } else {
            // Without an index list the vertices are used in order, as 0, 1, 2 and so on.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                indices[i] = static_cast<std::uint32_t>(i);
        }
        p.indices = Triangulate(src.mode, indices);
        // Must run before the corners are swapped below, because Unweld computes its normals from
        // the file's winding; after the swap they would point inwards.
        if (p.normals.empty())
            Unweld(p);
        // The mirror turns the file's counter-clockwise fronts clockwise for our cameras, but
        // only when seen from the mirrored side: reversing each triangle keeps fronts where the
        // rasterizer looks for them (clockwise as the camera sees them).
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3)
            std::swap(p.indices[t + 1], p.indices[t + 2]);
        return p;
    }

    // Establishes the order that skinning relies on: strongest first, sum 1, empty slots last.
    // Weights 0.2, 0, 0.6, 0 for joints 5, 9, 3, 1 sum to 0.8 and become 0.75 for joint 3 and 0.25
    // for joint 5.
    static VertexWeights SortedWeights(const float* joints, const float* weights,
                                       const std::string& label) {
        std::array<std::pair<float, int>, 4> pairs;
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            // Negative, infinite and NaN weights count as zero, so they cannot spoil the sum.
            const float w = std::isfinite(weights[k]) && weights[k] > 0.0f ? weights[k] : 0.0f;
            // Only joints with weight are checked, since files may leave any number in unused
            // slots; those are set to 0 below. The upper limit is what a 16-bit joint number can
            // hold.
            if (w > 0.0f && (joints[k] < 0.0f || joints[k] > 65535.0f))
                Fail(label + " has a joint number out of range");
            pairs[k] = {w, w > 0.0f ? static_cast<int>(joints[k]) : 0};
            sum += w;
        }
        // Stable, so of equally strong joints the one listed first in the file stays first and
        // counts as the strongest.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        VertexWeights out;
        if (sum <= 0.0f) {
            out.weight[0] = 1.0f;  // unweighted: follows joint 0
            return out;
        }
        for (int k = 0; k < 4; ++k) {
            out.joint[k] = static_cast<std::uint16_t>(pairs[k].second);
            out.weight[k] = pairs[k].first / sum;
        }
        return out;
    }

    // Without normals every triangle is drawn flat: give each its own corners.
    static void Unweld(Primitive& p) {
        // Vertices are written anew for each triangle: a quad with 4 vertices and 6 indices
        // becomes 6 vertices with the indices 0 to 5. Vertices that no triangle uses disappear.
        Primitive flat;
        const bool uvs = !p.uvs.empty(), colors = !p.colors.empty(), weights = !p.weights.empty();
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            const std::uint32_t* tri = &p.indices[t];
            const Vec3 a = p.positions[tri[0]], b = p.positions[tri[1]], c = p.positions[tri[2]];
            // Counter-clockwise on screen after the mirror: the outward normal is (c-a) x (b-a).
            const Vec3 normal = Cross(c - a, b - a).Normalized();
            for (int k = 0; k < 3; ++k) {
                // Taken before the position is added, so the size is the index of the new vertex.
                flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
                flat.positions.push_back(p.positions[tri[k]]);
                flat.normals.push_back(normal);
                if (uvs)
                    flat.uvs.push_back(p.uvs[tri[k]]);
                if (colors)
                    flat.colors.push_back(p.colors[tri[k]]);
                if (weights)
                    flat.weights.push_back(p.weights[tri[k]]);
            }
        }
        p = std::move(flat);
    }

    // Joins the drawable primitives of each file mesh into one mesh with a sub-mesh per primitive.
    // Two passes are needed: the first reads them and learns which optional attributes occur at
    // all, the second appends them and fills the gaps.
    void ReadMeshes() {
        // Index of the fallback that ReadMaterials put last, and so also the number of materials
        // in the file.
        const int defaultMaterial = static_cast<int>(out_->materials.size()) - 1;
        for (std::size_t m = 0; m < g_.meshes.size(); ++m) {
            const tinygltf::Mesh& src = g_.meshes[m];
            std::vector<Primitive> prims;
            bool anyUv = false, anyColor = false, anyWeights = false;
            for (std::size_t k = 0; k < src.primitives.size(); ++k) {
                const int mode = src.primitives[k].mode;
                if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
                    mode != TINYGLTF_MODE_TRIANGLE_FAN && mode != -1)
                    continue;  // points and lines are not drawn
                prims.push_back(
                    ReadPrimitive(src.primitives[k],
                                  "mesh " + std::to_string(m) + " primitive " + std::to_string(k)));
                anyUv |= !prims.back().uvs.empty();
                anyColor |= !prims.back().colors.empty();
                anyWeights |= !prims.back().weights.empty();
            }
            ModelMesh mesh;
            mesh.name = src.name;
            Mesh3D& out = mesh.mesh;
            std::size_t k = 0;
            for (std::size_t i = 0; i < src.primitives.size(); ++i) {
                const int mode = src.primitives[i].mode;
                if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
                    mode != TINYGLTF_MODE_TRIANGLE_FAN && mode != -1)
                    continue;
                // k counts only the primitives that the first pass kept, so both loops must skip
                // by the same condition; otherwise vertices would be paired with another
                // primitive's material.
                Primitive& p = prims[k++];
                const auto base = static_cast<std::uint32_t>(out.positions.size());
                // Each accessor was limited on its own; this limits the sum over the primitives of
                // a mesh.
                if (out.positions.size() + p.positions.size() > kMaxElements)
                    Fail("mesh " + std::to_string(m) + " has too many vertices");
                Mesh3D::SubMesh sub;
                sub.firstIndex = static_cast<std::uint32_t>(out.indices.size());
                sub.indexCount = static_cast<std::uint32_t>(p.indices.size());
                const int material = src.primitives[i].material;
                // With 3 materials in the file defaultMaterial is 3: 0 to 2 are valid, and a file
                // that names 3 is refused even though the fallback sits there. A negative number
                // means none was given.
                if (material >= defaultMaterial)
                    Fail("mesh " + std::to_string(m) + " primitive " + std::to_string(i) +
                         " names material " + std::to_string(material) + ", which does not exist");
                sub.material = material < 0 ? defaultMaterial : material;
                // The primitive's indices start at 0, so they are shifted by the vertices already
                // in the mesh: after a first primitive of 24 vertices, index 0 of the second
                // becomes 24.
                for (std::uint32_t index : p.indices)
                    out.indices.push_back(base + index);
                out.positions.insert(out.positions.end(), p.positions.begin(), p.positions.end());
                out.normals.insert(out.normals.end(), p.normals.begin(), p.normals.end());
                if (anyUv) {
                    // Filler for a primitive without uvs while another has them, so that uvs stay
                    // as long as positions. Colours below are filled with white, which leaves a
                    // multiplied colour unchanged.
                    if (p.uvs.empty())
                        p.uvs.resize(p.positions.size());
                    out.uvs.insert(out.uvs.end(), p.uvs.begin(), p.uvs.end());
                }
                if (anyColor) {
                    if (p.colors.empty())
                        p.colors.resize(p.positions.size(), Color::White());
                    out.colors.insert(out.colors.end(), p.colors.begin(), p.colors.end());
                }
                if (anyWeights) {
                    // In a mesh where another primitive is weighted, these vertices follow joint 0
                    // entirely, the same rule that SortedWeights applies to vertices without
                    // weight.
                    if (p.weights.empty()) {
                        p.weights.resize(p.positions.size());
                        for (auto& w : p.weights)
                            w.weight[0] = 1.0f;
                    }
                    mesh.weights.insert(mesh.weights.end(), p.weights.begin(), p.weights.end());
                }
                // A primitive that produced no triangles gets no sub-mesh, though its vertices
                // stay in the arrays.
                if (sub.indexCount > 0)
                    out.subMeshes.push_back(sub);
            }
            // Added even when nothing in it can be drawn, so that the mesh numbers in the nodes
            // stay right.
            out_->meshes.push_back(std::move(mesh));
        }
    }

    // --- skins --------------------------------------------------------------------------

    void ReadSkins() {
        for (std::size_t s = 0; s < g_.skins.size(); ++s) {
            const tinygltf::Skin& src = g_.skins[s];
            const std::string label = "skin " + std::to_string(s);
            ModelSkin skin;
            skin.name = src.name;
            // Vertices without weights are bound to joint 0, so a skin needs at least one joint.
            if (src.joints.empty())
                Fail(label + " has no joints");
            for (int joint : src.joints) {
                if (joint < 0 || joint >= static_cast<int>(newIndex_.size()))
                    Fail(label + " names joint node " + std::to_string(joint) +
                         ", which does not exist");
                // Stored as the model's own node index; vertices refer to positions in this list,
                // whose order therefore stays that of the file.
                skin.joints.push_back(newIndex_[joint]);
            }
            // When the file gives no matrices, the entries keep the default value of Mat4.
            skin.inverseBind.resize(skin.joints.size());
            if (src.inverseBindMatrices >= 0) {
                int n = 0;
                const std::vector<float> v =
                    ReadFloats(src.inverseBindMatrices, {TINYGLTF_TYPE_MAT4},
                               label + " inverse bind matrices", n);
                // Extra matrices are tolerated and ignored; too few would leave joints without
                // one.
                if (v.size() / 16 < skin.joints.size())
                    Fail(label + " has fewer inverse bind matrices than joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    Mat4 m;
                    std::copy(v.begin() + j * 16, v.begin() + j * 16 + 16, m.m.begin());
                    // Mirrored in the same way as the node transforms. In the product of a joint's
                    // world matrix and its inverse bind matrix the two inner mirrors cancel, so
                    // the skinned result is the file's result mirrored once.
                    skin.inverseBind[j] = MirrorMatrix(m);
                }
            }
            out_->skins.push_back(std::move(skin));
        }
    }

    // A skinned node's mesh may only name joints its skin has.
    void CheckNodeMeshes() {
        // Checked per node and not per mesh, since two nodes may use one mesh with different
        // skins. Skinning then indexes the joint matrices without a test for each vertex.
        for (std::size_t i = 0; i < out_->nodes.size(); ++i) {
            const ModelNode& node = out_->nodes[i];
            if (node.mesh < 0 || node.skin < 0)
                continue;
            const std::size_t joints = out_->skins[node.skin].joints.size();
            for (const VertexWeights& w : out_->meshes[node.mesh].weights) {
                for (int k = 0; k < 4; ++k) {
                    if (w.weight[k] > 0.0f && w.joint[k] >= joints)
                        Fail("mesh " + std::to_string(node.mesh) + " names joint " +
                             std::to_string(w.joint[k]) + " of skin " + std::to_string(node.skin) +
                             ", which has " + std::to_string(joints));
                }
            }
        }
    }

    // --- animations ---------------------------------------------------------------------

    void ReadAnimations() {
        // Builds one clip per animation. Channels with other target paths are skipped before their
        // node and sampler are checked, so they cannot fail the load.
        for (std::size_t a = 0; a < g_.animations.size(); ++a) {
            const tinygltf::Animation& src = g_.animations[a];
            auto clip = std::make_shared<ModelClip>();
            clip->name = src.name.empty() ? "clip" + std::to_string(a) : src.name;
            const std::string label = "clip '" + clip->name + "'";
            for (std::size_t c = 0; c < src.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = src.channels[c];
                const std::string chLabel = label + " channel " + std::to_string(c);
                ChannelPath path;
                if (ch.target_path == "translation")
                    path = ChannelPath::Translation;
                else if (ch.target_path == "rotation")
                    path = ChannelPath::Rotation;
                else if (ch.target_path == "scale")
                    path = ChannelPath::Scale;
                else
                    continue;  // morph weights are not played
                if (ch.target_node < 0 || ch.target_node >= static_cast<int>(newIndex_.size()))
                    Fail(chLabel + " targets node " + std::to_string(ch.target_node) +
                         ", which does not exist");
                if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
                    Fail(chLabel + " names a sampler that does not exist");
                clip->channels.push_back(ReadChannel(src.samplers[ch.sampler], path, chLabel));
                // The target is kept as a name and not as an index, so that the clip can also play
                // on other models whose nodes carry that name.
                clip->channels.back().target = out_->nodes[newIndex_[ch.target_node]].name;
                // Key times have been checked to ascend, so the last one is the channel's end.
                // Channels ending at 1.2 and 2.0 seconds give a length of 2.0, and one without
                // keys adds nothing.
                clip->length = std::max(clip->length, clip->channels.back().times.empty()
                                                          ? 0.0f
                                                          : clip->channels.back().times.back());
            }
            ReadClipExtras(src.extras, *clip, label);
            out_->clips.push_back(std::move(clip));
        }
    }

    // Reads the keys of one channel and checks them, so that SampleChannel can index values by key
    // without tests of its own. An interpolation name that is not known is taken as linear.
    ClipChannel ReadChannel(const tinygltf::AnimationSampler& sampler, ChannelPath path,
                            const std::string& label) const {
        ClipChannel ch;
        ch.path = path;
        if (sampler.interpolation == "STEP")
            ch.interpolation = KeyInterpolation::Step;
        else if (sampler.interpolation == "CUBICSPLINE")
            ch.interpolation = KeyInterpolation::CubicSpline;
        else
            ch.interpolation = KeyInterpolation::Linear;
        int n = 0;
        ch.times = ReadFloats(sampler.input, {TINYGLTF_TYPE_SCALAR}, label + " times", n);
        // The binary search in SampleChannel needs sorted times. Equal neighbours are allowed,
        // which makes a jump at that moment.
        for (std::size_t i = 0; i < ch.times.size(); ++i) {
            if (!std::isfinite(ch.times[i]) || ch.times[i] < 0.0f ||
                (i > 0 && ch.times[i] < ch.times[i - 1]))
                Fail(label + " has key times that are not ascending");
        }
        const int components = ch.Components();
        ch.values =
            ReadFloats(sampler.output, {components == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3},
                       label + " values", n);
        // A cubic key holds three elements, so a rotation takes 3 * 4 = 12 floats a key, and 5
        // such keys must come with exactly 60.
        const std::size_t perKey =
            std::size_t(components) * (ch.interpolation == KeyInterpolation::CubicSpline ? 3 : 1);
        if (ch.values.size() != ch.times.size() * perKey)
            Fail(label + " has " + std::to_string(ch.values.size() / perKey) + " values for " +
                 std::to_string(ch.times.size()) + " key times");
        // A single NaN key would spread through the blend into the node and from there to its
        // children.
        for (float& v : ch.values) {
            if (!std::isfinite(v))
                Fail(label + " has a value that is not a number");
        }
        // Steps by element and not by key, so the tangents of cubic keys are mirrored together
        // with their values. The signs match MirrorPoint and MirrorRotation, but nothing is
        // normalised here, as tangents have no unit length; scale needs no change.
        for (std::size_t k = 0; k < ch.values.size(); k += components) {
            float* v = &ch.values[k];
            if (path == ChannelPath::Translation) {
                v[0] = -v[0];
            } else if (path == ChannelPath::Rotation) {
                v[1] = -v[1];
                v[2] = -v[2];
            }
        }
        return ch;
    }

    static void ReadClipExtras(const tinygltf::Value& extras, ModelClip& clip,
                               const std::string& label) {
        // Extras are optional: without them the clip keeps its default frame rate and has no
        // events.
        if (!extras.IsObject())
            return;
        if (extras.Has("frameRate")) {
            const tinygltf::Value& rate = extras.Get("frameRate");
            const double fps = rate.IsNumber() ? rate.GetNumberAsDouble() : 0.0;
            // A rate that is not a number was turned into 0 above and fails here. The negated form
            // also refuses NaN.
            if (!(fps > 0.0 && fps <= 1000.0))
                Fail(label + " has a frame rate that is not a positive number");
            clip.frameRate = static_cast<float>(fps);
        }
        if (!extras.Has("events"))
            return;
        const tinygltf::Value& events = extras.Get("events");
        if (!events.IsArray())
            Fail(label + " has events that are not a list");
        for (std::size_t i = 0; i < events.ArrayLen(); ++i) {
            const tinygltf::Value& e = events.Get(static_cast<int>(i));
            const std::string eLabel = label + " event " + std::to_string(i);
            // Asking tiny_gltf for a key that is absent gives an empty value, so the type tests
            // also cover left-out fields. They come after the object test because only objects
            // have keys.
            if (!e.IsObject() || !e.Get("time").IsNumber() || !e.Get("function").IsString())
                Fail(eLabel + " needs a \"time\" number and a \"function\" name");
            ClipEvent event;
            event.time = static_cast<float>(e.Get("time").GetNumberAsDouble());
            if (!std::isfinite(event.time) || event.time < 0.0f)
                Fail(eLabel + " has a time that is not a number of seconds");
            event.function = e.Get("function").Get<std::string>();
            // The three payload fields are optional; one that is absent or of another type leaves
            // the default of ClipEvent in place.
            if (e.Get("string").IsString())
                event.text = e.Get("string").Get<std::string>();
            if (e.Get("float").IsNumber())
                event.number = static_cast<float>(e.Get("float").GetNumberAsDouble());
            if (e.Get("int").IsNumber())
                event.integer = e.Get("int").GetNumberAsInt();
            clip.events.push_back(std::move(event));
        }
        // FindEvent returns the first match and ForEachEventPassed calls in list order, so both
        // depend on this sorting. It is stable, so events at the same time fire in the order the
        // file lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    // --- humanoid -----------------------------------------------------------------------

    void FindHumanBones() {
        auto& nodes = out_->nodes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // When several nodes map to one bone, the first keeps the slot. As parents come first,
            // a node higher up wins over its descendants.
            if (const auto bone = HumanBoneFromName(nodes[i].name)) {
                int& slot = out_->humanBones[static_cast<int>(*bone)];
                if (slot < 0)
                    slot = static_cast<int>(i);
            }
        }
        // Body parts: a bone's own part; below a hand the fingers; else the parent's part.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            ModelNode& node = nodes[i];
            if (const auto bone = HumanBoneFromName(node.name)) {
                node.part = BodyPartOf(*bone);
            } else if (node.parent >= 0) {
                // The parent has a lower index, so its part is already final and passes down whole
                // chains: a child of LeftHand that is no humanoid bone gets LeftFingers, and nodes
                // below it inherit that in the last branch.
                const ModelNode& parent = nodes[node.parent];
                if (parent.name == "LeftHand")
                    node.part = BodyPart::LeftFingers;
                else if (parent.name == "RightHand")
                    node.part = BodyPart::RightFingers;
                else
                    node.part = parent.part;
            }
        }
        // Bones and body parts are filled in for every model; the checks that follow can fail the
        // load and run only when a humanoid was asked for.
        if (!options_.humanoid)
            return;
        // Collects all the names first, so that one error lists everything that is absent.
        std::string missing;
        for (int b = 0; b < kHumanBoneCount; ++b) {
            const auto bone = static_cast<HumanBone>(b);
            if (out_->humanBones[b] < 0 && IsRequiredHumanBone(bone))
                missing += (missing.empty() ? "" : ", ") + std::string(HumanBoneName(bone));
        }
        if (!missing.empty())
            Fail("not a humanoid model: missing bones " + missing);
        for (const auto& clip : out_->clips) {
            // One channel on a humanoid bone is enough. A clip without any would play on a
            // humanoid and move none of its bones.
            const bool any = std::any_of(
                clip->channels.begin(), clip->channels.end(),
                [](const ClipChannel& c) { return HumanBoneFromName(c.target).has_value(); });
            if (!any)
                Fail("clip '" + clip->name + "' animates none of the humanoid bones");
        }
    }

    // The sole lies at the lowest bind-pose vertex that a foot (or its toes) moves most.
    void ComputeFootSoles() {
        const auto& nodes = out_->nodes;
        // Rest-pose transforms without any instance root, so the heights come out in model units.
        // Parents come first, so their matrices are ready when a child needs them.
        std::vector<Mat4> world(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Mat4 local = nodes[i].rest.ToMatrix();
            world[i] = nodes[i].parent < 0 ? local : world[nodes[i].parent] * local;
        }
        // Left first, then right, the order of footSoleHeight.
        const HumanBone feet[2][2] = {{HumanBone::LeftFoot, HumanBone::LeftToes},
                                      {HumanBone::RightFoot, HumanBone::RightToes}};
        for (int side = 0; side < 2; ++side) {
            const int foot = out_->Bone(feet[side][0]);
            const int toes = out_->Bone(feet[side][1]);
            if (foot < 0)
                continue;
            float lowest = std::numeric_limits<float>::infinity();
            for (const ModelNode& node : nodes) {
                if (node.mesh < 0 || node.skin < 0)
                    continue;
                const ModelSkin& skin = out_->skins[node.skin];
                const ModelMesh& mesh = out_->meshes[node.mesh];
                for (std::size_t v = 0; v < mesh.weights.size(); ++v) {
                    // Slot 0 holds the strongest joint, so a vertex that the shin moves more than
                    // the foot does not count. When the model has no toes bone, toes is -1 and
                    // matches no joint.
                    const int joint = skin.joints[mesh.weights[v].joint[0]];
                    if (joint != foot && joint != toes)
                        continue;
                    // Places the vertex by its strongest joint alone, without blending the weaker
                    // ones.
                    const Mat4 m = world[joint] * skin.inverseBind[mesh.weights[v].joint[0]];
                    lowest = std::min(lowest, m.MultiplyPoint3x4(mesh.mesh.positions[v]).y);
                }
            }
            const float footY = world[foot].m[13];
            // A foot bone at height 0.09 with its lowest vertex at 0.01 gives 0.08. If no vertex
            // belongs to the foot, `lowest` is still infinite and the height is 0, as it is when
            // the vertices all lie above the bone.
            out_->footSoleHeight[side] =
                std::isfinite(lowest) ? std::max(0.0f, footY - lowest) : 0.0f;
        }
    }
};

// Puts the model's name in front, so that the message can be understood without its context. Only
// the error is set in the result.
ModelLoadResult Failure(const std::string& name, const std::string& what) {
    ModelLoadResult r;
    r.error = name + ": " + what;
    return r;
}

}  // namespace

ModelLoadResult ModelLoader::LoadMemory(ByteView bytes, const std::string& name,
                                        const ModelLoadOptions& options, const std::string& folder,
                                        FileSystem* files) {
    // `name` serves only for messages and as the model's name; nothing is opened through it.
    // `folder` and `files` matter only for files that the model refers to.
    if (bytes.empty())
        return Failure(name, "the file is empty");
    // The parser takes the length as an unsigned int, so a larger size would be cut off in the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max())
        return Failure(name, "the file is too large");
    // The callbacks get a pointer to this local, so it has to stay alive until parsing is done.
    FileAccess access{files ? files : &SharedFileSystem(), folder};
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(
        {&ExternalExists, &ExternalExpand, &ExternalRead, &ExternalWrite, &access});
    parser.SetImageLoader(&KeepImageEncoded, nullptr);
    tinygltf::Model parsed;
    std::string err, warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    // Binary glTF starts with these four bytes; everything else is tried as JSON text. The size
    // test keeps memcmp inside short input.
    const bool binary = bytes.size() >= 4 && std::memcmp(data, "glTF", 4) == 0;
    bool ok = false;
    try {
        // The base folder is left empty because Resolve adds it; the callbacks then check the uri
        // without a folder in front, as SafeRelative expects.
        ok = binary ? parser.LoadBinaryFromMemory(&parsed, &err, &warn, data, size, "")
                    : parser.LoadASCIIFromString(&parsed, &err, &warn,
                                                 reinterpret_cast<const char*>(data), size, "");
    } catch (const std::exception& e) {
        // An exception from the parser leaves `ok` false, so it is reported in the same way as an
        // ordinary parse error.
        err = e.what();
    }
    if (!ok)
        return Failure(name, "not a readable glTF file: " +
                                 (err.empty() ? std::string("no details") : Trim(err)));
    // A buffer that could not be read leaves no data behind; its accessors then fail by name.
    try {
        Converter converter(parsed, options);
        ModelLoadResult r;
        r.model = converter.Run();
        // Set after the conversion, since Converter does not know the name.
        r.model->name = name;
        return r;
    } catch (const LoadError& e) {
        // Only content errors and exhausted memory become results here; other exceptions from the
        // conversion reach the caller.
        return Failure(name, e.what());
    } catch (const std::bad_alloc&) {
        return Failure(name, "out of memory while reading the model");
    }
}

ModelLoadResult ModelLoader::LoadFile(const std::string& path, const ModelLoadOptions& options,
                                      FileSystem* files) {
    // The same file system reads the model and the files it refers to.
    FileSystem& fs = files ? *files : SharedFileSystem();
    Bytes bytes;
    const FileResult r = fs.ReadAll(path, bytes);
    if (!r)
        return Failure(path, "cannot be read (" + r.message + ")");
    // A bare file name such as "a.gltf" has no parent folder. It becomes ".", because the
    // callbacks take an empty folder as a ban on external files.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return LoadMemory(bytes, path, options, folder.empty() ? "." : folder, &fs);
}

// Connects both file extensions to LoadMemory with default options. The bytes are already loaded
// at that point, and the null file system makes referenced files come from the shared one.
void ModelLoader::RegisterResourceLoader() {
    Resources::RegisterLoader<Model3D>(
        {".glb", ".gltf"}, [](const ResourceFile& file) -> std::shared_ptr<Model3D> {
            const std::string folder = file.file.parent_path().string();
            ModelLoadResult r =
                LoadMemory(AsBytes(file.bytes), file.file.string(), {}, folder, nullptr);
            // A failed load is logged and gives a null pointer, as this callback has no other way
            // to pass on the error text.
            if (!r.Ok()) {
                Log::Error("Model unavailable: " + r.error);
                return nullptr;
            }
            return r.model;
        });
}

}  // namespace engine

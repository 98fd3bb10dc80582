/*
 * Draws a 3D scene into a RasterTarget on the CPU. Vertices are transformed and lit per instance,
 * then triangles are culled, clipped where needed, snapped to a fixed-point grid and scanned row
 * by row against the depth buffer. Draw is the shared path of Render, which also clears and
 * resolves the target, and RenderRows, which draws one band of rows and does neither. Opaque
 * triangles are drawn as they are met; alpha ones are collected, sorted by view depth and drawn
 * last. Scratch arrays, band limits and the current scene and target are members, so one
 * Rasterizer can run only one capture at a time.
 */
#include "engine/three/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kSubPixelBits = 8;
// With 8 fraction bits, 256 units span one sample and its centre lies 128 units in. A position of
// 3.25 samples is stored as 832.
constexpr std::int64_t kSubPixel = 1 << kSubPixelBits;
// Triangles reaching past this many half-viewports from the centre are clipped to it, which
// keeps snapped coordinates and edge products far inside 64-bit range.
constexpr float kGuardBand = 2.0f;
// Clip coordinates beyond this are garbage (or infinite) input, not geometry.
constexpr float kMaxClipCoordinate = 1e12f;

// It lives at namespace scope because DrawSubMeshes hands out references to it when a material
// index is out of range, and these must stay valid for the whole draw.
const Material3D kDefaultMaterial{};

using ClipVertex = Rasterizer::ClipVertex;

// Mixing is linear in clip space, before any division by w, so position, colour and texture
// coordinates stay in step at a cut edge, also under perspective.
ClipVertex Lerp(const ClipVertex& from, const ClipVertex& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z), mix(from.w, to.w),
            mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a),
            mix(from.u, to.u), mix(from.v, to.v)};
}

// Signed distance to one clipping plane, positive inside.
float PlaneDistance(const ClipVertex& v, int plane) {
    // Depth runs from 0 to w here, as in Outcode. The side planes lie at 2 * w rather than w, so a
    // triangle that merely overhangs the screen is left whole.
    switch (plane) {
        case 0:
            return v.z;  // near
        case 1:
            return v.w - v.z;  // far
        case 2:
            return v.x + kGuardBand * v.w;  // left
        case 3:
            return kGuardBand * v.w - v.x;  // right
        case 4:
            return v.y + kGuardBand * v.w;  // bottom
        default:
            return kGuardBand * v.w - v.y;  // top
    }
}

// One Sutherland-Hodgman pass. A new vertex is always interpolated from the inside end of its
// edge towards the outside end, so two triangles sharing that edge get the very same point.
int ClipPolygon(const ClipVertex* in, int count, ClipVertex* out, int plane) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        const float da = PlaneDistance(a, plane);
        const float db = PlaneDistance(b, plane);
        // A point exactly on the plane counts as inside and is kept as it is.
        if (da >= 0.0f)
            out[n++] = a;
        // Just one end is inside, so the two distances differ and the divisor is above zero. With
        // da = 3 and db = -1 the new point lies 3/4 of the way from a to b; the neighbour that
        // walks the edge from b to a takes the second branch and computes the same 3/4 from the
        // same end.
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out[n++] = da >= 0.0f ? Lerp(a, b, da / (da - db)) : Lerp(b, a, db / (db - da));
        }
    }
    return n;
}

// Outcode bits: outside the view on one side (all three: nothing to draw), in need of clipping
// (near, far, or past the guard band), or unusable.
constexpr std::uint16_t kOutNear = 1 << 0, kOutFar = 1 << 1, kOutLeft = 1 << 2, kOutRight = 1 << 3,
                        kOutBottom = 1 << 4, kOutTop = 1 << 5;
constexpr std::uint16_t kClipGuard = 1 << 6;
constexpr std::uint16_t kBroken = 1 << 7;
// The four side bits are left out: a triangle crossing the screen edge within the guard band needs
// no clipping, since Fill limits its sample box to the target.
constexpr std::uint16_t kNeedsClip = kOutNear | kOutFar | kClipGuard;

std::uint16_t Outcode(const ClipVertex& v) {
    // The comparisons are negated because a comparison with NaN is false; written the other way
    // round, NaN would pass as usable.
    if (!(std::fabs(v.x) < kMaxClipCoordinate) || !(std::fabs(v.y) < kMaxClipCoordinate) ||
        !(std::fabs(v.z) < kMaxClipCoordinate) || !(std::fabs(v.w) < kMaxClipCoordinate))
        return kBroken;  // NaN, infinite or absurd: nothing sensible to draw
    std::uint16_t code = 0;
    // A negative w sets at least one of the near and far bits, since z cannot be both at least 0
    // and at most w. Such a vertex is therefore clipped before it is ever divided by w.
    code |= v.z < 0.0f ? kOutNear : 0;
    code |= v.z > v.w ? kOutFar : 0;
    code |= v.x < -v.w ? kOutLeft : 0;
    code |= v.x > v.w ? kOutRight : 0;
    code |= v.y < -v.w ? kOutBottom : 0;
    code |= v.y > v.w ? kOutTop : 0;
    // With w = 1, x = 1.5 sets only the right bit and is drawn unclipped, while x = 2.5 also sets
    // the guard bit and sends its triangle to ClipAndFill.
    const float guard = kGuardBand * v.w;
    code |= (v.x < -guard || v.x > guard || v.y < -guard || v.y > guard) ? kClipGuard : 0;
    return code;
}

// Clip space to a sample position snapped to 1/256 of a sample. Vertices shared by triangles
// snap through this one path, so shared edges match exactly.
void Snap(const ClipVertex& v, int sw, int sh, std::int64_t& sx, std::int64_t& sy) {
    // Maps -1 .. 1 after the division to 0 .. sw samples, then to fixed point. With sw = 512, x /
    // w = 0.5 gives sample position 384 and sx = 98304. The caller must rule out a w of zero.
    const float invW = 1.0f / v.w;
    const float x = (v.x * invW * 0.5f + 0.5f) * static_cast<float>(sw);
    const float y = (v.y * invW * 0.5f + 0.5f) * static_cast<float>(sh);
    sx = static_cast<std::int64_t>(std::nearbyint(x * static_cast<float>(kSubPixel)));
    sy = static_cast<std::int64_t>(std::nearbyint(y * static_cast<float>(kSubPixel)));
}

// Adding one half before the cast rounds to the nearest byte instead of down: 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// A filtered texel with channels in 0 .. 1, left unrounded so that it can be multiplied into the
// shaded colour.
struct Texel {
    float r, g, b, a;
};

// Blends the four texels around (u, v), with the texture repeating in both directions. The image
// must not be empty; Fill takes the textured path only when that holds.
Texel SampleBilinear(const PixelImage& image, float u, float v) {
    // Converting a NaN or infinite float to int is undefined, so such coordinates read the
    // texture's corner instead.
    if (!std::isfinite(u) || !std::isfinite(v))
        u = v = 0.0f;
    const int w = image.Width();
    const int h = image.Height();
    // Texel centres lie at half positions, hence the shift by 0.5. With w = 4 and u = 0, x is
    // -0.5: columns -1 (wrapped to 3) and 0 are mixed half and half, which makes the repeat
    // seamless.
    const float x = (u - std::floor(u)) * static_cast<float>(w) - 0.5f;
    const float y = (v - std::floor(v)) * static_cast<float>(h) - 0.5f;
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const float tx = x - fx0;
    const float ty = y - fy0;
    int x0 = static_cast<int>(fx0);
    int y0 = static_cast<int>(fy0);
    int x1 = x0 + 1;
    int y1 = y0 + 1;
    // x lies between -0.5 and w - 0.5, so a column is at most one step outside the image and a
    // single wrap is enough; no modulo is needed.
    x0 = x0 < 0 ? x0 + w : (x0 >= w ? x0 - w : x0);
    x1 = x1 < 0 ? x1 + w : (x1 >= w ? x1 - w : x1);
    y0 = y0 < 0 ? y0 + h : (y0 >= h ? y0 - h : y0);
    y1 = y1 < 0 ? y1 + h : (y1 >= h ? y1 - h : y1);
    const Color32* data = image.Data();
    const Color32 c00 = data[y0 * w + x0], c10 = data[y0 * w + x1];
    const Color32 c01 = data[y1 * w + x0], c11 = data[y1 * w + x1];
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    constexpr float k = 1.0f / 255.0f;
    return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * k,
            (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * k,
            (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * k,
            (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11) * k};
}

// Integer division in C++ rounds towards zero, which would be wrong for negative edge values.
// FloorDiv(-7, 2) gives -4, where -7 / 2 gives -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The samples of a row inside all three edges, as offsets lo .. hi from the row's first sample
// (out of `count`): where each edge function, e + k * step, is not negative. The same samples a
// test of every one would find, without testing them one by one. False when there are none.
bool RowRun(const std::int64_t (&edge)[3], const std::int64_t (&step)[3], int count, int& lo,
            int& hi) {
    std::int64_t from = 0;
    std::int64_t to = count - 1;
    for (int k = 0; k < 3; ++k) {
        // A rising edge bounds the run from below, at the quotient rounded up. With e = -5 and
        // step 2 the first sample is 3, as -5 + 6 = 1 while -5 + 4 = -1. A falling edge bounds it
        // from above: e = 5 and step -2 end the run at 2. An edge parallel to the row admits the
        // whole row or nothing.
        if (step[k] > 0)
            from = std::max(from, -FloorDiv(edge[k], step[k]));
        else if (step[k] < 0)
            to = std::min(to, FloorDiv(edge[k], -step[k]));
        else if (edge[k] < 0)
            return false;
    }
    // When the result is true, both lie in 0 .. count - 1. When it is false they can be in the
    // wrong order or out of range, so callers must test the result before they use them.
    lo = static_cast<int>(from);
    hi = static_cast<int>(to);
    return from <= to;
}

}  // namespace

// The attribute planes of one triangle in sample space: value = base + dx * i + dy * j at the
// centre of sample (i, j). Perspective-correct attributes are stored divided by w.
enum Attribute { kDepth, kInvW, kRed, kGreen, kBlue, kAlpha, kU, kV, kAttributeCount };

// A corner ready for Fill: its position in 1/256 samples and its attributes as ToFill prepared
// them. Depth is z / w in both projections.
struct Rasterizer::FillVertex {
    std::int64_t x, y;
    float attr[kAttributeCount];
};

// All edges and planes start at the centre of sample (x0, y0), even if that row lies outside the
// band. The edge values and steps are integers, so stepping from row to row gathers no rounding
// error.
struct Rasterizer::TriangleSetup {
    std::int64_t edge[3];   // edge functions (bias included) at the first sample
    std::int64_t stepX[3];  // change per sample to the right
    std::int64_t stepY[3];  // change per sample upwards
    float base[kAttributeCount];
    float dx[kAttributeCount];
    float dy[kAttributeCount];
    int x0, y0, x1, y1;  // sample box, inclusive
};

void Rasterizer::Render(const Scene3D& scene, const Camera3D& camera, Color clear,
                        RasterTarget& target) {
    // This runs before the size test and before any drawing, because the depth test and blending
    // read what the clear leaves in the target.
    target.BeginCapture(clear);
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    bandBegin_ = 0;
    bandEnd_ = target.SampleHeight();
    Draw(scene, camera, target);
    // EndCapture resolves the marked samples, so the rows have to be noted first. If nothing was
    // drawn, the range still has its start at or past its end, as Draw set it.
    target.MarkRows(touchedBegin_, touchedEnd_);
    target.EndCapture();
}

void Rasterizer::RenderRows(const Scene3D& scene, const Camera3D& camera, RasterTarget& target,
                            int rowBegin, int rowEnd) {
    // Bands are given in pixel rows but drawn in sample rows. With supersampling, rows 10 .. 19
    // (rowEnd 20) become sample rows 20 .. 39.
    const int s = target.SampleScale();
    bandBegin_ = std::max(0, rowBegin) * s;
    bandEnd_ = std::min(target.Height(), rowEnd) * s;
    if (target.Width() <= 0 || bandBegin_ >= bandEnd_)
        return;
    // MarkRows is not called here: it changes a range shared by the whole target, whereas MarkSpan
    // changes only entries of the band's own rows.
    Draw(scene, camera, target);
}

void Rasterizer::Draw(const Scene3D& scene, const Camera3D& camera, RasterTarget& target) {
    // The touched range starts reversed, hence empty, so that the min and max in the scans can
    // grow it from the first row they cover.
    touchedBegin_ = bandEnd_;
    touchedEnd_ = bandBegin_;
    scene_ = &scene;
    target_ = &target;
    view_ = camera.View();
    // Both callers have returned by now if the target has no pixels, so the height is not zero.
    const float aspect = static_cast<float>(target.Width()) / static_cast<float>(target.Height());
    viewProjection_ = camera.Projection(aspect) * view_;
    perspective_ = !camera.orthographic;

    std::size_t vertexCount = 0;
    for (const MeshInstance3D& item : scene.instances)
        vertexCount += item.mesh ? item.mesh->positions.size() : 0;
    // Skipped instances keep their slots too, so firstVertex is a plain running sum. The array
    // must reach its full size before Transform takes pointers into it, and a slot not transformed
    // in this capture can hold values from an earlier one.
    vertices_.resize(vertexCount);
    instances_.resize(scene.instances.size());
    alpha_.clear();

    std::uint32_t first = 0;
    // A capture of the whole height has no rows to exclude, so it spares itself the bounding box
    // test.
    const bool banded = bandBegin_ > 0 || bandEnd_ < target.SampleHeight();
    for (std::size_t i = 0; i < scene.instances.size(); ++i) {
        instances_[i].firstVertex = first;
        instances_[i].skipped = banded && OutsideBand(scene.instances[i]);
        if (!instances_[i].skipped)
            Transform(scene.instances[i], instances_[i]);
        const Mesh3D* mesh = scene.instances[i].mesh;
        first += mesh ? static_cast<std::uint32_t>(mesh->positions.size()) : 0;
    }
    for (std::uint32_t i = 0; i < instances_.size(); ++i)
        DrawSubMeshes(i);

    // Larger view depth comes first. std::sort may reorder equal elements, so ties fall back to
    // the order of submission, which keeps the picture the same on every run and in every band.
    std::sort(alpha_.begin(), alpha_.end(), [](const AlphaTriangle& a, const AlphaTriangle& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    // Alpha triangles test depth without writing it, so the opaque ones must already be in the
    // buffer to hide what lies behind them.
    for (const AlphaTriangle& t : alpha_)
        DrawTriangle(t.instance, t.firstIndex, *t.material);

    // The scene and target belong to the caller and may be gone after this call, so no pointer to
    // them is kept here.
    scene_ = nullptr;
    target_ = nullptr;
}

// Counts what Draw will store, as an upper bound: alpha triangles are counted without looking at
// their vertex indices, though DrawSubMeshes drops those with a bad one.
Rasterizer::Needs Rasterizer::NeedsOf(const Scene3D& scene) {
    Needs needs;
    needs.instances = scene.instances.size();
    for (const MeshInstance3D& item : scene.instances) {
        if (!item.mesh)
            continue;
        const Mesh3D& mesh = *item.mesh;
        needs.vertices += mesh.positions.size();
        // An index outside the list counts as not alpha. Drawing uses kDefaultMaterial for it, so
        // the count would fall short if that default were ever made Alpha.
        auto alpha = [&item](int index) {
            return index >= 0 && static_cast<std::size_t>(index) < item.materials.size() &&
                   item.materials[static_cast<std::size_t>(index)].blend == BlendMode::Alpha;
        };
        if (mesh.subMeshes.empty()) {
            needs.alphaTriangles += alpha(0) ? mesh.indices.size() / 3 : 0;
            continue;
        }
        for (const Mesh3D::SubMesh& sub : mesh.subMeshes) {
            // As drawn: a sub-mesh claiming more indices than the mesh has ends with the mesh.
            const std::size_t first = std::min<std::size_t>(sub.firstIndex, mesh.indices.size());
            // The start was limited to the size above, which keeps this unsigned subtraction from
            // wrapping. With 30 indices, a start of 24 and a claim of 12, 6 are left, or two
            // triangles.
            const std::size_t count =
                std::min<std::size_t>(sub.indexCount, mesh.indices.size() - first);
            needs.alphaTriangles += alpha(sub.material) ? count / 3 : 0;
        }
    }
    return needs;
}

// Reserves capacity only. A Draw that stays within these counts then grows none of the three
// arrays, and a smaller request does not shrink them.
void Rasterizer::Reserve(const Needs& needs) {
    vertices_.reserve(needs.vertices);
    instances_.reserve(needs.instances);
    alpha_.reserve(needs.alphaTriangles);
}

// Whether an instance cannot reach the band: its box, projected, lies above or below the band's
// rows with a margin for snapping. Skipping it leaves the band's samples as they would be (the
// see-through triangles left keep their order), and spares each band the whole scene's shading.
bool Rasterizer::OutsideBand(const MeshInstance3D& item) const {
    // There is nothing to measure and nothing to save: Transform and DrawSubMeshes get through
    // such an instance without drawing.
    if (!item.mesh || item.mesh->positions.empty())
        return false;
    Vec3 lo = item.mesh->positions[0];
    Vec3 hi = lo;
    for (const Vec3& p : item.mesh->positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Mat4 clip = viewProjection_ * item.model;
    const float sh = static_cast<float>(target_->SampleHeight());
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose low or high for each axis: corner 5 takes
        // hi.x, lo.y and hi.z.
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const float y = clip.m[1] * p.x + clip.m[5] * p.y + clip.m[9] * p.z + clip.m[13];
        const float w = clip.m[3] * p.x + clip.m[7] * p.y + clip.m[11] * p.z + clip.m[15];
        // With w positive at all eight corners, everything in the box projects between the
        // corners' highest and lowest rows. One corner at or behind the eye breaks that bound, so
        // the instance is drawn. The negated test also catches NaN.
        if (!(w > 1e-6f))
            return false;  // reaching the eye's plane: no bound on screen
        const float row = (y / w * 0.5f + 0.5f) * sh;
        top = std::max(top, row);
        bottom = std::min(bottom, row);
    }
    constexpr float kMargin = 2.0f;
    // For a band of sample rows 100 .. 199, an instance is skipped if it ends below 98 or starts
    // above 202.
    return top < static_cast<float>(bandBegin_) - kMargin ||
           bottom > static_cast<float>(bandEnd_) + kMargin;
}

void Rasterizer::Transform(const MeshInstance3D& item, Instance& out) {
    if (!item.mesh)
        return;
    const Mesh3D& mesh = *item.mesh;
    const Mat4 clip = viewProjection_ * item.model;
    const Mat4 toView = view_ * item.model;
    // Normals need the inverse transpose: under uneven scaling the model matrix itself would tilt
    // them off the surface.
    const Mat4 normalMatrix = item.model.Inverse().Transposed();
    const Mat4& m = item.model;
    // The determinant of the matrix's 3 x 3 part. A negative one means the model mirrors, which
    // reverses the winding of every triangle on screen.
    const float det = m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) -
                      m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2]) +
                      m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
    out.mirrored = det < 0.0f;
    // Without exactly one normal per position the mesh is shaded flat, and DrawTriangle works out
    // one normal for each triangle.
    out.smooth = mesh.normals.size() == mesh.positions.size();
    const Lighting3D& lighting = scene_->lighting;
    const bool hasColors = mesh.colors.size() == mesh.positions.size();
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
    const int sw = target_->SampleWidth();
    const int sh = target_->SampleHeight();
    Vertex* dst = vertices_.data() + out.firstVertex;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i];
        Vertex& v = dst[i];
        const Color c = hasColors ? mesh.colors[i] : Color::White();
        const Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
        v.clip = {clip.m[0] * p.x + clip.m[4] * p.y + clip.m[8] * p.z + clip.m[12],
                  clip.m[1] * p.x + clip.m[5] * p.y + clip.m[9] * p.z + clip.m[13],
                  clip.m[2] * p.x + clip.m[6] * p.y + clip.m[10] * p.z + clip.m[14],
                  clip.m[3] * p.x + clip.m[7] * p.y + clip.m[11] * p.z + clip.m[15],
                  c.r,
                  c.g,
                  c.b,
                  c.a,
                  uv.x,
                  uv.y};
        v.viewDepth = toView.m[2] * p.x + toView.m[6] * p.y + toView.m[10] * p.z + toView.m[14];
        v.world = item.model.MultiplyPoint3x4(p);
        v.outcode = Outcode(v.clip);
        // Only vertices that need no clipping are snapped. The zeros in the others are
        // placeholders that Fill does not receive: one such vertex sends its triangle to
        // ClipAndFill, which snaps the cut corners, or gets it dropped.
        v.sx = v.sy = 0;
        if ((v.outcode & (kNeedsClip | kBroken)) == 0)
            Snap(v.clip, sw, sh, v.sx, v.sy);
        if (out.smooth) {
            const Color e = lighting.Irradiance(
                v.world, normalMatrix.MultiplyVector(mesh.normals[i]).Normalized());
            // Light is limited to 1 for each channel, so it can darken the material's colour but
            // not push it beyond its own value.
            v.light = {std::min(1.0f, e.r), std::min(1.0f, e.g), std::min(1.0f, e.b), 1.0f};
        }
    }
}

void Rasterizer::DrawSubMeshes(std::uint32_t instance) {
    const MeshInstance3D& item = scene_->instances[instance];
    // A skipped instance's vertices were not computed in this capture, so they must not be read.
    if (!item.mesh || instances_[instance].skipped)
        return;
    const Mesh3D& mesh = *item.mesh;
    const std::size_t indexCount = mesh.indices.size();
    auto material = [&item](int index) -> const Material3D& {
        return index >= 0 && static_cast<std::size_t>(index) < item.materials.size()
                   ? item.materials[static_cast<std::size_t>(index)]
                   : kDefaultMaterial;
    };
    auto draw = [&](std::size_t firstIndex, std::size_t count, const Material3D& mat) {
        const std::size_t end = std::min(indexCount, firstIndex + count);
        // Indices left over at the end are ignored: a range of 8 yields the triangles at 0 and 3
        // and drops the last two.
        for (std::size_t i = firstIndex; i + 3 <= end; i += 3) {
            if (mat.blend == BlendMode::Alpha) {
                const Vertex* v = vertices_.data() + instances_[instance].firstVertex;
                const std::size_t vc = mesh.positions.size();
                const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1],
                                    c = mesh.indices[i + 2];
                // This check must come before the depths below are read. Opaque triangles get the
                // same check in DrawTriangle.
                if (a >= vc || b >= vc || c >= vc)
                    continue;
                // The sum of three depths sorts just as their average would. The list's size
                // before the insertion serves as the submission number, and the material is kept
                // by address, which is valid while the scene is being drawn.
                alpha_.push_back({v[a].viewDepth + v[b].viewDepth + v[c].viewDepth,
                                  static_cast<std::uint32_t>(alpha_.size()), instance,
                                  static_cast<std::uint32_t>(i), &mat});
            } else {
                DrawTriangle(instance, static_cast<std::uint32_t>(i), mat);
            }
        }
    };
    if (mesh.subMeshes.empty()) {
        draw(0, indexCount, material(0));
        return;
    }
    for (const Mesh3D::SubMesh& sub : mesh.subMeshes)
        draw(sub.firstIndex, sub.indexCount, material(sub.material));
}

void Rasterizer::DrawTriangle(std::uint32_t instance, std::uint32_t firstIndex,
                              const Material3D& material) {
    const MeshInstance3D& item = scene_->instances[instance];
    const Mesh3D& mesh = *item.mesh;
    const Instance& info = instances_[instance];
    const std::size_t vertexCount = mesh.positions.size();
    const Vertex* v[3];
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t index = mesh.indices[firstIndex + k];
        if (index >= vertexCount)
            return;
        v[k] = vertices_.data() + info.firstVertex + index;
    }
    // If all three corners are outside the same side, so is everything between them. The guard bit
    // is masked out because it does not name a side: one corner may be far left and another far
    // right, with the triangle crossing the view.
    const std::uint16_t all = v[0]->outcode & v[1]->outcode & v[2]->outcode;
    const std::uint16_t any = v[0]->outcode | v[1]->outcode | v[2]->outcode;
    if ((any & kBroken) != 0 || (all & ~kClipGuard) != 0)
        return;
    const bool clipped = (any & kNeedsClip) != 0;
    // A triangle waiting to be clipped has no snapped positions yet, so its culling is left to
    // Fill.
    if (!clipped && material.cull != CullMode::None) {
        // Cull before any shading work; Fill decides the same way from the same numbers.
        const std::int64_t area = (v[1]->sx - v[0]->sx) * (v[2]->sy - v[0]->sy) -
                                  (v[1]->sy - v[0]->sy) * (v[2]->sx - v[0]->sx);
        const bool front = (area < 0) != info.mirrored;
        if (area == 0 || (material.cull == CullMode::Back) != front)
            return;
    }
    Color faceLight = Color::White();
    const bool lit = !material.unlit;
    if (lit && !info.smooth) {
        const Vec3 w0 = v[0]->world, w1 = v[1]->world, w2 = v[2]->world;
        Vec3 normal = Cross(w1 - w0, w2 - w0).Normalized();
        // Mirroring reverses the corner order and with it the cross product, so the normal is
        // turned back to the front side.
        if (info.mirrored)
            normal = -normal;
        const Color e = scene_->lighting.Irradiance((w0 + w1 + w2) / 3.0f, normal);
        faceLight = {std::min(1.0f, e.r), std::min(1.0f, e.g), std::min(1.0f, e.b), 1.0f};
    }
    const Color tint = material.baseColor * item.color;
    ClipVertex tri[3];
    for (int k = 0; k < 3; ++k) {
        const Color light = !lit ? Color::White() : (info.smooth ? v[k]->light : faceLight);
        // Light and tint go into the corner colours before clipping, so corners created at a cut
        // interpolate the finished colour.
        tri[k] = v[k]->clip;
        tri[k].r *= light.r * tint.r;
        tri[k].g *= light.g * tint.g;
        tri[k].b *= light.b * tint.b;
        tri[k].a *= tint.a;
    }
    // Alpha is not compared, because the flat scan serves only opaque materials and writes 255.
    // The result survives clipping, since interpolating between equal values gives that value
    // again.
    flat_ = tri[0].r == tri[1].r && tri[0].r == tri[2].r && tri[0].g == tri[1].g &&
            tri[0].g == tri[2].g && tri[0].b == tri[1].b && tri[0].b == tri[2].b;
    flatSample_ = {ToByte(tri[0].r), ToByte(tri[0].g), ToByte(tri[0].b), 255};
    if (clipped) {
        ClipAndFill(tri, material, info.mirrored);
        return;
    }
    Fill(ToFill(tri[0], v[0]->sx, v[0]->sy), ToFill(tri[1], v[1]->sx, v[1]->sy),
         ToFill(tri[2], v[2]->sx, v[2]->sy), material, info.mirrored);
}

void Rasterizer::ClipAndFill(const ClipVertex (&tri)[3], const Material3D& material,
                             bool mirrored) {
    // Each of the six planes can add at most one corner to a convex polygon, so three corners grow
    // to nine at most.
    ClipVertex a[9];
    ClipVertex b[9];
    int count = 3;
    std::copy(tri, tri + 3, a);
    ClipVertex* in = a;
    ClipVertex* out = b;
    for (int plane = 0; plane < 6 && count >= 3; ++plane) {
        bool anyOutside = false;
        for (int i = 0; i < count; ++i)
            anyOutside = anyOutside || PlaneDistance(in[i], plane) < 0.0f;
        // A plane with no corner outside is passed over without copying; in and out are swapped
        // only after a real pass, so in holds the current polygon.
        if (!anyOutside)
            continue;
        count = ClipPolygon(in, count, out, plane);
        std::swap(in, out);
    }
    if (count < 3)
        return;
    const int sw = target_->SampleWidth();
    const int sh = target_->SampleHeight();
    FillVertex f[9];
    for (int i = 0; i < count; ++i) {
        // Clipping can leave a corner with w = 0, and both Snap and ToFill divide by w, so the
        // whole polygon is dropped.
        if (!(in[i].w > 0.0f))
            return;
        std::int64_t sx, sy;
        Snap(in[i], sw, sh, sx, sy);
        f[i] = ToFill(in[i], sx, sy);
    }
    // A clipped triangle is convex, so a fan from the first corner covers it. Five corners give
    // 0-1-2, 0-2-3 and 0-3-4, and the fill rule draws samples on the inner edges once.
    for (int i = 1; i + 1 < count; ++i)
        Fill(f[0], f[i], f[i + 1], material, mirrored);
}

Rasterizer::FillVertex Rasterizer::ToFill(const ClipVertex& v, std::int64_t sx,
                                          std::int64_t sy) const {
    // Under perspective an attribute is linear on screen only after division by w. With w = 4, u =
    // 0.8 is stored as 0.2 next to 1 / w = 0.25, and Scan divides the two to get 0.8 back. In an
    // orthographic view the factor is 1 and that division falls away.
    const float invW = 1.0f / v.w;
    const float q = perspective_ ? invW : 1.0f;
    return {sx, sy, {v.z * invW, q, v.r * q, v.g * q, v.b * q, v.a * q, v.u * q, v.v * q}};
}

void Rasterizer::Fill(const FillVertex& a, const FillVertex& b, const FillVertex& c,
                      const Material3D& material, bool mirrored) {
    const int sw = target_->SampleWidth();
    const int sh = target_->SampleHeight();
    const FillVertex* v[3] = {&a, &b, &c};
    // Twice the signed area, in exact integers. Clipped triangles are first tested here, and
    // snapping can also have flattened a thin one to zero, which would leave no planes to compute.
    std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0)
        return;
    // Clockwise on screen (negative area with y up) faces the camera; a mirroring model
    // matrix turns every winding around.
    const bool front = (area < 0) != mirrored;
    if ((material.cull == CullMode::Back && !front) || (material.cull == CullMode::Front && front))
        return;
    int order[3] = {0, 1, 2};
    if (area < 0) {
        // Swapping two corners makes the triangle counter-clockwise, which the edge tests below
        // rely on. Positions and attributes are both read through order, so they stay paired.
        std::swap(order[1], order[2]);
        area = -area;
    }
    const std::int64_t X[3] = {v[order[0]]->x, v[order[1]]->x, v[order[2]]->x};
    const std::int64_t Y[3] = {v[order[0]]->y, v[order[1]]->y, v[order[2]]->y};

    TriangleSetup s;  // planes the scan does not read stay unset
    const std::int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const std::int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    constexpr std::int64_t half = kSubPixel / 2;
    // Samples whose centre (i + 1/2) lies inside the box.
    s.x0 =
        static_cast<int>(std::max<std::int64_t>(0, (minX - half + kSubPixel - 1) >> kSubPixelBits));
    // Rounds up to the first centre inside. With minY = 300 the result is row 1, whose centre is
    // at 384; row 0 has its centre at 128, below the triangle.
    s.y0 =
        static_cast<int>(std::max<std::int64_t>(0, (minY - half + kSubPixel - 1) >> kSubPixelBits));
    // Rounds down to the last centre inside. With maxX = 600 the result is column 1, as the centre
    // of column 2 lies at 640.
    s.x1 = static_cast<int>(std::min<std::int64_t>(sw - 1, (maxX - half) >> kSubPixelBits));
    s.y1 = static_cast<int>(std::min<std::int64_t>(sh - 1, (maxY - half) >> kSubPixelBits));
    if (s.x0 > s.x1 || s.y0 > s.y1 || s.y1 < bandBegin_ || s.y0 >= bandEnd_)
        return;

    const std::int64_t sampleX = (static_cast<std::int64_t>(s.x0) << kSubPixelBits) + half;
    const std::int64_t sampleY = (static_cast<std::int64_t>(s.y0) << kSubPixelBits) + half;
    for (int e = 0; e < 3; ++e) {
        // Edge from vertex e to the next; the inside of a counter-clockwise triangle is >= 0.
        const int n = (e + 1) % 3;
        const std::int64_t ex = X[n] - X[e];
        const std::int64_t ey = Y[n] - Y[e];
        // In counter-clockwise order with y up, left edges run downwards and top edges run left. A
        // sample exactly on an edge is kept only for these; on the others the bias of 1 turns its
        // 0 into -1. Two neighbours walk their shared edge in opposite directions, so just one of
        // them draws the sample.
        const bool topLeft = ey < 0 || (ey == 0 && ex < 0);
        s.edge[e] = ex * (sampleY - Y[e]) - ey * (sampleX - X[e]) - (topLeft ? 0 : 1);
        // One sample to the right moves x by 256 units, which changes the edge function by -ey *
        // 256; one row up changes it by ex * 256.
        s.stepX[e] = -ey * kSubPixel;
        s.stepY[e] = ex * kSubPixel;
    }

    // Attribute planes from the snapped positions, in sample units.
    const float scale = 1.0f / static_cast<float>(kSubPixel);
    const float fx0 = static_cast<float>(X[0]) * scale, fy0 = static_cast<float>(Y[0]) * scale;
    const float dx1 = static_cast<float>(X[1] - X[0]) * scale;
    const float dy1 = static_cast<float>(Y[1] - Y[0]) * scale;
    const float dx2 = static_cast<float>(X[2] - X[0]) * scale;
    const float dy2 = static_cast<float>(Y[2] - Y[0]) * scale;
    const float invDet = 1.0f / (dx1 * dy2 - dx2 * dy1);
    // The offset from the first corner to the centre of the box's first sample, which moves each
    // plane's base there.
    const float cx = static_cast<float>(s.x0) + 0.5f - fx0;
    const float cy = static_cast<float>(s.y0) + 0.5f - fy0;
    const bool textured = material.texture && !material.texture->Empty();
    // Solves for the plane through three corner values. With corners at (0, 0), (4, 0) and (0, 4)
    // and values 0, 2 and 0, dx is 2 * 4 / 16 = 0.5 per sample and dy is 0.
    auto plane = [&](int i) {
        const float a0 = v[order[0]]->attr[i];
        const float d1 = v[order[1]]->attr[i] - a0;
        const float d2 = v[order[2]]->attr[i] - a0;
        s.dx[i] = (d1 * dy2 - d2 * dy1) * invDet;
        s.dy[i] = (d2 * dx1 - d1 * dx2) * invDet;
        s.base[i] = a0 + s.dx[i] * cx + s.dy[i] * cy;
    };
    // Planes only for what the scan reads.
    plane(kDepth);
    const bool blend = material.blend == BlendMode::Alpha;
    // One colour is enough only if neither a texture nor the colour already in the target affects
    // the result. Depth is then the only plane the scan needs.
    if (flat_ && !textured && !blend) {
        ScanFlat(s);
        return;
    }
    if (perspective_)
        plane(kInvW);
    for (int i = kRed; i <= kAlpha; ++i)
        plane(i);
    if (textured) {
        plane(kU);
        plane(kV);
    }

    // The three choices are made once per triangle and passed as template arguments, so the loop
    // over samples does not test them again.
    if (perspective_) {
        if (textured)
            blend ? Scan<true, true, true>(s, material) : Scan<true, true, false>(s, material);
        else
            blend ? Scan<true, false, true>(s, material) : Scan<true, false, false>(s, material);
    } else {
        if (textured)
            blend ? Scan<false, true, true>(s, material) : Scan<false, true, false>(s, material);
        else
            blend ? Scan<false, false, true>(s, material) : Scan<false, false, false>(s, material);
    }
}

template <bool Perspective, bool Textured, bool Blend>
void Rasterizer::Scan(const TriangleSetup& s, const Material3D& material) {
    const int sw = target_->SampleWidth();
    Color32* samples = target_->samples_.data();
    float* depth = target_->depth_.data();
    // Rows outside the band are skipped, not re-based: every sample keeps the arithmetic of a
    // whole-target capture, so bands join into exactly the same picture.
    const int rowFirst = std::max(s.y0, bandBegin_);
    const int rowLast = std::min(s.y1, bandEnd_ - 1);
    // If the box starts at row 10 and the band at 40, the edges jump 30 row steps at once, which
    // in integers equals adding them one by one.
    const std::int64_t skipped = rowFirst - s.y0;
    std::int64_t rowEdge[3] = {s.edge[0] + s.stepY[0] * skipped, s.edge[1] + s.stepY[1] * skipped,
                               s.edge[2] + s.stepY[2] * skipped};
    for (int j = rowFirst; j <= rowLast; ++j) {
        // Counted from the box and not from the band's first row; otherwise float rounding could
        // differ between bands and show at their seams.
        const float fj = static_cast<float>(j - s.y0);
        float row[kAttributeCount];
        for (int k = 0; k < kAttributeCount; ++k)
            row[k] = s.base[k] + s.dy[k] * fj;
        const std::size_t rowStart = static_cast<std::size_t>(j) * static_cast<std::size_t>(sw);
        int lo = 0;
        int hi = -1;
        const bool any = RowRun(rowEdge, s.stepX, s.x1 - s.x0 + 1, lo, hi);
        for (int i = s.x0 + lo; any && i <= s.x0 + hi; ++i) {
            const std::size_t idx = rowStart + static_cast<std::size_t>(i);
            const float fi = static_cast<float>(i - s.x0);
            const float z = row[kDepth] + s.dx[kDepth] * fi;
            // The test is strict, so at equal depth the triangle drawn first stays.
            if (!(z < depth[idx]))
                continue;
            // Each sample is computed from the row's start instead of by adding up steps, so
            // rounding does not build up along a long row.
            auto at = [&](int k) { return row[k] + s.dx[k] * fi; };
            const float w = Perspective ? 1.0f / at(kInvW) : 1.0f;
            float r = at(kRed) * w, g = at(kGreen) * w, b = at(kBlue) * w, a = at(kAlpha) * w;
            if constexpr (Textured) {
                const Texel t = SampleBilinear(*material.texture, at(kU) * w, at(kV) * w);
                r *= t.r;
                g *= t.g;
                b *= t.b;
                a *= t.a;
            }
            // The target is premultiplied, so the new colour is scaled by a and the old one by 1 -
            // a. Half-transparent red over opaque blue gives red 128, blue 128 and alpha 255.
            // Depth is left alone, so an alpha triangle does not hide a later one.
            if constexpr (Blend) {
                a = Clamp01(a);
                const float keep = 1.0f - a;
                const Color32 d = samples[idx];
                samples[idx] = {ToByte(Clamp01(r) * a + d.r * keep / 255.0f),
                                ToByte(Clamp01(g) * a + d.g * keep / 255.0f),
                                ToByte(Clamp01(b) * a + d.b * keep / 255.0f),
                                ToByte(a + d.a * keep / 255.0f)};
            } else {
                depth[idx] = z;
                samples[idx] = {ToByte(r), ToByte(g), ToByte(b), 255};
            }
        }
        // The covered run is marked even if some of its samples failed the depth test; the span
        // may be wider than what was written, but not narrower.
        if (any) {
            target_->MarkSpan(j, s.x0 + lo, s.x0 + hi + 1);
            touchedBegin_ = std::min(touchedBegin_, j);
            touchedEnd_ = std::max(touchedEnd_, j + 1);
        }
        // The edges advance after empty rows as well, or the rows that follow would test the wrong
        // positions.
        rowEdge[0] += s.stepY[0];
        rowEdge[1] += s.stepY[1];
        rowEdge[2] += s.stepY[2];
    }
}

// The opaque scan of a one-colour triangle: the same coverage and depth as Scan, one colour.
void Rasterizer::ScanFlat(const TriangleSetup& s) {
    const int sw = target_->SampleWidth();
    Color32* samples = target_->samples_.data();
    float* depth = target_->depth_.data();
    const int rowFirst = std::max(s.y0, bandBegin_);
    const int rowLast = std::min(s.y1, bandEnd_ - 1);
    const std::int64_t skipped = rowFirst - s.y0;
    std::int64_t rowEdge[3] = {s.edge[0] + s.stepY[0] * skipped, s.edge[1] + s.stepY[1] * skipped,
                               s.edge[2] + s.stepY[2] * skipped};
    // DrawTriangle set this colour for the current triangle, and the pieces of a clipped one share
    // it.
    const Color32 colour = flatSample_;
    for (int j = rowFirst; j <= rowLast; ++j) {
        // Depth is built from the same terms as in Scan, counted from the same box corner. Keep
        // the two alike, or flat and shaded triangles in one plane could win the depth test
        // differently.
        const float rowDepth = s.base[kDepth] + s.dy[kDepth] * static_cast<float>(j - s.y0);
        const std::size_t rowStart = static_cast<std::size_t>(j) * static_cast<std::size_t>(sw);
        int lo = 0;
        int hi = -1;
        const bool any = RowRun(rowEdge, s.stepX, s.x1 - s.x0 + 1, lo, hi);
        for (int i = s.x0 + lo; any && i <= s.x0 + hi; ++i) {
            const std::size_t idx = rowStart + static_cast<std::size_t>(i);
            const float z = rowDepth + s.dx[kDepth] * static_cast<float>(i - s.x0);
            if (z < depth[idx]) {
                depth[idx] = z;
                samples[idx] = colour;
            }
        }
        // Marks and touched rows must be kept up here just as in Scan: the target resolves and
        // later clears what was marked, so a row left out would not reach the image.
        if (any) {
            target_->MarkSpan(j, s.x0 + lo, s.x0 + hi + 1);
            touchedBegin_ = std::min(touchedBegin_, j);
            touchedEnd_ = std::max(touchedEnd_, j + 1);
        }
        rowEdge[0] += s.stepY[0];
        rowEdge[1] += s.stepY[1];
        rowEdge[2] += s.stepY[2];
    }
}

}  // namespace engine

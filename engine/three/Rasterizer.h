#pragma once
// Rasterizer: draws a Scene3D through a Camera3D into a RasterTarget.
//
// Front faces wind clockwise as the camera sees them, in the scenes' left-handed y-up space (a
// loader mirroring a right-handed asset in z turns its counter-clockwise fronts into these).
// Opaque sub-meshes draw first with depth writes; then every alpha-blended triangle of the
// scene, farthest first, tested against depth but not writing it. Lighting is Lambert per vertex
// (meshes without normals are lit per face); colours and texture coordinates are interpolated
// perspective-correct; textures are sampled bilinear with repeat.
//
// Vertices snap to 1/256 of a sample and coverage follows the top-left rule, so triangles
// sharing an edge cover each sample exactly once. The output depends only on the inputs: the
// same scene gives the same pixels on any thread.
//
// One Rasterizer per thread: it keeps its scratch arrays between captures, so a warm capture
// allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/three/Camera3D.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Scene3D.h"

namespace engine {

class Rasterizer {
public:
    void Render(const Scene3D& scene, const Camera3D& camera, Color clear, RasterTarget& target);
    // Draws only pixel rows rowBegin .. rowEnd - 1 of the target, every sample exactly as Render
    // would; clearing and resolving those rows is the caller's (BandedCapture), so that bands of
    // one target drawn by several rasterizers at once touch disjoint memory.
    void RenderRows(const Scene3D& scene, const Camera3D& camera, RasterTarget& target,
                    int rowBegin, int rowEnd);

    // Scratch sizes a scene needs. A pool of rasterizers reserves the largest of its tasks'
    // needs in every rasterizer, so whichever thread draws a capture, a warm one never grows.
    struct Needs {
        std::size_t vertices = 0;
        std::size_t instances = 0;
        std::size_t alphaTriangles = 0;
    };
    static Needs NeedsOf(const Scene3D& scene);
    void Reserve(const Needs& needs);

    // Positions are clip space (x, y, z, w); colour and uv ride along.
    struct ClipVertex {
        float x, y, z, w;
        float r, g, b, a;
        float u, v;
    };

private:
    struct FillVertex;
    struct TriangleSetup;
    struct Vertex {
        ClipVertex clip;  // colour here is the vertex colour alone
        Color light;      // irradiance, clamped to 1; alpha unused
        Vec3 world;
        float viewDepth;
        std::int64_t sx, sy;  // snapped sample position, when no clipping is needed
        std::uint16_t outcode;
    };
    struct AlphaTriangle {
        float depth;  // sum of the three view depths
        std::uint32_t order;
        std::uint32_t instance;
        std::uint32_t firstIndex;
        const Material3D* material;
    };
    struct Instance {
        std::uint32_t firstVertex = 0;
        bool mirrored = false;
        bool smooth = false;   // has one normal per vertex
        bool skipped = false;  // wholly outside the band being drawn
    };

    void Draw(const Scene3D& scene, const Camera3D& camera, RasterTarget& target);
    void Transform(const MeshInstance3D& item, Instance& out);
    bool OutsideBand(const MeshInstance3D& item) const;
    void DrawSubMeshes(std::uint32_t instance);
    void DrawTriangle(std::uint32_t instance, std::uint32_t firstIndex, const Material3D& material);
    void ClipAndFill(const ClipVertex (&tri)[3], const Material3D& material, bool mirrored);
    FillVertex ToFill(const ClipVertex& v, std::int64_t sx, std::int64_t sy) const;
    void Fill(const FillVertex& a, const FillVertex& b, const FillVertex& c,
              const Material3D& material, bool mirrored);
    template <bool Perspective, bool Textured, bool Blend>
    void Scan(const TriangleSetup& setup, const Material3D& material);
    void ScanFlat(const TriangleSetup& setup);

    const Scene3D* scene_ = nullptr;
    RasterTarget* target_ = nullptr;
    Mat4 view_;
    Mat4 viewProjection_;
    bool perspective_ = false;
    // The sample rows drawn into (a scissor) and those a capture touched.
    int bandBegin_ = 0;
    int bandEnd_ = 0;
    int touchedBegin_ = 0;
    int touchedEnd_ = 0;
    // The triangle being filled has one colour at every corner (a box lit per face): its
    // opaque samples are that colour, with no per-sample shading.
    bool flat_ = false;
    Color32 flatSample_{};
    std::vector<Vertex> vertices_;
    std::vector<Instance> instances_;
    std::vector<AlphaTriangle> alpha_;
};

}  // namespace engine

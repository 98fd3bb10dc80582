#include "engine/three/Rasterizer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "engine/three/Primitives3D.h"
#include "tests/engine/three/RasterTestScene.h"

using namespace engine;
using namespace kv_test;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

Color32 Rgba(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

void ExpectNear(Color32 got, Color32 want, int tolerance = 1) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

// ---------------------------------------------------------------------------------------------
// Silhouettes

struct SilhouetteCase {
    const char* name;
    bool perspective;
    float yawDegrees;
    Box expected;
    friend void PrintTo(const SilhouetteCase& c, std::ostream* os) { *os << c.name; }
};

class CubeSilhouette : public testing::TestWithParam<SilhouetteCase> {};

TEST_P(CubeSilhouette, CoversExactlyTheProjectedOutline) {
    const SilhouetteCase& c = GetParam();
    TestScene s;
    s.Add(Primitives3D::Cube(), Unlit(kRed),
          Mat4::Rotation(Quat::AngleAxis(c.yawDegrees, Vec3::Up())));
    const PixelImage image =
        Render(s.scene, c.perspective ? FrontPerspective() : FrontOrtho(), 64, 64);
    EXPECT_EQ(CoveredBox(image), c.expected);
    // Solid inside the outline: every row of the box is one unbroken run.
    for (int y = c.expected.y0; y <= c.expected.y1; ++y)
        for (int x = c.expected.x0; x <= c.expected.x1; ++x)
            ASSERT_EQ(image.At(x, y), Rgba(255, 0, 0, 255)) << x << "," << y;
}

// 32 px per unit. Ortho: the unit cube spans 16..48; turned 45 degrees it is sqrt(2) wide,
// 9.37..54.63. Perspective (60 degrees, eye 4.5 from the front face): half a unit is
// 0.5 / (4.5 tan 30) of the half-height, so 25.84..38.16.
INSTANTIATE_TEST_SUITE_P(
    Views, CubeSilhouette,
    testing::Values(SilhouetteCase{"ortho", false, 0.0f, {16, 16, 47, 47}},
                    SilhouetteCase{"orthoTurned", false, 45.0f, {9, 16, 54, 47}},
                    SilhouetteCase{"perspective", true, 0.0f, {26, 26, 37, 37}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RasterizerTest, LitCubeShowsItsSidesInDifferentShades) {
    TestScene s;
    Material3D lit;
    s.Add(Primitives3D::Cube(), lit, Mat4::Rotation(Quat::AngleAxis(45.0f, Vec3::Up())));
    s.scene.lighting.ambient = {0.2f, 0.2f, 0.2f, 1};
    s.scene.lighting.directional = {Vec3{1, 0, 0.2f}.Normalized(), Color::White(), 0.8f};
    const PixelImage image = Render(s.scene, FrontOrtho(), 64, 64);
    const Color32 left = image.At(20, 32);
    const Color32 right = image.At(44, 32);
    EXPECT_GT(left.r, right.r + 60);          // the light comes from the left
    EXPECT_EQ(right, Rgba(51, 51, 51, 255));  // facing away: ambient only
}

// ---------------------------------------------------------------------------------------------
// Depth

TEST(RasterizerTest, CrossingTrianglesShowTheNearerOneOnEachSide) {
    // A leans away to the right, B to the left; they cross at x = 0.
    const Mesh3D a = Polygon({{-0.9f, -0.8f, -1}, {-0.9f, 0.8f, -1}, {0.9f, 0, 1}});
    const Mesh3D b = Polygon({{0.9f, -0.8f, -1}, {-0.9f, 0, 1}, {0.9f, 0.8f, -1}});
    for (bool aFirst : {true, false}) {
        TestScene s;
        if (aFirst) {
            s.Add(a, Unlit(kRed));
            s.Add(b, Unlit(kGreen));
        } else {
            s.Add(b, Unlit(kGreen));
            s.Add(a, Unlit(kRed));
        }
        const PixelImage image = Render(s.scene, FrontOrtho(), 64, 64);
        EXPECT_EQ(image.At(19, 32), Rgba(255, 0, 0, 255)) << aFirst;
        EXPECT_EQ(image.At(44, 32), Rgba(0, 255, 0, 255)) << aFirst;
    }
}

// ---------------------------------------------------------------------------------------------
// Transparency

struct Layer {
    Color color;
    BlendMode blend;
    float z;
};

struct BlendCase {
    const char* name;
    std::vector<Layer> layers;  // in submission order
    Color32 expected;           // straight alpha
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class Blending : public testing::TestWithParam<BlendCase> {};

TEST_P(Blending, ComposesLayersBackToFront) {
    TestScene s;
    for (const Layer& l : GetParam().layers)
        s.Add(Square(-0.5f, -0.5f, 0.5f, 0.5f, l.z), Unlit(l.color, l.blend));
    const PixelImage image = Render(s.scene, FrontOrtho(), 16, 16);
    ExpectNear(image.At(8, 8), GetParam().expected);
    EXPECT_EQ(image.At(1, 1), Rgba(0, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Blending,
    testing::Values(BlendCase{"halfRedOverBlue",
                              {{kRed.WithAlpha(0.5f), BlendMode::Alpha, 0.0f},
                               {kBlue, BlendMode::Opaque, 1.0f}},
                              Rgba(128, 0, 128, 255)},
                    BlendCase{"hiddenBehindOpaque",
                              {{kRed.WithAlpha(0.5f), BlendMode::Alpha, 1.0f},
                               {kBlue, BlendMode::Opaque, 0.0f}},
                              Rgba(0, 0, 255, 255)},
                    // Near red submitted before far green still lands on top.
                    BlendCase{"sortedByDepth",
                              {{kRed.WithAlpha(0.5f), BlendMode::Alpha, 0.0f},
                               {kGreen.WithAlpha(0.5f), BlendMode::Alpha, 1.0f}},
                              Rgba(170, 85, 0, 192)},
                    BlendCase{"aloneOverTransparent",
                              {{kRed.WithAlpha(0.25f), BlendMode::Alpha, 0.0f}},
                              Rgba(255, 0, 0, 64)},
                    BlendCase{"opaqueIgnoresAlpha",
                              {{kRed.WithAlpha(0.25f), BlendMode::Opaque, 0.0f}},
                              Rgba(255, 0, 0, 255)}),
    [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Culling

struct CullCase {
    CullMode cull;
    bool clockwise;  // as the camera sees it
    bool mirrored;   // model matrix scales x by -1
    bool drawn;
};

class Culling : public testing::TestWithParam<CullCase> {};

TEST_P(Culling, DropsTheFacesTheMaterialCulls) {
    const CullCase& c = GetParam();
    const Mesh3D cw = Square(-0.5f, -0.5f, 0.5f, 0.5f);
    const Mesh3D ccw =
        Polygon({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    TestScene s;
    s.Add(c.clockwise ? cw : ccw, Unlit(kRed, BlendMode::Opaque, c.cull),
          c.mirrored ? Mat4::Scale({-1, 1, 1}) : Mat4{});
    const PixelImage image = Render(s.scene, FrontOrtho(), 16, 16);
    EXPECT_EQ(CountCovered(image), c.drawn ? 64 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Culling,
                         testing::Values(CullCase{CullMode::Back, true, false, true},
                                         CullCase{CullMode::Back, false, false, false},
                                         CullCase{CullMode::Front, true, false, false},
                                         CullCase{CullMode::Front, false, false, true},
                                         CullCase{CullMode::None, true, false, true},
                                         CullCase{CullMode::None, false, false, true},
                                         // A mirrored instance keeps its outside facing out.
                                         CullCase{CullMode::Back, false, true, false},
                                         CullCase{CullMode::Back, true, true, true}));

TEST(RasterizerTest, ClosedMeshShowsOnlyItsNearSideThroughAlpha) {
    // Culling is what keeps the back of a see-through sphere from doubling its colour.
    TestScene s;
    s.Add(Primitives3D::Sphere(), Unlit(kRed.WithAlpha(0.5f), BlendMode::Alpha));
    const PixelImage image = Render(s.scene, FrontOrtho(), 32, 32);
    ExpectNear(image.At(16, 16), Rgba(255, 0, 0, 128));
}

// ---------------------------------------------------------------------------------------------
// Clipping

TEST(RasterizerTest, FloorReachingBehindTheEyeIsClippedAtTheNearPlane) {
    Camera3D eye = FrontPerspective();
    eye.position = {0, 0, 0};
    eye.farPlane = 1000.0f;
    TestScene s;
    s.Add(Polygon({{-50, -1, -50}, {-50, -1, 500}, {50, -1, 500}, {50, -1, -50}}), Unlit(kGreen));
    const PixelImage image = Render(s.scene, eye, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 want = y <= 30 ? Rgba(0, 255, 0, 255) : Rgba(0, 0, 0, 0);
            if (y <= 30 || y >= 32) {
                ASSERT_EQ(image.At(x, y), want) << x << "," << y;
            }
        }
}

TEST(RasterizerTest, TriangleBehindTheEyeDrawsNothing) {
    Camera3D eye = FrontPerspective();
    TestScene s;
    s.Add(Polygon({{-1, -1, -6}, {-1, 1, -6}, {1, 0, -6}}),
          Unlit(kGreen, BlendMode::Opaque, CullMode::None));
    EXPECT_EQ(CountCovered(Render(s.scene, eye, 32, 32)), 0);
}

struct PlaneCutCase {
    const char* name;
    float zLeft, zRight;  // depth of the quad's left and right edges
    int lastEmptyLeft;    // columns 0..this are cut away on the left (-1: none)
    int firstEmptyRight;  // columns from this on are cut away on the right (64: none)
    friend void PrintTo(const PlaneCutCase& c, std::ostream* os) { *os << c.name; }
};

class PlaneCut : public testing::TestWithParam<PlaneCutCase> {};

TEST_P(PlaneCut, LeaningQuadIsCutWhereItCrossesAPlane) {
    const PlaneCutCase& c = GetParam();
    TestScene s;
    s.Add(Polygon({{-1, -1, c.zLeft}, {-1, 1, c.zLeft}, {1, 1, c.zRight}, {1, -1, c.zRight}}),
          Unlit(kBlue, BlendMode::Opaque, CullMode::None));
    const PixelImage image = Render(s.scene, FrontOrtho(), 64, 64);
    for (int x = 0; x < 64; ++x) {
        const bool empty = x <= c.lastEmptyLeft || x >= c.firstEmptyRight;
        EXPECT_EQ(image.At(x, 32).a, empty ? 0 : 255) << x;
    }
}

// The eye is at z = -5 with planes at -4.9 and 5. Near: z = -2.75 + 2.75 x crosses -4.9 at
// x = -0.782, pixel 6.98. Far: z = 2.5 + 3.5 x crosses 5 at x = 0.714, pixel 54.86.
INSTANTIATE_TEST_SUITE_P(Planes, PlaneCut,
                         testing::Values(PlaneCutCase{"near", -5.5f, 0.0f, 6, 64},
                                         PlaneCutCase{"far", -1.0f, 6.0f, -1, 55}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Fill rule

struct FillCase {
    const char* name;
    Mesh3D mesh;
    int pixels;  // covered by the union
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillRule : public testing::TestWithParam<FillCase> {};

TEST_P(FillRule, SharedEdgesCoverEachPixelOnce) {
    // Half-transparent white: a pixel covered twice would come out at alpha 192.
    TestScene s;
    s.Add(GetParam().mesh, Unlit(Color::White().WithAlpha(0.5f), BlendMode::Alpha, CullMode::None));
    const PixelImage image = Render(s.scene, FrontOrtho(), 64, 64);
    int covered = 0;
    for (std::size_t i = 0; i < image.PixelCount(); ++i) {
        const int a = image.Data()[i].a;
        ASSERT_TRUE(a == 0 || a == 128) << i << " alpha " << a;
        covered += a != 0;
    }
    EXPECT_EQ(covered, GetParam().pixels);
}

Mesh3D Fan(float x0, float y0, float x1, float y1, Vec2 centre) {
    const Vec3 ring[8] = {{x0, y0, 0}, {x0, 0.1f, 0},  {x0, y1, 0}, {-0.07f, y1, 0},
                          {x1, y1, 0}, {x1, -0.2f, 0}, {x1, y0, 0}, {0.13f, y0, 0}};
    Mesh3D mesh;
    mesh.positions.push_back({centre.x, centre.y, 0});
    for (const Vec3& p : ring)
        mesh.positions.push_back(p);
    for (std::uint32_t i = 0; i < 8; ++i)
        mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % 8});
    return mesh;
}

// World unit = 32 px; pixel centre k + 0.5 lies at (k + 0.5) / 32 - 1.
constexpr float kOnCentre8 = 8.5f / 32.0f - 1.0f;
constexpr float kOnCentre40 = 40.5f / 32.0f - 1.0f;

INSTANTIATE_TEST_SUITE_P(
    Meshes, FillRule,
    testing::Values(FillCase{"diagonal", Square(-0.5f, -0.5f, 0.5f, 0.5f), 32 * 32},
                    FillCase{"edgesThroughPixelCentres",
                             Square(kOnCentre8, kOnCentre8, kOnCentre40, kOnCentre40), 32 * 32},
                    FillCase{"fanAroundOffGridPoint",
                             Fan(-0.5f, -0.5f, 0.5f, 0.5f, {0.0137f, -0.0291f}), 32 * 32},
                    FillCase{"fanAroundPixelCorner", Fan(-0.5f, -0.5f, 0.5f, 0.5f, {0, 0}),
                             32 * 32}),
    [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Colour sources

TEST(RasterizerTest, TextureIsSampledBilinearWithRepeat) {
    auto texture = std::make_shared<PixelImage>(2, 1);
    texture->Set(0, 0, Rgba(0, 0, 0, 255));
    texture->Set(1, 0, Rgba(255, 255, 255, 255));
    Mesh3D quad = Square(-1, -1, 1, 1);
    quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Material3D m = Unlit(Color::White());
    m.texture = texture;
    TestScene s;
    s.Add(quad, m);
    const PixelImage image = Render(s.scene, FrontOrtho(), 4, 4);
    // Pixel centres at u = 1/8, 3/8, 5/8, 7/8 fall a quarter texel beside a texel centre; the
    // outer ones blend with the texel on the far side of the wrap.
    const int expected[4] = {64, 64, 191, 191};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.At(x, y), Rgba(expected[x], expected[x], expected[x], 255))
                << x << "," << y;
}

TEST(RasterizerTest, PerspectiveKeepsTextureCoordinatesOnTheSurface) {
    // A floor receding from the eye with a texture ramp along its depth.
    Camera3D eye = FrontPerspective();
    eye.position = {0, 1, 0};
    eye.farPlane = 200.0f;
    auto texture = std::make_shared<PixelImage>(1, 2);
    texture->Set(0, 0, Rgba(0, 0, 0, 255));
    texture->Set(0, 1, Rgba(255, 255, 255, 255));
    Mesh3D floor = Polygon({{-40, 0, 1}, {-40, 0, 99}, {40, 0, 99}, {40, 0, 1}});
    floor.uvs = {{0, 0.25f}, {0, 0.75f}, {1, 0.75f}, {1, 0.25f}};  // v = 1/2 at depth 50
    Material3D m = Unlit(Color::White());
    m.texture = texture;
    TestScene s;
    s.Add(floor, m);
    const PixelImage image = Render(s.scene, eye, 64, 64);
    // Row centre y shows depth z = 55.43 / (32 - y), where the ramp from black (v = 1/4) to
    // white (v = 3/4) reads 255 (z - 1) / 98. Interpolating v across the screen instead would
    // read 241 at row 28.
    EXPECT_NEAR(image.At(32, 28).r, 39, 3);
    EXPECT_NEAR(image.At(32, 30).r, 93, 3);
}

TEST(RasterizerTest, EveryColourSourceMultiplies) {
    auto texture = std::make_shared<PixelImage>(1, 1, Rgba(255, 255, 128, 255));
    Mesh3D quad = Square(-1, -1, 1, 1);
    quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad.colors.assign(4, Color{1, 0.5f, 1, 1});
    Material3D m = Unlit({0.5f, 1, 1, 1});
    m.texture = texture;
    TestScene s;
    s.Add(quad, std::vector<Material3D>{m}, Mat4{}, Color{1, 1, 0.5f, 1});
    // texture (1, 1, .5) x vertex (1, .5, 1) x material (.5, 1, 1) x renderer (1, 1, .5)
    ExpectNear(Render(s.scene, FrontOrtho(), 4, 4).At(2, 2), Rgba(128, 128, 64, 255));
}

TEST(RasterizerTest, LightReachesThePixelsPerVertexOrPerFace) {
    Mesh3D smoothMesh = Square(-1, -1, 1, 1);
    smoothMesh.normals.assign(4, Vec3::Back());
    const Mesh3D& smooth = smoothMesh;
    const Mesh3D flat = Square(-1, -1, 1, 1);
    struct Case {
        float ambient;
        float sun;
        bool unlit;
        int expected;
    };
    const Case cases[] = {
        {0.2f, 0.5f, false, 179}, {0.8f, 0.8f, false, 255}, {0.2f, 0.5f, true, 255}};
    for (const Case& c : cases)
        for (const Mesh3D* mesh : {&smooth, &flat}) {
            TestScene s;
            Material3D m;
            m.unlit = c.unlit;
            s.Add(*mesh, m);
            s.scene.lighting.ambient = {c.ambient, c.ambient, c.ambient, 1};
            s.scene.lighting.directional = {Vec3::Forward(), Color::White(), c.sun};
            const PixelImage image = Render(s.scene, FrontOrtho(), 4, 4);
            EXPECT_EQ(image.At(1, 2), Rgba(c.expected, c.expected, c.expected, 255))
                << c.ambient << " " << c.sun << " " << c.unlit << (mesh == &flat ? " flat" : "");
        }
}

// ---------------------------------------------------------------------------------------------
// Bad and extreme input

TEST(RasterizerTest, HugeTriangleCoversTheWholeView) {
    TestScene s;
    s.Add(Polygon({{-1e6f, -1e6f, 0}, {0, 1e6f, 0}, {1e6f, -1e6f, 0}}), Unlit(kGreen));
    const PixelImage image = Render(s.scene, FrontPerspective(), 32, 32, Antialias::Supersample2x2);
    for (std::size_t i = 0; i < image.PixelCount(); ++i)
        ASSERT_EQ(image.Data()[i], Rgba(0, 255, 0, 255)) << i;
}

TEST(RasterizerTest, BrokenTrianglesAreSkippedAndTheRestDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TestScene s;
    s.Add(Polygon({{nan, 0, 0}, {0, 1, 0}, {1, 0, 0}}), Unlit(kRed));
    s.Add(Polygon({{-inf, 0, 0}, {0, 1, 0}, {1, 0, 0}}), Unlit(kRed));
    s.Add(Polygon({{-1e30f, 0, 0}, {0, 1e30f, 0}, {1e30f, 0, 0}}), Unlit(kRed));
    s.Add(Polygon({{0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}}), Unlit(kRed));  // no area
    s.Add(Polygon({{0, 0, -5}, {0, 1, 0}, {1, 0, 0}}),
          Unlit(kRed, BlendMode::Opaque, CullMode::None));  // at the eye
    Mesh3D badIndices = Square(-1, -1, 1, 1);
    badIndices.indices = {0, 1, 7, 0, 2};  // out of range, then a partial triangle
    s.Add(badIndices, Unlit(kRed));
    Mesh3D pastTheEnd = Square(-1, -1, 1, 1);
    pastTheEnd.subMeshes = {{3, 300, 5}};  // runs past the indices, names a missing material
    s.Add(pastTheEnd, Unlit(kRed));
    s.scene.instances.push_back({});  // no mesh at all
    s.Add(Square(-1, -1, -0.5f, -0.5f, -1), Unlit(kBlue));
    const PixelImage image = Render(s.scene, FrontOrtho(), 32, 32, Antialias::Supersample2x2);
    EXPECT_EQ(image.At(0, 0), Rgba(0, 0, 255, 255));
    EXPECT_EQ(image.At(3, 28), Rgba(0, 0, 0, 0));  // only the broken ones reach here
    // The sub-mesh running past the end still draws its one whole triangle, in the plain
    // default material (lit by the default ambient light).
    EXPECT_EQ(image.At(28, 2), Rgba(89, 89, 89, 255));
    // Through a perspective camera the vertex at the eye has w = 0 (and its triangle is seen
    // edge-on).
    const PixelImage seen = Render(s.scene, FrontPerspective(), 32, 32);
    for (std::size_t k = 0; k < seen.PixelCount(); ++k) {
        const Color32 p = seen.Data()[k];
        ASSERT_TRUE(p.a == 0 || p == Rgba(0, 0, 255, 255) || p == Rgba(89, 89, 89, 255)) << k;
    }
    EXPECT_EQ(seen.At(10, 10), Rgba(0, 0, 255, 255));
}

TEST(RasterizerTest, EmptyTargetAndEmptySceneAreFine) {
    TestScene s;
    s.Add(Square(-1, -1, 1, 1), Unlit(kRed));
    RasterTarget empty(0, 0);
    Rasterizer r;
    r.Render(s.scene, FrontOrtho(), Color::Clear(), empty);
    EXPECT_TRUE(empty.Image().Empty());
    RasterTarget target(8, 8);
    r.Render(Scene3D{}, FrontOrtho(), {0, 0, 1, 1}, target);
    EXPECT_EQ(target.Image().At(3, 3), Rgba(0, 0, 255, 255));
}

}  // namespace

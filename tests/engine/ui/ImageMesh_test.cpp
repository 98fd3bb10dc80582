/*
 * Measures generated image meshes instead of comparing them vertex by vertex: total area tells how
 * much is drawn, and a point-in-triangle search tells whether it is drawn in the right place.
 * BuildImageMesh is checked for sliced and filled images, SimpleDrawingRect for keeping a sprite's
 * proportions. The fixture installs a global texture store before it creates any sprite and
 * removes it after each test.
 */
#include "engine/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MemoryTextureStore.h"

namespace engine {
namespace {

// Signed area of every triangle together (positive = counter-clockwise).
float Area(const MeshBuilder& m) {
    float total = 0;
    const auto& v = m.Vertices();
    const auto& idx = m.Indices();
    // Comparing i + 2 with the size, rather than i with size - 2, keeps an empty index list from
    // wrapping around as an unsigned number.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5 * (1 * 1 - 0 * 0) =
        // 0.5. Overlaps count twice and opposite windings cancel, so a matching total also speaks
        // against both.
        total += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return total;
}

class ImageMeshTest : public ::testing::Test {
protected:
    // Declared before the sprites so that it is destroyed after them.
    MemoryTextureStore store;
    SpritePtr rounded;
    SpritePtr wide;
    void SetUp() override {
        // CreateTexture is given no store, so the global one has to be in place first.
        SetTextureStore(&store);
        TexturePtr tex = CreateTexture({"corners", 64, 64}, PixelImage(64, 64));
        rounded = Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {18, 18, 18, 18});
        wide = Sprite::Create(tex, {0, 0, 64, 32});
    }
    // The global pointer must not outlive the store, which goes with the fixture.
    void TearDown() override { SetTextureStore(nullptr); }
};

TEST_F(ImageMeshTest, SlicedCornersKeepTheirSizeScaledByTheMultiplier) {
    // A corner is 18 / multiplier wide: 36 at 0.5 and 2.25 at 8. Two borders that do not fit share
    // the width, so 20 units give 10 each. Quads are columns times rows: 3 * 3 = 9, or 8 without
    // the centre, 2 * 3 = 6 with no middle column and 2 * 2 = 4 with no middle row either.
    struct Case {
        float multiplier;
        Rect rect;
        float cornerWidth;  // width of the first column of quads
        bool fillCenter;
        int quads;
    } cases[] = {
        {1, {0, 0, 200, 100}, 18, true, 9},
        {0.5f, {0, 0, 200, 100}, 36, true, 9},
        {8, {0, 0, 200, 100}, 2.25f, false, 8},
        {1, {0, 0, 20, 100}, 10, true, 6},  // borders shrink to share 20 units: no middle column
        {1, {0, 0, 36, 36}, 18, true, 4},   // no room for the middle column and row
    };
    for (const Case& c : cases) {
        MeshBuilder m;
        ImageMeshParams p;
        p.sprite = rounded.get();
        p.type = ImageType::Sliced;
        p.pixelsPerUnitMultiplier = c.multiplier;
        p.fillCenter = c.fillCenter;
        BuildImageMesh(m, c.rect, p);
        // Quads share no vertices, so each one adds four.
        EXPECT_EQ(m.VertexCount(), c.quads * 4) << c.multiplier;
        EXPECT_FLOAT_EQ(m.Vertices()[3].position.x - m.Vertices()[0].position.x, c.cornerWidth);
        // The corner quad maps to the 18 border pixels of the texture.
        EXPECT_FLOAT_EQ(m.Vertices()[2].uv.x, 18.0f / 64.0f);
        // The one case without a centre has borders of 2.25, so the hole is 195.5 by 95.5 and
        // 20000 - 18670.25 = 1329.75 remains.
        const float expectedArea =
            c.rect.width * c.rect.height - (c.fillCenter ? 0 : (200 - 4.5f) * (100 - 4.5f));
        EXPECT_NEAR(std::fabs(Area(m)), expectedArea, 0.01f);
    }
}

TEST_F(ImageMeshTest, PreserveAspectShrinksTowardsThePivot) {
    ImageMeshParams p;
    p.sprite = wide.get();  // 2:1
    p.preserveAspect = true;
    // A 2:1 sprite in a 100 by 100 rect becomes 100 by 50, and the spare 50 is split by the pivot:
    // 0.5 * 50 = 25 below it, or 1 * 50 = 50. In the 400 by 100 rect the width shrinks to 200, and
    // pivot 0 keeps it at the left.
    struct Case {
        Rect rect;
        Vec2 pivot;
        Rect expected;
    } cases[] = {
        {{0, 0, 100, 100}, {0.5f, 0.5f}, {0, 25, 100, 50}},
        {{0, 0, 100, 100}, {0.5f, 1}, {0, 50, 100, 50}},
        {{0, 0, 400, 100}, {0, 0.5f}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        p.pivot = c.pivot;
        EXPECT_EQ(SimpleDrawingRect(c.rect, p), c.expected);
    }
}

TEST_F(ImageMeshTest, FilledCoversTheFillAmountOfTheRect) {
    const Rect rect{0, 0, 200, 100};
    // Each area is amount * 20000, for radial fills too, since the sweep is stretched with the
    // rect: an eighth of a turn from the top ends at the corner, and the triangle (100,50),
    // (100,100), (200,100) has area 0.5 * 100 * 50 = 2500.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
        Vec2 inside;  // a point that must be covered
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 5000, {10, 50}},
        {FillMethod::Horizontal, 1, 0.25f, 5000, {190, 50}},
        {FillMethod::Vertical, 1, 0.5f, 10000, {100, 90}},
        {FillMethod::Radial360, 2, 0.25f, 5000, {150, 90}},  // clockwise from the top
        {FillMethod::Radial360, 0, 1.0f, 20000, {1, 1}},
        {FillMethod::Radial360, 0, 0.0f, 0, {-1, -1}},
        {FillMethod::Radial90, 0, 0.5f, 10000, {10, 90}},     // clockwise from straight up
        {FillMethod::Radial360, 2, 0.125f, 2500, {190, 99}},  // reaches the top-right corner
        {FillMethod::Radial180, 0, 0.5f, 10000, {10, 90}},
    };
    for (const Case& c : cases) {
        MeshBuilder m;
        ImageMeshParams p;
        p.type = ImageType::Filled;
        p.fillMethod = c.method;
        p.fillOrigin = c.origin;
        p.fillAmount = c.amount;
        BuildImageMesh(m, rect, p);
        EXPECT_NEAR(std::fabs(Area(m)), c.area, 0.5f)
            << static_cast<int>(c.method) << " " << c.amount;
        // An amount of zero covers nothing, so there is no point to look for.
        if (c.area > 0) {
            bool covered = false;
            const auto& v = m.Vertices();
            const auto& idx = m.Indices();
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                           cc = v[idx[i + 2]].position;
                // The sign tells on which side of the edge p0 to p1 the point lies; zero means on
                // its line.
                auto side = [&](Vec2 p0, Vec2 p1) {
                    return (p1.x - p0.x) * (c.inside.y - p0.y) -
                           (c.inside.x - p0.x) * (p1.y - p0.y);
                };
                const float s0 = side(a, b), s1 = side(b, cc), s2 = side(cc, a);
                // Equal signs on all three edges put the point inside. Both signs are accepted
                // because the winding may go either way, and zero counts as inside, so a point on
                // a shared edge is not missed.
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
                    covered = true;
            }
            EXPECT_TRUE(covered) << static_cast<int>(c.method) << " " << c.amount;
        }
    }
}

}  // namespace
}  // namespace engine

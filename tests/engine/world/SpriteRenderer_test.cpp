/*
 * Checks what sprite renderers put into the draw list: in which order, at which screen positions,
 * with which colours and textures, and in how many batches. Each test fills a fresh scene, changes
 * renderer, sprite or material settings, calls Draw() and inspects the vertices, indices and
 * commands that come back. A camera that clears to a colour adds a quad of its own in front, so
 * tests either skip the first four vertices or turn clearing off to count from zero.
 */
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WorldTestScene.h"

namespace engine {
namespace {

using worldtest::TriangleColours;
using worldtest::WorldScene;

// Carries the number in the red channel, so a drawn sprite can be recognised by its vertex colour:
// Tag(3) is 3 / 255 and reads back as the byte 3. Tags must stay within 0 to 255.
Color Tag(int i) {
    return {static_cast<float>(i) / 255.0f, 0, 0, 1};
}

// The draw list puts the camera's background first (one solid quad); sprites follow.
std::vector<int> DrawnTags(const DrawList& list) {
    std::vector<int> tags;
    // A quad takes six indices, so a step of 6 gives one colour for each quad. A sprite with
    // custom geometry would upset the count.
    for (const Color32& c : TriangleColours(list, 6))
        tags.push_back(c.r);
    // Relies on the camera clearing to a colour; with CameraClear::Nothing this would drop the
    // first sprite's tag instead.
    if (!tags.empty())
        tags.erase(tags.begin());
    return tags;
}

// Each key counts only when the ones before it are equal. With equal layer and order, depths 1, 3,
// 2 draw as tags 2, 3, 1, because a larger z is further from the camera. The last case uses the
// limits of a signed 16-bit number, whose difference does not fit into 16 bits, so a comparison by
// 16-bit subtraction would wrap and fail here.
TEST(SpriteRendererSorting, LayerThenOrderThenDepthThenCreation) {
    struct Spec {
        int layer, order;
        float z;
    };
    struct Case {
        const char* what;
        std::vector<Spec> sprites;  // created in this order, tagged 1, 2, 3...
        std::vector<int> drawn;
    } cases[] = {
        {"a lower layer draws first whatever its order", {{1, -50, 0}, {0, 90, 0}}, {2, 1}},
        {"inside a layer, lower order first", {{0, 5, 0}, {0, -5, 0}, {0, 0, 0}}, {2, 3, 1}},
        {"tied sorting: the one further away first", {{0, 0, 1}, {0, 0, 3}, {0, 0, 2}}, {2, 3, 1}},
        {"all tied: creation order", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 2, 3}},
        {"the largest orders still sort", {{0, 32767, 0}, {0, -32768, 0}}, {2, 1}},
    };
    for (const Case& c : cases) {
        WorldScene w;
        int tag = 1;
        for (const Spec& s : c.sprites) {
            SpriteRenderer& r = w.MakeSprite("s", WorldScene::Square(), {0, 0, s.z}, Tag(tag++));
            r.SetSortingLayer(s.layer);
            r.SetSortingOrder(s.order);
        }
        EXPECT_EQ(DrawnTags(w.Draw()), c.drawn) << c.what;
    }
}

// Toggling a renderer must not move it behind its equals, or overlapping sprites would swap places
// whenever one is switched off and on.
TEST(SpriteRendererSorting, TiesDoNotDependOnWhenRenderersWereEnabled) {
    WorldScene w;
    SpriteRenderer& first = w.MakeSprite("a", WorldScene::Square(), {}, Tag(1));
    w.MakeSprite("b", WorldScene::Square(), {}, Tag(2));
    w.MakeSprite("c", WorldScene::Square(), {}, Tag(3));
    first.SetEnabled(false);
    first.SetEnabled(true);  // now the last one enabled
    EXPECT_EQ(DrawnTags(w.Draw()), (std::vector<int>{1, 2, 3}));
}

TEST(SpriteRenderer, QuadSitsOnThePivotAndScalesWithTheTransform) {
    WorldScene w;
    // 100 x 50 pixels at 50 ppu: 2 x 1 world units, pivot at the bottom-left corner.
    auto sprite = Sprite::Create(WorldScene::Solid(100, 50, {255, 255, 255, 255}), {0, 0, 100, 50},
                                 {0, 0}, 50.0f);
    SpriteRenderer& r = w.MakeSprite("s", sprite, {1, 1, 0});
    r.transform().SetLocalScale({2, 1, 1});
    const DrawList& list = w.Draw();
    ASSERT_EQ(list.Vertices().size(), 8u);  // background + sprite
    // The corners are gathered as a minimum and maximum, so the test does not depend on vertex
    // order. The world origin lands on (500, 250) at 50 pixels per unit with y upwards: x = 1
    // gives 550, and x = 5 gives 750.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 4; i < 8; ++i) {
        const Vec2 p = list.Vertices()[i].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, 550);  // x from 1 to 1 + 2 * 2 units
    EXPECT_FLOAT_EQ(maxX, 750);
    EXPECT_FLOAT_EQ(minY, 300);
    EXPECT_FLOAT_EQ(maxY, 350);
}

TEST(SpriteRenderer, FlipsMirrorAboutThePivotAndKeepTheTexture) {
    // A sprite of the right half of a 200 x 100 texture, pivot at its left edge.
    auto texture = WorldScene::Solid(200, 100, {255, 255, 255, 255});
    // The sprite covers u from 0.5 to 1, which is why the checks below split left from right at
    // 0.75 and not at 0.5.
    auto sprite = Sprite::Create(texture, {100, 0, 100, 100}, {0, 0}, 100.0f);
    struct Case {
        bool flipX, flipY;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        WorldScene w;
        SpriteRenderer& r = w.MakeSprite("s", sprite, {});
        r.SetFlipX(c.flipX);
        r.SetFlipY(c.flipY);
        const DrawList& list = w.Draw();
        ASSERT_EQ(list.Vertices().size(), 8u);
        // The sprite's right edge (u = 1) goes to x = +1 unit, or -1 when flipped in x; its top
        // (v = 1) to y = +1 unit, or -1 when flipped in y.
        for (std::size_t i = 4; i < 8; ++i) {
            const DrawVertex& v = list.Vertices()[i];
            // A flip moves the corners and leaves their texture coordinates alone. With flipX, the
            // corner at u = 1 goes from 550 to 450, while the one at u = 0.5 stays on the pivot at
            // 500.
            const float wantX = v.uv.x > 0.75f ? (c.flipX ? 450.0f : 550.0f) : 500.0f;
            const float wantY = v.uv.y > 0.5f ? (c.flipY ? 200.0f : 300.0f) : 250.0f;
            EXPECT_FLOAT_EQ(v.position.x, wantX) << c.flipX << c.flipY;
            EXPECT_FLOAT_EQ(v.position.y, wantY) << c.flipX << c.flipY;
            EXPECT_GE(v.uv.x, 0.5f);  // never samples the left half of the texture
        }
        // Bounds follow the flip.
        const Bounds b = r.bounds();
        EXPECT_FLOAT_EQ(b.center.x, c.flipX ? -0.5f : 0.5f);
        EXPECT_FLOAT_EQ(b.center.y, c.flipY ? -0.5f : 0.5f);
    }
}

TEST(SpriteRenderer, CustomGeometryDrawsOnlyItsTriangles) {
    WorldScene w;
    auto texture = WorldScene::Solid(100, 100, {255, 255, 255, 255});
    auto sprite = Sprite::Create(texture, {0, 0, 100, 100}, {0, 0}, 100.0f);
    // The lower-left half of the picture, in sprite pixels from the bottom-left.
    const Vec2 vertices[] = {{0, 0}, {100, 0}, {0, 100}};
    const uint16_t triangles[] = {0, 1, 2};
    ASSERT_TRUE(sprite->OverrideGeometry(vertices, triangles));
    w.MakeSprite("s", sprite, {});
    const DrawList& list = w.Draw();
    ASSERT_EQ(list.Vertices().size(), 4u + 3u);
    // Skips the four background vertices. The sprite's vertices keep the order given to
    // OverrideGeometry, so v[1] is pixel (100, 0): one unit right of the origin at 100 pixels per
    // unit, hence x = 500 + 50.
    const DrawVertex* v = list.Vertices().data() + 4;
    EXPECT_EQ(v[1].position, (Vec2{550, 250}));
    EXPECT_EQ(v[2].position, (Vec2{500, 300}));
    EXPECT_EQ(v[1].uv, (Vec2{1, 0}));
    EXPECT_EQ(v[2].uv, (Vec2{0, 1}));
    EXPECT_EQ(list.Indices().size(), 6u + 3u);
}

TEST(SpriteRenderer, BadCustomGeometryIsRefusedAndTheQuadStays) {
    auto sprite = WorldScene::Square();
    const Vec2 vertices[] = {{0, 0}, {1, 0}, {0, 1}};
    // Three vertices allow the indices 0 to 2, so 3 points past the end; the next list has two
    // indices, which is not a multiple of three.
    const uint16_t outOfRange[] = {0, 1, 3};
    const uint16_t notTriangles[] = {0, 1};
    EXPECT_FALSE(sprite->OverrideGeometry(vertices, outOfRange));
    EXPECT_FALSE(sprite->OverrideGeometry(vertices, notTriangles));
    EXPECT_FALSE(sprite->HasCustomGeometry());
}

TEST(SpriteRenderer, WhatKeepsASpriteFromBeingDrawn) {
    struct Case {
        const char* what;
        void (*change)(SpriteRenderer&, WorldScene&);
    } cases[] = {
        {"forced off", [](SpriteRenderer& r, WorldScene&) { r.SetForcedOff(true); }},
        {"disabled", [](SpriteRenderer& r, WorldScene&) { r.SetEnabled(false); }},
        {"no sprite", [](SpriteRenderer& r, WorldScene&) { r.SetSprite(nullptr); }},
        {"off screen",
         [](SpriteRenderer& r, WorldScene&) {
             // At 50 pixels per unit this puts the sprite around x = 500 + 12 * 50 = 1100, beyond
             // the right edge of the view.
             r.transform().SetPosition({12, 0, 0});
         }},
        {"behind the camera",
         [](SpriteRenderer& r, WorldScene&) {
             r.transform().SetPosition({0, 0, -20});
         }},
        {"layer not in the culling mask",
         [](SpriteRenderer& r, WorldScene& w) {
             r.gameObject().SetLayer(3);
             // Clears bit 3 alone, so the camera still accepts the other layers.
             w.camera->cullingMask = ~(1u << 3);
         }},
    };
    for (const Case& c : cases) {
        WorldScene w;
        w.camera->clearFlags = CameraClear::Nothing;
        SpriteRenderer& r = w.MakeSprite("s", WorldScene::Square(), {});
        // The sprite has to be visible before the change, otherwise the zero below would prove
        // nothing about it.
        ASSERT_EQ(w.Draw().Vertices().size(), 4u) << c.what;
        c.change(r, w);
        EXPECT_EQ(w.Draw().Vertices().size(), 0u) << c.what;
    }
}

TEST(SpriteRenderer, ForcedOffKeepsTheComponentEnabled) {
    WorldScene w;
    SpriteRenderer& r = w.MakeSprite("s", WorldScene::Square(), {});
    // A switch separate from enabled: drawing stops, yet the component still counts as active.
    r.SetForcedOff(true);
    EXPECT_TRUE(r.isActiveAndEnabled());
    EXPECT_FALSE(r.drawsSomething());
    r.SetForcedOff(false);
    EXPECT_TRUE(r.drawsSomething());
}

TEST(SpriteRenderer, SharedMaterialAndPropertyBlockTintAndRetexture) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    auto shared = std::make_shared<Material>("Street");
    shared->SetColor({1, 0.5f, 1, 1});
    SpriteRenderer& a = w.MakeSprite("a", WorldScene::Square(), {-2, 0, 0}, {0.5f, 1, 1, 1});
    SpriteRenderer& b = w.MakeSprite("b", WorldScene::Square(), {2, 0, 0});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    auto other = WorldScene::Solid(4, 4, {0, 0, 255, 255});
    MaterialPropertyBlock block;
    block.SetMainTexture(other);
    block.SetColor({1, 1, 0.5f, 1});
    b.SetPropertyBlock(block);

    const DrawList& list = w.Draw();
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].texture, a.sprite()->GetTexture()->Id());
    EXPECT_EQ(list.Commands()[1].texture, other->Id());
    // Renderer, material and block colours multiply. For a, (0.5, 1, 1) times (1, 0.5, 1) gives
    // (0.5, 0.5, 1), or 128, 128, 255 in bytes. For b, the block's 0.5 blue comes on top of the
    // material's 0.5 green and does not replace it.
    EXPECT_EQ(list.Vertices()[0].color, (Color32{128, 128, 255, 255}));
    EXPECT_EQ(list.Vertices()[4].color, (Color32{255, 128, 128, 255}));
    // The shared material is shared: changing it shows on both.
    shared->SetColor({1, 1, 1, 1});
    const DrawList& again = w.Draw();
    EXPECT_EQ(again.Vertices()[4].color, (Color32{255, 255, 128, 255}));
}

TEST(SpriteRenderer, SpritesOfOneTextureShareOneBatch) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    auto texture = WorldScene::Solid(64, 64, {255, 255, 255, 255});
    for (int i = 0; i < 10; ++i) {
        // The sprites cut four different regions (x = 0, 16, 32, 48) from one texture. Different
        // regions, positions and sorting orders must not split the batch, as nothing with another
        // texture is drawn in between.
        auto s = Sprite::Create(texture, {static_cast<float>(i % 4) * 16, 0, 16, 16});
        w.MakeSprite("s", s, {static_cast<float>(i) - 5, 0, 0}).SetSortingOrder(i);
    }
    EXPECT_EQ(w.Draw().Commands().size(), 1u);
}

}  // namespace
}  // namespace engine

/*
 * Checks shared ownership of textures, the size checks at creation, sprite geometry and pixel
 * images. Textures are made through the global store, which each texture test replaces with its
 * own, so the store's contents show what is still alive.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Installs its own store for the length of a test and takes it out of the global slot before the
// store is destroyed. Declare it before textures and sprites, so that they are released first.
struct StoreScope {
    MemoryTextureStore store;
    StoreScope() { SetTextureStore(&store); }
    ~StoreScope() { SetTextureStore(nullptr); }
};

TEST(Texture, LastOwnerReleasesItInTheStoreThatMadeIt) {
    StoreScope scope;
    PixelImage img(4, 2, {255, 0, 0, 255});
    img.Set(3, 1, {0, 0, 255, 128});
    TexturePtr tex = CreateTexture({"Red", 4, 2, FilterMode::Point, WrapMode::Clamp}, img);
    ASSERT_TRUE(tex);
    ASSERT_NE(scope.store.Find(tex->Id()), nullptr);
    EXPECT_EQ(scope.store.Find(tex->Id())->At(3, 1), (Color32{0, 0, 255, 128}));
    SpritePtr sprite = Sprite::Create(tex, {0, 0, 4, 2});
    const TextureId id = tex->Id();
    tex.reset();
    EXPECT_NE(scope.store.Find(id), nullptr) << "the sprite still holds it";
    sprite.reset();
    EXPECT_EQ(scope.store.Find(id), nullptr);
}

TEST(Texture, RefusesSizesThatDoNotMatchThePixels) {
    StoreScope scope;
    PixelImage img(4, 2);
    // Asks for 4 x 3 = 12 pixels where the image has 8.
    EXPECT_FALSE(CreateTexture({"", 4, 3}, img));
    EXPECT_FALSE(CreateTexture({"", 0, 0}, img.Data()));
    EXPECT_EQ(scope.store.Count(), 0u);
}

TEST(Sprite, UvRectAndWorldBoundsFollowRectPivotAndDensity) {
    StoreScope scope;
    PixelImage img(64, 64);
    TexturePtr tex = CreateTexture({"", 64, 64}, img);
    SpritePtr s = Sprite::Create(tex, {16, 32, 32, 32}, {0.5f, 0.0f}, 100, {18, 18, 18, 18});
    // 16 / 64 = 0.25 and 32 / 64 = 0.5.
    EXPECT_EQ(s->UvRect(), (Rect{0.25f, 0.5f, 0.5f, 0.5f}));
    // 32 pixels at 100 per unit make 0.32; the pivot halfway across puts the left edge at -0.16,
    // and the pivot at y = 0 keeps that edge at 0.
    EXPECT_EQ(s->LocalBounds(), (Rect{-0.16f, 0.0f, 0.32f, 0.32f}));
    EXPECT_TRUE(s->Border().Any());
}

TEST(PixelImage, FlipReversesRowsAndOutOfRangeIsHarmless) {
    PixelImage img(2, 3);
    img.Set(1, 0, {1, 2, 3, 4});
    img.Set(5, 5, {9, 9, 9, 9});
    // Row 0 of three becomes row 2.
    EXPECT_EQ(img.FlippedVertically().At(1, 2), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(img.At(-1, 0), (Color32{}));
}

}  // namespace
}  // namespace engine

/*
 * Checks that a texture with changing contents keeps a single entry in the store. An upload writes
 * new pixels under the same id, a picture of another size is refused, and destruction empties the
 * store. Created without area, the object has no sprite and refuses uploads.
 */
#include "engine/render/DynamicTexture.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"

namespace engine {
namespace {

TEST(DynamicTexture, UploadsReplaceThePixelsOfTheSameTexture) {
    MemoryTextureStore store;
    SetTextureStore(&store);
    {
        // Lives in an inner scope, so that its release can be counted while the store still
        // exists.
        DynamicTexture frame(4, 2, FilterMode::Point, "Character");
        ASSERT_TRUE(frame.valid());
        const TextureId id = frame.texture()->Id();
        EXPECT_EQ(frame.sprite()->GetTexture(), frame.texture());
        EXPECT_EQ(frame.sprite()->TextureRect(), (Rect{0, 0, 4, 2}));

        PixelImage image(4, 2, {10, 20, 30, 255});
        image.Set(3, 1, {255, 0, 0, 128});
        ASSERT_TRUE(frame.Upload(image));
        EXPECT_EQ(frame.texture()->Id(), id);
        EXPECT_EQ(store.Count(), 1u);
        EXPECT_EQ(store.Find(id)->At(3, 1), (Color32{255, 0, 0, 128}));
        EXPECT_EQ(store.Find(id)->At(0, 0), (Color32{10, 20, 30, 255}));

        // Another size is refused and the old picture stays.
        EXPECT_FALSE(frame.Upload(PixelImage(8, 2, {1, 1, 1, 1})));
        EXPECT_EQ(store.Find(id)->At(0, 0), (Color32{10, 20, 30, 255}));
    }
    EXPECT_EQ(store.Count(), 0u);
    // The global pointer must not outlast the local store it points to.
    SetTextureStore(nullptr);
}

TEST(DynamicTexture, NoSizeNoTexture) {
    DynamicTexture empty(0, 16);
    EXPECT_FALSE(empty.valid());
    EXPECT_EQ(empty.sprite(), nullptr);
    EXPECT_FALSE(empty.Upload(PixelImage()));
}

}  // namespace
}  // namespace engine

// The window's texture store holds no CPU copy of a picture read from a file until a render
// target samples it, and then gives the file's own pixels; pictures made in code or updated
// keep their copy, since no file can make them again.
#include "engine/sdl/SdlTextureStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "tests/support/ProcessTempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 6, kH = 4;

// A picture whose every pixel differs, so a row read upside down shows.
PixelImage Stripes() {
    PixelImage image(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            image.Set(
                x, y,
                {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 120, 255});
    }
    return image;
}

void ExpectSame(const PixelImage& got, const PixelImage& want, const char* what) {
    ASSERT_EQ(got.Width(), want.Width()) << what;
    ASSERT_EQ(got.Height(), want.Height()) << what;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x)
            ASSERT_EQ(got.At(x, y), want.At(x, y)) << what << " at " << x << ", " << y;
    }
}

class SdlTextureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = kv_test::ProcessTempDir("kv-texture-store") /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(assets / "Icons");
        SdlImageFile::SavePng(Stripes(), (assets / "Icons" / "Stripes.png").string());
        Resources::SetRoot(assets);
    }
    void TearDown() override {
        ResourcePrefetch::Forget();
        Resources::ClearCache();
        Resources::ResetRoot();
    }

    SdlTextureStore& Store() { return dynamic_cast<SdlTextureStore&>(Textures()); }

    fs::path assets;
    SdlHeadlessBackend backend{64, 64};
};

TEST_F(SdlTextureStoreTest, APictureFromAFileIsCopiedOnlyWhenARenderTargetReadsIt) {
    const std::size_t before = Store().CopiedBytes();
    TexturePtr texture = Resources::Load<Texture>("Icons/Stripes");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Store().CopiedBytes(), before) << "uploaded without a copy";

    const PixelImage* image = nullptr;
    FilterMode filter{};
    ASSERT_TRUE(Store().Read(texture->Id(), image, filter));
    ExpectSame(*image, Stripes(), "read again from the file");
    EXPECT_EQ(Store().CopiedBytes(), before + kW * kH * sizeof(Color32));

    // Once new pixels are uploaded, they and not the file's are what a render target samples.
    PixelImage painted(kW, kH, {9, 8, 7, 255});
    texture->Update(painted.Data());
    ASSERT_TRUE(Store().Read(texture->Id(), image, filter));
    ExpectSame(*image, painted, "after an update");
}

TEST_F(SdlTextureStoreTest, APictureUpdatedBeforeAnyReadKeepsItsNewPixels) {
    TexturePtr texture = Resources::Load<Texture>("Icons/Stripes");
    ASSERT_NE(texture, nullptr);
    fs::remove(assets / "Icons" / "Stripes.png");  // no file could make these pixels again
    PixelImage painted(kW, kH, {1, 2, 3, 255});
    texture->Update(painted.Data());
    const PixelImage* image = nullptr;
    FilterMode filter{};
    ASSERT_TRUE(Store().Read(texture->Id(), image, filter));
    ExpectSame(*image, painted, "updated");
}

TEST_F(SdlTextureStoreTest, APictureMadeInCodeKeepsItsCopy) {
    const std::size_t before = Store().CopiedBytes();
    TexturePtr texture = CreateTexture({"made", kW, kH}, Stripes());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Store().CopiedBytes(), before + kW * kH * sizeof(Color32));
    const PixelImage* image = nullptr;
    FilterMode filter{};
    ASSERT_TRUE(Store().Read(texture->Id(), image, filter));
    ExpectSame(*image, Stripes(), "made in code");
}

TEST_F(SdlTextureStoreTest, AFileGoneBeforeTheReadIsToldAsNoPixels) {
    TexturePtr texture = Resources::Load<Texture>("Icons/Stripes");
    ASSERT_NE(texture, nullptr);
    fs::remove(assets / "Icons" / "Stripes.png");
    const PixelImage* image = nullptr;
    FilterMode filter{};
    EXPECT_FALSE(Store().Read(texture->Id(), image, filter));
}

// The texture as SDL holds it, read back through the memory screen: drawn unblended into the
// screen's corner, top row first. With `topLeft`, only the texture's own top-left kW x kH.
PixelImage Uploaded(SDL_Renderer* renderer, SDL_Texture* texture, bool topLeft = false) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect corner{0, 0, kW, kH};
    SDL_RenderCopy(renderer, texture, topLeft ? &corner : nullptr, &corner);
    std::vector<Color32> rows(static_cast<std::size_t>(kW * kH));
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, rows.data(), kW * 4);
    PixelImage image(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            image.Set(x, kH - 1 - y, rows[static_cast<std::size_t>(y * kW + x)]);
    }
    return image;
}

TEST_F(SdlTextureStoreTest, APictureSentInStripsIsThePictureSentWhole) {
    const PixelImage picture = Stripes();
    const std::size_t before = Store().CopiedBytes();
    // Strips of one row, of rows that do not divide the height, of the whole, and past it.
    for (const int strip : {1, 3, kH, 2 * kH}) {
        SCOPED_TRACE(strip);
        TextureDesc desc;
        desc.width = kW;
        desc.height = kH;
        const TextureId id =
            Store().CreateRereadable(desc, nullptr, [](PixelImage&) { return false; });
        for (int top = 0; top < kH; top += strip)
            Store().UploadRows(id, picture.Data(), top, strip);
        ExpectSame(Uploaded(backend.Renderer().Native(), Store().Find(id)), picture, "in strips");
        EXPECT_EQ(Store().CopiedBytes(), before) << "no copy kept";
        Store().Destroy(id);
    }
}

// The window uploads a picture decoded ahead a strip a frame; the load that comes in the middle
// sends the rest and keeps no pixels of it.
TEST_F(SdlTextureStoreTest, APictureHalfUploadedAheadIsWholeWhenLoaded) {
    const std::size_t before = Store().CopiedBytes();
    const std::size_t textures = Store().Count();
    ResourcePrefetch::Folders({"Icons"});
    // Until the decode is done and its texture made.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Store().Count() == textures && std::chrono::steady_clock::now() < giveUp)
        ResourcePrefetch::Finish(kW * sizeof(Color32));
    ResourcePrefetch::Finish(kW * sizeof(Color32));  // its first row
    ASSERT_FALSE(ResourcePrefetch::Idle()) << "rows left for the load";
    TexturePtr texture = Resources::Load<Texture>("Icons/Stripes");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Icons/Stripes");
    EXPECT_TRUE(ResourcePrefetch::Idle());
    ExpectSame(Uploaded(backend.Renderer().Native(), Store().Find(texture->Id())), Stripes(),
               "uploaded");
    EXPECT_EQ(Store().CopiedBytes(), before) << "no copy kept";
    const PixelImage* image = nullptr;
    FilterMode filter{};
    ASSERT_TRUE(Store().Read(texture->Id(), image, filter));
    ExpectSame(*image, Stripes(), "read again from the file");
}

// A picture big enough to be let go (256 KB), every pixel of its top-left corner its own.
PixelImage Big() {
    PixelImage image(256, 256, {10, 20, 30, 255});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 8; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(y), 0, 255});
    }
    return image;
}

PixelImage TopLeftOf(const PixelImage& picture) {
    PixelImage image(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            image.Set(x, y, picture.At(x, picture.Height() - kH + y));
    }
    return image;
}

// Frames until the picture draws again; the window's frames finish the prefetch's work a
// budget at a time (`framesFinish`), a scripted window run's do not.
bool DrawnWithin(SdlTextureStore& store, TextureId id, int frames, bool framesFinish) {
    for (int i = 0; i < frames; ++i) {
        SDL_Texture* texture = nullptr;
        if (store.ForDraw(id, texture))
            return texture != nullptr;
        store.NextFrame();
        if (framesFinish)
            ResourcePrefetch::Finish(ResourcePrefetch::FrameBudget);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A window's picture idle for a minute of frames lets its texture go; drawn again it is skipped
// until the decode workers bring the file's pixels back, and a picture born away is made the
// same way on its first draw, whether or not the frames finish the prefetch's work. One drawn
// every frame stays all along.
TEST_F(SdlTextureStoreTest, APictureLetGoComesBackWithItsOwnPixelsWhenDrawnAgain) {
    SdlTextureStore& store = Store();
    store.KeepDrawnOnly(true);
    const std::size_t copied = store.CopiedBytes();
    const PixelImage picture = Big();
    int rereads = 0;
    const SdlTextureStore::Reread reread = [&picture, &rereads](PixelImage& out) {
        ++rereads;
        out = picture;
        return true;
    };
    TextureDesc desc{"big", picture.Width(), picture.Height()};
    const TextureId idle = store.CreateRereadable(desc, picture.Data(), reread);
    const TextureId drawn = store.CreateRereadable(desc, picture.Data(), reread);
    const TextureId away = store.CreateAway(desc, reread);
    EXPECT_EQ(store.Find(away), nullptr) << "no texture before its first draw";

    SDL_Texture* texture = nullptr;
    for (std::uint64_t i = 0; i <= TextureResidency::kDefaultIdleFrames + 64; ++i) {
        store.NextFrame();
        ASSERT_TRUE(store.ForDraw(drawn, texture));
    }
    EXPECT_EQ(store.Find(idle), nullptr) << "let go";
    EXPECT_NE(store.Find(drawn), nullptr) << "drawn every frame";
    EXPECT_EQ(rereads, 0);

    for (const auto& [id, framesFinish] : {std::pair{idle, true}, std::pair{away, false}}) {
        EXPECT_FALSE(store.ForDraw(id, texture)) << "skipped while on its way";
        ASSERT_TRUE(DrawnWithin(store, id, 2000, framesFinish));
        ExpectSame(Uploaded(backend.Renderer().Native(), store.Find(id), true), TopLeftOf(picture),
                   "brought back");
    }
    EXPECT_EQ(rereads, 2) << "one decode for each";
    EXPECT_EQ(store.CopiedBytes(), copied) << "its pixels let go once up";
    store.KeepDrawnOnly(false);
}

// Headless frames draw every picture as it was made, however long it waited.
TEST_F(SdlTextureStoreTest, AStoreKeepingEveryPictureLetsNoneGo) {
    SdlTextureStore& store = Store();
    const PixelImage picture = Big();
    TextureDesc desc{"big", picture.Width(), picture.Height()};
    const TextureId id =
        store.CreateRereadable(desc, picture.Data(), [](PixelImage&) { return false; });
    for (std::uint64_t i = 0; i <= 2 * TextureResidency::kDefaultIdleFrames; ++i)
        store.NextFrame();
    SDL_Texture* texture = nullptr;
    EXPECT_TRUE(store.ForDraw(id, texture));
    EXPECT_NE(texture, nullptr);
}

}  // namespace
}  // namespace engine

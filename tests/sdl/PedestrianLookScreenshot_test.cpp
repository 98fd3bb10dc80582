// Street walkers in their 3D look, as the capture draws them for the street (a variant each,
// mid-stride), and the portrait the conversation panel shows. Written to the test's scratch
// folder and, with KV_SHOTS_DIR set, as docs/pedestrian-look.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/three/Model3D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/looks/PedestrianModelVisual.h"
#include "tests/support/ProcessTempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Stands in for the street's walker logic with fixed answers, crossing and walking, so the look
// has a steady state to draw. Only the sex differs between walkers.
class StrollingWalker : public PedestrianWalkerSource {
public:
    bool female = false;
    bool IsFemale() const override { return female; }
    bool IsCrossing() const override { return true; }
    State AnimatorState() const override { return State::Walk; }
};

// Draws `image` over a light street-sky backdrop at (x0, y0), scaled down by `step`.
void Paste(engine::PixelImage& sheet, const engine::PixelImage& image, int x0, int step) {
    // Takes one pixel from each step by step block without averaging and starts at the sheet's row
    // 0. With step 2, pixel (10, 6) lands at (x0 + 5, 3).
    for (int y = 0; y < image.Height(); y += step)
        for (int x = 0; x < image.Width(); x += step) {
            const engine::Color32 c = image.At(x, y);
            // Fully clear pixels are skipped, so the backdrop stays as it was around the figure.
            if (c.a == 0)
                continue;
            const float a = c.a / 255.0f;
            const engine::Color32 b = sheet.At(x0 + x / step, y / step);
            auto mix = [a](std::uint8_t top, std::uint8_t bottom) {
                // Ordinary alpha blending, with 0.5 added so the cast rounds instead of cutting
                // off. Alpha 128 with 200 over 100 gives 150, and 255 over 255 stays 255 without
                // wrapping.
                return static_cast<std::uint8_t>(top * a + bottom * (1 - a) + 0.5f);
            };
            sheet.Set(x0 + x / step, y / step, {mix(c.r, b.r), mix(c.g, b.g), mix(c.b, b.b), 255});
        }
}

TEST(PedestrianLookShots, VariantsMidStrideAndAPortrait) {
    engine::MemoryTextureStore textures;
    // The engine lives in the inner block so that it and its objects are gone before the store is
    // taken away again.
    engine::SetTextureStore(&textures);
    {
        engine::Engine engine;
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<engine::WorldCamera>();
        camera.orthographicSize = 4.5f;
        const char* names[] = {"Pedestrian_Male_B", "Pedestrian_Female_A", "Pedestrian_Female_B",
                               "Pedestrian_Male_C"};
        // Sized once and never grown: Configure is given pointers to these elements, and a
        // reallocation would leave them dangling.
        std::vector<StrollingWalker> walkers(4);
        std::vector<PedestrianModelVisual*> looks;
        for (int i = 0; i < 4; ++i) {
            const auto model = CharacterModels::Load(names[i]);
            ASSERT_TRUE(model) << names[i];
            walkers[static_cast<std::size_t>(i)].female =
                std::string(names[i]).find("Female") != std::string::npos;
            engine::GameObject& go = engine::GameObject::Create(names[i]);
            go.transform().SetPosition({-1.5f + i, -3, 0});
            // A sprite without a texture, there for its measure alone: 100 by 180 pixels at 100
            // per unit, so 1 by 1.8 units with the pivot at the feet.
            go.AddComponent<engine::SpriteRenderer>().SetSprite(
                engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f));
            auto& look = go.AddComponent<PedestrianModelVisual>();
            // Each look gets a list holding just its own model, so SelectModel has no other to
            // pick and the cells match the names.
            look.Configure(&walkers[static_cast<std::size_t>(i)], {model},
                           PedestrianMotionClips::From(*model), &camera, i, 1.0f, {});
            look.SelectModel();
            // Strides of 0.35, 0.70, 1.05 and 1.40 catch the four walkers at different points of
            // the step.
            look.AdvanceStride(0.35f * static_cast<float>(i + 1), false);
            looks.push_back(&look);
        }
        // One frame runs after all four are set up and before their targets are read below.
        engine.Step(1.0 / 60);

        // Five cells of 256 pixels: the walkers start at x 0, 256, 512 and 768, the portrait at
        // 1024.
        engine::PixelImage sheet(256 * 5, 256, {214, 226, 234, 255});
        for (int i = 0; i < 4; ++i) {
            const engine::PixelImage& cell = looks[static_cast<std::size_t>(i)]->Target().Image();
            int covered = 0;
            for (std::size_t p = 0; p < cell.PixelCount(); ++p)
                covered += cell.Data()[p].a > 0;
            // Counts pixels with any alpha at all; 1500 is a little over 2 percent of a 256 by 256
            // cell. It asks for a real figure, not a few stray pixels, and says nothing about the
            // pose.
            EXPECT_GT(covered, 1500) << names[i] << " is drawn";
            Paste(sheet, cell, 256 * i, 1);
        }
        PixelRect rect;
        const engine::TexturePtr portrait = looks[2]->CapturePortrait(rect);
        ASSERT_NE(portrait, nullptr);
        const engine::PixelImage* image = nullptr;
        engine::FilterMode filter{};
        // The portrait comes back as a texture, so its pixels are fetched from the memory store by
        // id. The image pointer is used while that store is still in place.
        ASSERT_TRUE(textures.Read(portrait->Id(), image, filter));
        // Halved, so a portrait of up to 512 pixels a side fits the last cell.
        Paste(sheet, *image, 256 * 4, 2);

        const fs::path dir = kv_test::ProcessTempDir("kv-pedestrian-look");
        fs::create_directories(dir);
        engine::SdlImageFile::SavePng(sheet, (dir / "pedestrian-look.png").string());
        if (const char* shots = std::getenv("KV_SHOTS_DIR"))
            engine::SdlImageFile::SavePng(sheet,
                                          (fs::path(shots) / "pedestrian-look.png").string());
    }
    // The store is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    engine::SetTextureStore(nullptr);
}

}  // namespace
}  // namespace kv

// A steady frame of the demo street (sprites, a line rewritten every frame, a mesh whose
// colours change, a picture drawn on the CPU and uploaded into a dynamic texture, culling and
// sorting through the camera, the UI pass after it) must not touch the heap.

#include <gtest/gtest.h>

#include <vector>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/DynamicTexture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldRenderPass.h"
#include "tests/support/WorldDemo.h"

using namespace engine;

namespace {

TEST(NoAllocationTest, SteadyWorldDemoFrameDoesNotAllocate) {
    Screen::SetSize(800, 450);
    // No picture decoder in this binary: the sheet's picture is a plain texture of its size,
    // the rects come from the real side file.
    std::vector<Color32> pixels(640 * 256, Color32{200, 100, 50, 255});
    Resources::Provide<Texture>(kv_test::kWorldDemoSheet,
                                CreateTexture({"sheet", 640, 256}, pixels.data()));
    Engine engine;
    UiSystem ui(engine);
    kv_test::WorldDemo demo;
    engine.scenes().RegisterScene("World Demo", [&demo](Scene&) {
        demo = kv_test::BuildWorldDemo(SpriteSheet::Load(kv_test::kWorldDemoSheet));
    });
    ASSERT_TRUE(engine.scenes().LoadScene("World Demo"));
    ASSERT_NE(demo.walker, nullptr);
    // A character picture that another renderer draws each frame, shown on a quad.
    DynamicTexture character(64, 64, FilterMode::Point, "Character");
    PixelImage picture(64, 64, Color32{0, 0, 0, 0});
    GameObject& quad = GameObject::Create("Character Quad");
    quad.AddComponent<SpriteRenderer>().SetSprite(character.sprite());
    auto frame = [&](int i) {
        picture.Set(i % 64, (i / 64) % 64, Color32{255, 255, 255, 255});
        character.Upload(picture);
        engine.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 30; ++i)
        frame(i);
    const std::size_t drawn = WorldRenderPass::Main().drawnLastFrame();

    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        for (int i = 0; i < 200; ++i)
            frame(i);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(drawn, 15u) << "the street must really be drawn in the measured frames";
    EXPECT_GT(ui.drawList().Vertices().size(), 100u);
    Resources::ClearProvided();
    Resources::ClearCache();
    Screen::SetSize(1600, 900);
}

}  // namespace

/*
 * Checks how the world pass fits into a frame: its place below the UI in the shared draw list,
 * drawing again without a step, and what is left out. Tests with a UiSystem read the combined list
 * from it, while the others draw the pass into a list of their own. Most turn the background clear
 * off so that vertex counts cover sprites alone, at four vertices each.
 */
#include "engine/world/WorldRenderPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WorldTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiBox.h"

namespace engine {
namespace {

using worldtest::WorldScene;

TEST(WorldRenderPass, TheWorldLiesUnderTheUiInTheFramesList) {
    WorldScene w;
    UiSystem ui(w.eng());
    w.camera->backgroundColor = {0, 0, 1, 1};
    w.MakeSprite("Walker", WorldScene::Square(), {}, {0, 1, 0, 1});
    GameObject& canvas = GameObject::Create("HUD");
    RectTransform::Of(canvas);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    kv_test::Box("Panel", canvas, 0, 0, 100, 100).gameObject().AddComponent<Image>().color = {1, 0,
                                                                                              0, 1};

    w.eng().Step(1.0 / 60.0);
    const DrawList& list = ui.drawList();
    std::vector<Color32> firsts;
    for (const DrawCommand& c : list.Commands()) {
        // A quad takes six indices, so this step visits the first vertex of each one, even where
        // several quads share a command.
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6)
            firsts.push_back(list.Vertices()[list.Indices()[i]].color);
    }
    EXPECT_EQ(firsts, (std::vector<Color32>{{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}}));
    // The world's scissor ends with the camera: the UI is not clipped by it.
    EXPECT_EQ(list.ClipOf(list.Commands().back()), nullptr);
}

TEST(WorldRenderPass, ScreenshotsBetweenFramesDrawTheWorldAsItStands) {
    WorldScene w;
    UiSystem ui(w.eng());
    w.camera->clearFlags = CameraClear::Nothing;
    SpriteRenderer& s = w.MakeSprite("Walker", WorldScene::Square(), {});
    w.eng().Step(1.0 / 60.0);
    s.transform().SetPosition({2, 0, 0});
    // Rendering without a step must use the moved position: the left edge is at 2 - 0.5 = 1.5
    // units, pixel 575. Four vertices, not eight, show that the list was rebuilt rather than added
    // to.
    ui.Render();
    ASSERT_EQ(ui.drawList().Vertices().size(), 4u);
    EXPECT_FLOAT_EQ(ui.drawList().Vertices()[0].position.x, 500 + 1.5f * 50);
}

TEST(WorldRenderPass, NoCameraNoWorld) {
    WorldScene w;
    w.MakeSprite("Walker", WorldScene::Square(), {});
    w.camera->SetEnabled(false);
    DrawList list;
    WorldRenderPass::Main().Draw(list);
    EXPECT_EQ(list.Vertices().size(), 0u);
    EXPECT_EQ(WorldRenderPass::Main().drawnLastFrame(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WorldRenderPass, ARendererAtANonFinitePositionIsLeftOut) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    for (int i = 0; i < 40; ++i)
        w.MakeSprite("s", WorldScene::Square(), {static_cast<float>(i % 7) - 3, 0, 0})
            .SetSortingOrder(i % 3);
    // NaN compares false with everything, so as a sort key it would break the strict ordering a
    // sort relies on. The 40 sprites with many equal sorting orders give the sort real work, and
    // all of them must survive it.
    w.MakeSprite("lost", WorldScene::Square(), {std::nanf(""), 0, 0});
    w.MakeSprite("gone", WorldScene::Square(), {0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(w.Draw().Vertices().size(), 40u * 4u);
}

}  // namespace
}  // namespace engine

#include "engine/headless/EngineScriptWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/InputFrameHooks.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Counts what Update sees of the E key.
class KeyWatcher : public Component {
public:
    explicit KeyWatcher(Input& input) : input_(input) {}
    void Update() override {
        ++updates;
        if (input_.GetKeyDown(Key::E)) ++pressed;
        if (input_.GetKey(Key::Right)) ++heldFrames;
    }
    int updates = 0;
    int pressed = 0;
    int heldFrames = 0;

private:
    Input& input_;
};

class EngineScriptWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            GameObject& panel = canvas.CreateChild("Panel");
            panel.CreateChild("Deep Child");
            panel.SetActive(false);
            canvas.CreateChild("Off").SetActive(false);
            GameObject& hud = scene.CreateObject("HUD");
            watcher = &hud.AddComponent<KeyWatcher>(input);
        });
        engine.scenes().RegisterScene("Other", [](Scene& scene) { scene.CreateObject("Root"); });
        ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
        GameObject& keeper = GameObject::Create("Keeper");
        DontDestroyOnLoad(keeper);
    }

    Engine engine;
    Input input;
    InputFrameHooks hooks{engine, input};
    EngineScriptWorld world{engine, input, nullptr};
    KeyWatcher* watcher = nullptr;
};

TEST_F(EngineScriptWorldTest, FindsObjectsByPathIncludingInactiveAndPersistentOnes) {
    const auto deep = world.Inspect("Canvas/Panel/Deep Child");
    ASSERT_TRUE(deep.has_value());
    EXPECT_FALSE(deep->activeInHierarchy);
    const auto hud = world.Inspect("HUD");
    ASSERT_TRUE(hud.has_value());
    EXPECT_TRUE(hud->activeInHierarchy);
    EXPECT_TRUE(world.Inspect("Keeper").has_value());
    EXPECT_FALSE(world.Inspect("Canvas/Nope").has_value());
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
}

TEST_F(EngineScriptWorldTest, TreeListsEveryLoadedSceneWithActiveFlags) {
    ASSERT_TRUE(engine.scenes().LoadScene("Other", LoadSceneMode::Additive));
    EXPECT_EQ(world.DescribeTree(),
              "# + active, - inactive, ~ active itself but under an inactive parent\n"
              "scene \"Menu\" (active)\n"
              "  + Canvas\n"
              "    - Panel\n"
              "      ~ Deep Child\n"
              "    - Off\n"
              "  + HUD\n"
              "scene \"Other\"\n"
              "  + Root\n"
              "scene \"DontDestroyOnLoad\"\n"
              "  + Keeper\n");
}

TEST_F(EngineScriptWorldTest, ScriptKeysReachComponentUpdates) {
    ScriptRunner runner(world);
    const auto error = runner.Run(ScriptParser::Parse("frames 2\nkey E\nhold Right 0.05\n"));
    ASSERT_FALSE(error.has_value()) << error->reason;
    EXPECT_EQ(watcher->pressed, 1);
    EXPECT_EQ(watcher->heldFrames, 3);
    EXPECT_EQ(watcher->updates, 2 + 1 + 3 + 1);
}

TEST_F(EngineScriptWorldTest, ScreenshotWithoutAScreenFails) {
    std::string error;
    EXPECT_FALSE(world.Screenshot("x.png", error));
    EXPECT_NE(error.find("no screen"), std::string::npos);
}

}  // namespace
}  // namespace engine

/*
 * Tests the link between text scripts and a running engine: finding objects by path, listing the
 * scene tree, sending keys and taps, and checking where panels lie. The first fixture builds plain
 * objects and counts what a component sees of the keys; the second lays out overlapping images on
 * a canvas. Where a script is involved, ScriptParser turns the text into steps and ScriptRunner
 * plays them on the world, returning an error when a step fails. Both fixtures load their scene in
 * SetUp, before any test queries it.
 */
#include "engine/headless/EngineScriptWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiBox.h"

namespace engine {
namespace {

// Counts what Update sees of the E key.
class KeyWatcher : public Component {
public:
    explicit KeyWatcher(Input& input) : input_(input) {}
    void Update() override {
        ++updates;
        // GetKeyDown is true only in the frame where the key goes down, so this counts presses,
        // while the GetKey check below counts every frame the key is held.
        if (input_.GetKeyDown(Key::E))
            ++pressed;
        if (input_.GetKey(Key::Right))
            ++heldFrames;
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
        // The builder captures this because it fills in watcher, which stays null until LoadScene
        // below has run it.
        engine.scenes().RegisterScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            GameObject& panel = canvas.CreateChild("Panel");
            panel.CreateChild("Deep Child");
            // Only the panel is switched off. Its child stays active itself but not in the
            // hierarchy, the case that the tree marks with "~".
            panel.SetActive(false);
            canvas.CreateChild("Off").SetActive(false);
            GameObject& hud = scene.CreateObject("HUD");
            watcher = &hud.AddComponent<KeyWatcher>(input);
        });
        engine.scenes().RegisterScene("Other", [](Scene& scene) { scene.CreateObject("Root"); });
        ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
        GameObject& keeper = GameObject::Create("Keeper");
        // Moves the object out of "Menu"; the tree lists it under a scene of its own.
        DontDestroyOnLoad(keeper);
    }

    // The engine and input come first because the members below are built from them and must be
    // destroyed before them.
    Engine engine;
    Input input;
    UiSystem ui{engine, input};
    // With nullptr as the third argument, Screenshot fails with "no screen".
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
    // Additive loading keeps "Menu" loaded and active, so the list has two ordinary scenes before
    // the persistent one.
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
    // Two frames of waiting, one for the key, three for the hold (0.05 s at 60 frames per second)
    // and one further frame that raises neither of the other counts.
    EXPECT_EQ(watcher->updates, 2 + 1 + 3 + 1);
}

TEST_F(EngineScriptWorldTest, ScreenshotWithoutAScreenFails) {
    std::string error;
    EXPECT_FALSE(world.Screenshot("x.png", error));
    EXPECT_NE(error.find("no screen"), std::string::npos);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two overlapping images on a canvas: taps land where a player's press would.
class EngineScriptWorldUiTest : public ::testing::Test {
protected:
    // Static, so the scene builder below can call it without capturing the fixture.
    static RectTransform& Box(const std::string& name, GameObject& parent, float x, float y,
                              float w, float h) {
        return kv_test::Box(name, parent, x, y, w, h);
    }

    void SetUp() override {
        // Set before the scene is built. The size is shared by the whole process, which is why
        // TearDown puts 1600 x 900 back.
        Screen::SetSize(800, 450);
        engine.scenes().RegisterScene("UI", [](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            RectTransform::Of(canvas);
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            canvas.AddComponent<GraphicRaycaster>();
            GameObject& button = Box("Button", canvas, 100, 100, 200, 100).gameObject();
            button.AddComponent<Image>();
            Text& label = Box("Label", button, 0, 0, 200, 100).gameObject().AddComponent<Text>();
            label.text = "Mulai";
            // Lets presses pass through to the button behind. A tap on the button therefore works
            // although the text lies over it, while a tap on the label itself is refused.
            label.raycastTarget = false;
            // Half over the second button.
            Box("Under", canvas, 400, 100, 200, 100).gameObject().AddComponent<Image>();
            // Created after "Under", so it is drawn above it. It spans x 450 to 750 and y 50 to
            // 250, which takes in the centre of "Under" at (500, 150), the point where a tap would
            // land.
            Box("Cover", canvas, 450, 50, 300, 200).gameObject().AddComponent<Image>();
            // Has no graphic, so there is nothing here to receive a press.
            Box("Bare", canvas, 0, 600, 50, 50);
        });
        ASSERT_TRUE(engine.scenes().LoadScene("UI"));
        engine.Step(1.0 / 60);
    }
    void TearDown() override { Screen::SetSize(1600, 900); }

    Engine engine;
    Input input;
    EngineScriptWorld world{engine, input, nullptr};
};

TEST_F(EngineScriptWorldUiTest, ObjectsReportTheirScreenCentreAndText) {
    const auto label = world.Inspect("Canvas/Button/Label");
    ASSERT_TRUE(label.has_value());
    ASSERT_TRUE(label->screenCentre.has_value());
    // Canvas units are half pixels here; y from the bottom of a 450-pixel screen.
    EXPECT_FLOAT_EQ(label->screenCentre->x, 100);
    // The label spans 100 to 200 units from the top; its centre at 150 units is 75 pixels down.
    EXPECT_FLOAT_EQ(label->screenCentre->y, 450 - 75);
    EXPECT_EQ(label->text, "Mulai");
    // The button has no text of its own, so it comes from the child. An object without any text
    // reports no value, not an empty string.
    EXPECT_EQ(world.Inspect("Canvas/Button")->text, "Mulai") << "a button shows its label";
    EXPECT_FALSE(world.Inspect("Canvas/Under")->text.has_value());
}

TEST_F(EngineScriptWorldUiTest, TapsMustLandOnTheObjectOrInsideIt) {
    // Shared by all cases, so a failed tap must not spoil the ones after it.
    ScriptRunner runner(world);
    struct Case {
        const char* step;
        const char* reasonPart;  // nullptr: the tap goes through
    };
    const Case cases[] = {
        {"tap Canvas/Button", nullptr},
        {"tap Canvas/Button/Label", "\"Canvas/Button\" is on top"},
        {"tap Canvas/Under", "\"Canvas/Cover\" is on top"},
        {"tap Canvas/Cover", nullptr},
        {"tap Canvas/Bare", "nothing takes the press"},
    };
    for (const Case& c : cases) {
        const auto error = runner.Run(ScriptParser::Parse(c.step));
        if (c.reasonPart == nullptr) {
            EXPECT_FALSE(error.has_value()) << c.step << ": " << error->reason;
        } else {
            ASSERT_TRUE(error.has_value()) << c.step;
            EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
        }
    }
}

// CheckPanels returns an empty string when all is well and a description otherwise. Only the
// panels asked for are compared: "Cover" hides part of "Under", yet the first call passes because
// "Cover" isn't in its list.
TEST_F(EngineScriptWorldUiTest, PanelsMustLieInsideTheScreenAndApart) {
    // Apart: the button (its label paints nothing) and the lower of the two covering images.
    EXPECT_EQ(world.CheckPanels({"Canvas/Button", "Canvas/Under"}), "");
    // Everything on the canvas: the cover lies half over "Under".
    const std::string overlap = world.CheckPanels({"Canvas"});
    EXPECT_NE(overlap.find("\"Canvas/Under\" overlaps \"Canvas/Cover\""), std::string::npos)
        << overlap;
    // A panel pushed past the right edge.
    GameObject* canvas = engine.scenes().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Reaches from 1450 to 1750 units, or 725 to 875 pixels, past the 800-pixel edge.
    Box("Wide", *canvas, 1450, 700, 300, 100).gameObject().AddComponent<Image>();
    const std::string out = world.CheckPanels({"Canvas/Wide"});
    EXPECT_NE(out.find("sticks out of the 800 x 450 screen"), std::string::npos) << out;
    // A path that finds nothing is reported too, so a misspelt name can't pass as a panel that
    // fits.
    EXPECT_NE(world.CheckPanels({"Canvas/Missing"}), "");
}

}  // namespace
}  // namespace engine

// The test screen with every control, drawn headless: the tints a player sees on a button in
// its states and the ink of its label, read back from the PNG file.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/headless/EngineScriptWorld.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "scenes/ControlsScene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// `top` drawn with straight alpha over an opaque `below`.
Rgb Over(Color top, Color below) {
    const float a = top.a;
    return {Byte(top.r * a + below.r * (1 - a)), Byte(top.g * a + below.g * (1 - a)),
            Byte(top.b * a + below.b * (1 - a))};
}

class ControlsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene(testscenes::kControlsScene, testscenes::BuildControlsScene);
        ASSERT_TRUE(engine.scenes().LoadScene(testscenes::kControlsScene));
        engine.Step(ScriptRunner::kFrame);
        backend.SetFrameSource([this]() -> const DrawList& {
            ui.Render();
            return ui.drawList();
        });
    }

    RgbaImage Shot(const std::string& name) {
        // Each test runs in a process of its own, side by side: one folder a process.
        const fs::path dir =
            fs::path(testing::TempDir()) / ("kv-controls-" + std::to_string(::getpid()));
        const std::string file = (dir / name).string();
        std::string error;
        EXPECT_TRUE(backend.Screenshot(file, error)) << error;
        RgbaImage png;
        EXPECT_TRUE(SdlImageFile::Load(file, png, error)) << error;
        return png;
    }
    static Rgb At(const RgbaImage& png, int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * png.width + x) * 4;
        return {png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]};
    }
    static void ExpectColour(Rgb got, Rgb want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    }
    // Dark label pixels inside a box given from the picture's top-left corner.
    static int InkIn(const RgbaImage& png, int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb p = At(png, x, y);
                if (p.r < 60 && p.g < 60 && p.b < 60)
                    ++ink;
            }
        }
        return ink;
    }

    SdlHeadlessBackend backend{1600, 900};
    Engine engine;
    Input input;
    UiSystem ui{engine, input};
};

// The Tambah button covers x 250..550, y 150..230 of the picture; the locked one y 250..330.
TEST_F(ControlsScreenshotTest, ButtonsShowTheirStateTintsAndTheirLabels) {
    const ColorBlock tints;
    const RgbaImage idle = Shot("idle.png");
    ASSERT_EQ(idle.width, 1600);
    ExpectColour(At(idle, 120, 120), Over(testscenes::kPanelColor, Color::Black()), "panel");
    ExpectColour(At(idle, 258, 158), Over(testscenes::kButtonColor, Color::Black()), "idle button");
    ExpectColour(At(idle, 258, 258),
                 Over(testscenes::kButtonColor * tints.disabledColor, testscenes::kPanelColor),
                 "locked button");
    EXPECT_GT(InkIn(idle, 250, 150, 550, 230), 400) << "the label \"Tambah\"";
    EXPECT_EQ(InkIn(idle, 250, 150, 300, 230), 0) << "the centred label keeps off the edge";

    // Held down past the tint's fade: the pressed tint.
    const Vec2 centre{400, 900 - 190};
    input.InjectPointer(PointerAction::Down, 0, centre);
    for (int i = 0; i < 12; ++i)
        engine.Step(ScriptRunner::kFrame);
    const RgbaImage pressed = Shot("pressed.png");
    ExpectColour(At(pressed, 258, 158),
                 Over(testscenes::kButtonColor * tints.pressedColor, Color::Black()),
                 "pressed button");
    EXPECT_GT(InkIn(pressed, 250, 150, 550, 230), 400) << "the label stays while pressed";
    input.InjectPointer(PointerAction::Up, 0, centre);
    engine.Step(ScriptRunner::kFrame);
}

TEST_F(ControlsScreenshotTest, ScriptTapsChangeWhatIsDrawn) {
    EngineScriptWorld world(engine, input, nullptr);
    ScriptRunner runner(world);
    const RgbaImage before = Shot("before.png");
    // The counter label sits right of the button: x 600..1000, y 150..230, white on the panel.
    auto whiteInk = [](const RgbaImage& png) {
        int ink = 0;
        for (int y = 150; y < 230; ++y) {
            for (int x = 600; x < 1000; ++x) {
                const Rgb p = At(png, x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200)
                    ++ink;
            }
        }
        return ink;
    };
    const auto error =
        runner.Run(ScriptParser::Parse("tap Canvas/Panel/Tambah\n"
                                       "tap Canvas/Panel/Tambah\n"
                                       "expect Canvas/Panel/Counter \"Hitungan: 2\"\n"));
    ASSERT_FALSE(error.has_value()) << error->reason;
    const RgbaImage after = Shot("after.png");
    EXPECT_GT(whiteInk(before), 200);
    EXPECT_GT(whiteInk(after), 200);
    int changed = 0;
    for (int y = 150; y < 230; ++y) {
        for (int x = 600; x < 1000; ++x) {
            const Rgb a = At(before, x, y);
            const Rgb b = At(after, x, y);
            if (std::abs(a.r - b.r) > 100)
                ++changed;
        }
    }
    EXPECT_GT(changed, 20) << "the digit changed from 0 to 2";
}

}  // namespace
}  // namespace engine

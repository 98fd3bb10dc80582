// The bag's own overlays drawn headless as a player sees them at the 1600 x 900 canvas: the
// charm's reward card (the street's duel brings it up; here the test does) with its picture and
// with its help text. With KV_SHOTS_DIR set the pictures are written there.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/bag/InventoryUI.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Runs the bag UI inside a real engine and judges it by counting pixels in boxes of the picture.
// SetUp stores a life that owns the charm, loads a scene that creates the session and the bag, and
// then gives the backend a callback that renders the UI into a draw list. A test changes the bag,
// steps some frames and only then calls Shot, because Shot itself never advances the engine.
class BagScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetPersistentDataPath(dir.path());
        engine::Screen::SetSize(1600, 900);
        engine::EventSystem::Current().Reset();
        engine::Resources::SetRoot(fs::path(engine::build::SourceDir()) / "assets");
        RentalGameState life;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the body can use bag
        // without a null check.
        ASSERT_TRUE(life.inventory.Add(RentalGameState::CharmItemId, "BATU BACAN", "Barang", 1,
                                       std::string_view("Batu dari pocong.")));
        LifeSaveStore::Default().Save(life);
        // The builder runs when the scene loads, not here; until then bag stays null.
        engine.scenes().RegisterScene("GamePlay", [this](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            bag = &InventoryUI::Install();
        });
        ASSERT_TRUE(engine.scenes().LoadScene("GamePlay"));
        Frames(2);
        backend.SetFrameSource([this]() -> const engine::DrawList& {
            ui.Render();
            return ui.drawList();
        });
    }
    void TearDown() override {
        // The resource cache, its root and the data path are process-wide, so they are put back
        // for whichever test runs next.
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
        engine::SetPersistentDataPath("");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0 / 60.0);
    }
    // The picture goes through the PNG file and back, so the counts cover encoding too. The
    // process id in the fallback folder keeps parallel runs apart. EXPECT stands here because
    // ASSERT cannot leave a function that returns a value.
    engine::RgbaImage Shot(const std::string& name) {
        const char* dirEnv = std::getenv("KV_SHOTS_DIR");
        const fs::path dirPath =
            dirEnv ? fs::path(dirEnv)
                   : fs::path(testing::TempDir()) / ("kv-bag-" + std::to_string(::getpid()));
        fs::create_directories(dirPath);
        const std::string file = (dirPath / name).string();
        std::string error;
        EXPECT_TRUE(backend.Screenshot(file, error)) << error;
        engine::RgbaImage png;
        EXPECT_TRUE(engine::SdlImageFile::Load(file, png, error)) << error;
        return png;
    }
    // Pixels of the box in the picture's own green, the charm's stone.
    static int Green(const engine::RgbaImage& png, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 4;
                const int r = png.pixels[i], g = png.pixels[i + 1], b = png.pixels[i + 2];
                // Green has to lead both other channels: (60, 120, 80) counts, while a grey such
                // as (200, 200, 200) does not.
                if (g > r + 40 && g > b + 20)
                    ++count;
            }
        }
        return count;
    }
    // Pixels that differ clearly from their right-hand neighbour: edges of text and shapes.
    static int Edges(const engine::RgbaImage& png, int x0, int y0, int x1, int y1) {
        int edges = 0;
        for (int y = y0; y < y1; ++y) {
            // Stops one column early so that the neighbour at i + 4 stays inside the box. Only red
            // is compared: 230 beside 150 counts, 200 beside 150 does not.
            for (int x = x0; x < x1 - 1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 4;
                if (std::abs(png.pixels[i] - png.pixels[i + 4]) > 60)
                    ++edges;
            }
        }
        return edges;
    }

    kv_test::ScratchDir dir;
    engine::SdlHeadlessBackend backend{1600, 900};
    engine::Engine engine;
    engine::Input input;
    // Built from engine and input, so it must stay declared after both.
    engine::UiSystem ui{engine, input};
    InventoryUI* bag = nullptr;
};

TEST_F(BagScreenshotTest, CharmRewardCardWithItsPictureAndItsHelp) {
    bag->ShowBatuBacanReward();
    Frames(10);
    const engine::RgbaImage card = Shot("batu-bacan-reward.png");
    // The card's middle: the charm's green stone under the title.
    EXPECT_GT(Green(card, 700, 330, 900, 530), 2000);
    EXPECT_GT(Edges(card, 520, 260, 1080, 360), 300) << "the title";
    bag->ToggleRewardDetails();
    Frames(2);
    const engine::RgbaImage help = Shot("batu-bacan-help.png");
    // The same 200 by 200 box as in the first shot, 40000 pixels: the stone had to fill over 5
    // percent of it, and now less than a quarter of one percent may be green.
    EXPECT_LT(Green(help, 700, 330, 900, 530), 100) << "the picture makes room for the text";
    EXPECT_GT(Edges(help, 540, 330, 1060, 560), 1500) << "the help text";
}

}  // namespace
}  // namespace kv

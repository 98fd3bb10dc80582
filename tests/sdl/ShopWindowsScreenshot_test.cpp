// The shop windows drawn headless on a life, as a player sees them at the 1600 x 900 canvas:
// each picture must show its panel with text on it. With KV_SHOTS_DIR set the pictures are
// written there (the pictures in docs/ come from the shop scenarios, over the street).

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
#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/showroom/ShowroomShopUI.h"
#include "game/shops/warteg/WartegUI.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Builds a fresh engine, scene and saved life for each test, with the three shop windows ready but
// closed. A test opens one window, steps frames so that it settles, then takes a picture with Shot
// and measures it with Edges.
class ShopWindowsScreenshotTest : public ::testing::Test {
protected:
    // The order matters: the data path and asset root are set before anything saves or loads, and
    // the life is saved before the scene creates its session, so the session can start from it.
    void SetUp() override {
        engine::SetPersistentDataPath(dir.path());
        engine::Screen::SetSize(1600, 900);
        engine::EventSystem::Current().Reset();
        engine::Resources::SetRoot(fs::path(engine::build::SourceDir()) / "assets");
        RentalGameState life;
        life.money = 48500;
        life.warteg.debt = 7000;
        life.kelontong.debt = 12000;
        life.vitals.hunger = 46;
        life.vitals.energy = 58;
        life.vitals.hydration = 52;
        life.cigarettes.sticks[1] = 9;
        life.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan", 3, "");
        LifeSaveStore::Default().Save(life);
        // The builder fills the fixture's raw pointers, so they stay null until the scene has been
        // built. Nothing may use them before LoadScene and the two frames after it.
        engine.scenes().RegisterScene("GamePlay", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Life Session");
            session = &root.AddComponent<LifeGameSession>();
            warteg = &WartegUI::Install("Warteg");
            warteg->BindDiningPlace({"Warteg", "Warteg Bu Sri", "Bu Sri", false, true});
            kelontong = &KelontongUI::Install();
            icons = &root.AddComponent<ShowroomMotorIcons>();
            icons->ConfigureDefault();
        });
        ASSERT_TRUE(engine.scenes().LoadScene("GamePlay"));
        Frames(2);
        showroom = std::make_unique<ShowroomShopUI>(session);
        // The backend asks for a frame when it needs one, and the UI is rendered at that moment. A
        // picture therefore shows the state left by the last Frames call or press.
        backend.SetFrameSource([this]() -> const engine::DrawList& {
            ui.Render();
            return ui.drawList();
        });
    }
    void TearDown() override {
        // The showroom window was given the session pointer, so it goes first, while the engine
        // and its scene still exist. If LoadScene failed in SetUp it is still null and reset does
        // nothing. The remaining lines undo process-wide settings that would leak into the next
        // test.
        showroom.reset();
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
        engine::SetPersistentDataPath("");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0 / 60.0);
    }
    // Writes the picture and counts the light text pixels and the dark ones inside the box.
    engine::RgbaImage Shot(const std::string& name) {
        const char* dirEnv = std::getenv("KV_SHOTS_DIR");
        // The process id in the fallback folder keeps test processes running side by side from
        // overwriting each other's pictures.
        const fs::path dirPath =
            dirEnv ? fs::path(dirEnv)
                   : fs::path(testing::TempDir()) / ("kv-shops-" + std::to_string(::getpid()));
        const std::string file = (dirPath / name).string();
        std::string error;
        // Shot returns a value, and a fatal ASSERT compiles only in a function returning void, so
        // failures here are recorded with EXPECT.
        EXPECT_TRUE(backend.Screenshot(file, error)) << error;
        engine::RgbaImage png;
        EXPECT_TRUE(engine::SdlImageFile::Load(file, png, error)) << error;
        return png;
    }
    // Pixels that differ clearly from their right-hand neighbour: edges of text and shapes.
    static int Edges(const engine::RgbaImage& png, int x0, int y0, int x1, int y1) {
        int edges = 0;
        for (int y = y0; y < y1; ++y) {
            // Stops one column early because each step also reads the pixel to its right. The box
            // must lie inside the picture, as no bounds are checked.
            for (int x = x0; x < x1 - 1; ++x) {
                // Four bytes a pixel, row after row from the top: at width 1600 the point 80, 80
                // starts at byte (80 * 1600 + 80) * 4 = 512320. Only red is compared, with i + 4
                // being the neighbour's red.
                const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 4;
                if (std::abs(png.pixels[i] - png.pixels[i + 4]) > 60)
                    ++edges;
            }
        }
        return edges;
    }

    // Members are destroyed in reverse order, so the scratch folder outlives the engine, and the
    // UI goes before the engine and input it refers to.
    kv_test::ScratchDir dir;
    engine::SdlHeadlessBackend backend{1600, 900};
    engine::Engine engine;
    engine::Input input;
    engine::UiSystem ui{engine, input};
    // Borrowed pointers to components that belong to the scene; the fixture never deletes them.
    LifeGameSession* session = nullptr;
    WartegUI* warteg = nullptr;
    KelontongUI* kelontong = nullptr;
    ShowroomMotorIcons* icons = nullptr;
    std::unique_ptr<ShowroomShopUI> showroom;
};

TEST_F(ShopWindowsScreenshotTest, EateryMenuAndBill) {
    warteg->Open();
    warteg->AddPortion(0);
    warteg->AddPortion(3);
    warteg->AddPortion(8);
    Frames(30);
    const engine::RgbaImage menu = Shot("warteg-menu.png");
    EXPECT_GT(Edges(menu, 80, 80, 1520, 820), 4000) << "rows, plate and buttons are drawn";
    warteg->Checkout();
    // One second of game time at 60 frames a second, while the eating caption is up. The 300
    // frames that follow add five more, after which the bill must have opened by itself.
    Frames(60);
    const engine::RgbaImage eating = Shot("warteg-eating.png");
    EXPECT_GT(Edges(eating, 400, 500, 1200, 800), 300) << "the eating caption";
    Frames(300);
    ASSERT_TRUE(warteg->IsBillOpen());
    const engine::RgbaImage bill = Shot("warteg-bill.png");
    EXPECT_GT(Edges(bill, 370, 70, 1230, 830), 2000);
}

TEST_F(ShopWindowsScreenshotTest, KioskShopAndStock) {
    kelontong->Open({"WarungKelontong", "WARUNG KELONTONG", "Pak Darto", false, true});
    kelontong->Choose(1);
    kelontong->Choose(40);
    kelontong->Choose(40);
    Frames(30);
    const engine::RgbaImage shop = Shot("kelontong-shop.png");
    EXPECT_GT(Edges(shop, 80, 80, 1520, 820), 4000);
    kelontong->ShowStock(true);
    Frames(10);
    const engine::RgbaImage stock = Shot("kelontong-stock.png");
    EXPECT_GT(Edges(stock, 80, 80, 1520, 820), 2000);
    // Both rows come from the life saved in SetUp, 9 sticks of one brand and 3 packs of noodles.
    // The two Choose(40) calls above must not add a row.
    EXPECT_EQ(kelontong->VisibleRowCount(), 2) << "a brand and the noodles";
}

TEST_F(ShopWindowsScreenshotTest, ShowroomCatalogueAndCredit) {
    // The running session's state is changed directly, after loading and before the window opens,
    // so the saved life keeps its small purse and debts for the other tests.
    session->State().money = 30'000'000;
    session->State().warteg.debt = 0;  // credit is only for a life without debts
    session->State().kelontong.debt = 0;
    showroom->Open({"ShowroomMotor", "Showroom Motor", "Vina", false, true}, icons);
    Frames(30);
    const engine::RgbaImage catalog = Shot("showroom-catalog.png");
    EXPECT_GT(Edges(catalog, 310, 105, 1290, 795), 3000);
    showroom->rows[0]->Press();  // Matic
    // Each press replaces the list, so the same index is a different choice on the next line. No
    // frame is stepped in between: the rows must already be new when Press returns.
    showroom->rows[1]->Press();  // on credit
    showroom->rows[1]->Press();  // 24 months
    Frames(5);
    const engine::RgbaImage credit = Shot("showroom-credit.png");
    EXPECT_GT(Edges(credit, 310, 105, 1290, 795), 3000);
}

}  // namespace
}  // namespace kv

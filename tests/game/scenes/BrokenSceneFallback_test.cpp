// A place whose builder fails is not shown: the player is back on the main menu, told so,
// with his life as it was saved, and can try again.
#include "game/scenes/BrokenSceneFallback.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/menus/MainMenuController.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

class BrokenPlace : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register(MainMenuScene::Name, MainMenuScene::Build);
        world.Register("GamePlay", [](engine::Scene& s) {
            s.CreateObject("Gameplay HUD");
            throw std::runtime_error("\"texture\" must be a text");
        });
        BrokenSceneFallback::Install();
        world.Open(MainMenuScene::Name);
    }
    MainMenuController* Menu() { return world.Find<MainMenuController>(); }
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        world.Do([button] { button->Press(); });
    }

    ScratchData data;
    World world;
};

TEST_F(BrokenPlace, SendsThePlayerToTheMenuWithTheReasonAndTheLifeKept) {
    engine::LogCapture log;
    Press(Menu()->NewGameButton());
    ASSERT_TRUE(Menu()->NicknameOpen());
    Menu()->Nickname()->SetText("Budi");
    Press(Menu()->StartButton());
    world.Frames(2);
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_EQ(engine::SceneManager::Get().Find("Gameplay HUD"), nullptr);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->MenuError(), MainMenuController::PlaceBrokenError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"texture\" must be a text"));
    // The new life was written before the place was asked for: it can be continued.
    ASSERT_TRUE(Menu()->ContinueButton()->gameObject().activeSelf());
    EXPECT_EQ(World::Stored().nickname, "Budi");

    // Trying again ends the same way, told again; the menu's own next start is quiet.
    Press(Menu()->ContinueButton());
    world.Frames(2);
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_EQ(Menu()->MenuError(), MainMenuController::PlaceBrokenError);
    world.Open(MainMenuScene::Name);
    EXPECT_EQ(Menu()->MenuError(), "");
}

}  // namespace
}  // namespace kv

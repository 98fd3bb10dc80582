#include "game/online/PlayGamesSettings.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/menus/MainMenuController.h"
#include "game/online/LocalPlayGamesServices.h"
#include "game/online/WeeklyLeaderboardView.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"
#include "tests/game/online/StandInServicesMenu.h"

namespace kv {
namespace {

// The main menu with its settings window, on the stand-in service of a phone never signed in.
struct MenuWithService : online_test::StandInServicesMenu {
    MenuWithService() {
        world.Open(MainMenuScene::Name);
        PlayGamesCloudSave::Boot();
        world.Frames(3);
        menu = world.Find<MainMenuController>();
    }
    // Runs before the base destructor, which steps one more frame and then removes the services.
    // The cloud save is therefore told to go while the service is still installed.
    ~MenuWithService() {
        if (PlayGamesCloudSave::Instance())
            engine::Destroy(&PlayGamesCloudSave::Instance()->gameObject());
    }
    PlayGamesSettings* Block() { return world.Find<PlayGamesSettings>(); }
    // Nothing is checked for null here, so a test has to open the settings before it asks for the
    // line.
    std::string Line() { return Block()->StatusLine()->text; }

    MainMenuController* menu = nullptr;
};

TEST(PlayGamesSettings, TheBlockIsBuiltOnceAndTheCardGrowsOnce) {
    MenuWithService m;
    ASSERT_NE(m.menu, nullptr);
    m.world.Do([&] { m.menu->OpenSettings(); });
    PlayGamesSettings* block = m.Block();
    ASSERT_NE(block, nullptr);
    engine::RectTransform& panel = engine::RectTransform::Of(block->gameObject());
    // Height, Close position and child count after the first opening are the reference for the two
    // openings that follow. A block built again would show as another pointer or as more children.
    const float height = panel.sizeDelta().y;
    const float closeY =
        engine::RectTransform::Of(*block->gameObject().FindChild("Close")).anchoredPosition().y;
    const std::size_t children = block->gameObject().childCount();
    for (int i = 0; i < 2; ++i) {
        m.world.Do([&] { m.menu->CloseSettings(); });
        m.world.Do([&] { m.menu->OpenSettings(); });
    }
    EXPECT_EQ(m.Block(), block);
    EXPECT_FLOAT_EQ(panel.sizeDelta().y, height);
    EXPECT_EQ(block->gameObject().childCount(), children);
    EXPECT_FLOAT_EQ(
        engine::RectTransform::Of(*block->gameObject().FindChild("Close")).anchoredPosition().y,
        closeY);
    // Comparing openings with each other would miss a wrong first growth, so the height is also
    // pinned to 460 plus a single Growth.
    EXPECT_EQ(height, 460.0f + PlayGamesSettings::Growth);
}

TEST(PlayGamesSettings, TheButtonFollowsTheSignIn) {
    struct Case {
        bool fails;
        const char* line;
        bool buttonShown;
    } cases[] = {{false, "Play Games · Terhubung", false},
                 {true, "Play Games · Gagal terhubung", true}};
    for (const Case& c : cases) {
        MenuWithService m;
        m.world.Do([&] { m.menu->OpenSettings(); });
        EXPECT_EQ(m.Line(), "Play Games · Belum terhubung");
        m.services->StandIn().SetSignInFails(c.fails);
        // Holds the answer back so that the connecting line and the disabled button can be read
        // first. The 30 given to Settle below outlasts this 10.
        m.services->SetDelay(LocalPlayGamesServices::Operation::SignIn, 10);
        engine::Button* connect = m.Block()->ConnectButton();
        m.world.Do([&] { connect->Press(); });
        EXPECT_EQ(m.Line(), "Play Games · Menghubungkan...");
        EXPECT_TRUE(connect->gameObject().activeSelf());
        EXPECT_FALSE(connect->IsInteractable()) << "one sign-in at a time";
        m.world.Settle(30);  // the merge runs on the writer's thread
        EXPECT_EQ(m.Line(), c.line);
        // Success hides the button without destroying it, so the pointer taken before the press
        // still serves. It is enabled again in both cases, which lets a failed sign-in be retried.
        EXPECT_EQ(connect->gameObject().activeSelf(), c.buttonShown);
        EXPECT_TRUE(connect->IsInteractable());
        if (!c.fails) {
            EXPECT_EQ(m.Block()->SaveStatusLine()->text, PlayGamesCloudSave::StatusSynced);
        }
    }
}

TEST(PlayGamesSettings, TheLeaderboardConnectsFromItsOwnButton) {
    struct Case {
        bool fails;
        const char* status;
        bool rows;
    } cases[] = {{false, "", true}, {true, WeeklyLeaderboardView::ConnectFailed, false}};
    for (const Case& c : cases) {
        MenuWithService m;
        auto* view = m.world.Find<WeeklyLeaderboardView>();
        ASSERT_NE(view, nullptr);
        m.world.Do([&] { view->Open(); });
        EXPECT_EQ(view->Status()->text, WeeklyLeaderboardView::SignInFirst);
        // The button is reached by object names, so renaming an object on this path means changing
        // the test too.
        engine::GameObject* plate = view->Overlay()
                                        ->FindChild("Safe Area")
                                        ->FindChild("Buku Peringkat")
                                        ->FindChild("Hubungkan Play Games");
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->activeSelf());
        m.services->StandIn().SetSignInFails(c.fails);
        m.services->SetDelay(LocalPlayGamesServices::Operation::SignIn, 5);
        m.world.Do([&] { plate->GetComponent<engine::Button>()->Press(); });
        EXPECT_EQ(view->Status()->text, WeeklyLeaderboardView::Connecting);
        m.world.Settle(30);
        // A successful sign-in goes straight on to the scores: the status empties and the rows
        // appear without a second press.
        EXPECT_EQ(view->Status()->text, c.status) << c.fails;
        EXPECT_EQ(view->Rows()->gameObject().activeSelf(), c.rows) << c.fails;
    }
}

}  // namespace
}  // namespace kv

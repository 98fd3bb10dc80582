/*
 * Plays a death through a running engine and checks the card that follows it: when it appears,
 * what it says and how the player gets back to the menu. The fixture stores a life, then opens a
 * gameplay scene whose builder makes the session and the card; Die empties the vitals and the
 * tests step frames of half a second. The time scale, zero while the card shows, must come back on
 * both ways out tested here.
 */
#include "game/core/menus/GameOverUI.h"

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/files/FaultyFileSystem.h"
#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/session/LifeGameSession.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

// A gameplay scene with its life controller and the card.
class GameOverTest : public ::testing::Test {
public:
    void SetUp() override {
        world.Register("MainMenu");
        // The builder runs when the scene loads, so session and card stay null until Open below.
        world.Register("GamePlay", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Life Session");
            session = &root.AddComponent<LifeGameSession>();
            card = &GameOverUI::Create();
        });
        RentalGameState life;
        life.nickname = "Ani";
        life.money = 4500;
        World::Store(life);
        world.Open("GamePlay");
    }
    // Hunger and thirst take the last HP now.
    void Die() {
        PlayerVitals& v = session->State().vitals;
        v.hunger = 0;
        v.hydration = 0;
        v.hp = 0;
    }

    // Declared before world and so destroyed after it: World's destructor still flushes queued
    // saves, which need the data folder.
    ScratchData data;
    World world;
    LifeGameSession* session = nullptr;
    GameOverUI* card = nullptr;
};

TEST_F(GameOverTest, ComesUpThreeRealSecondsAfterDeathAndStopsTheGame) {
    world.Frames(10, 0.5);
    EXPECT_FALSE(card->IsOpen()) << "alive";
    Die();
    // Five frames make 2.5 seconds, just short; the sixth reaches 3.0 and opens the card.
    world.Frames(5, 0.5);
    EXPECT_FALSE(card->IsOpen());
    const std::string shownAt = engine::FormatDate(session->State().Now(), "dd/MM/yyyy HH:mm");
    world.Frame(0.5);
    ASSERT_TRUE(card->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(card->Details()->text,
              "Ani\n" + shownAt +
                  "\nSebab: Kelaparan dan dehidrasi\nSaldo terakhir: Rp4.500\n\nPilih Bangkitkan "
                  "Ani di menu utama untuk melanjutkan.");
}

TEST_F(GameOverTest, TheButtonSavesBeforeLeavingAndOffersARetryWhenTheSaveFails) {
    world.Do([this] { card->ReturnToMenu(); });
    EXPECT_EQ(world.ActiveScene(), "GamePlay") << "nothing to leave for before the card shows";
    Die();
    world.Frames(7, 0.5);
    ASSERT_TRUE(card->IsOpen());

    engine::FaultyFileSystem faulty(engine::DefaultFileSystem());
    faulty.FailAlways(engine::FileOp::ReadAll);  // the profile cannot even be read
    engine::SetSharedFileSystem(&faulty);
    engine::Button* menu = card->MenuButton();
    world.Do([menu] { menu->Press(); });
    // Has to come off before the second press, which must succeed, and before faulty goes out of
    // scope.
    engine::SetSharedFileSystem(nullptr);
    ASSERT_EQ(world.ActiveScene(), "GamePlay");
    ASSERT_TRUE(card->IsOpen());
    EXPECT_EQ(card->Details()->text, GameOverUI::RetryText);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // The same button now gets through; the failed try must not leave a second row in the history.
    world.Do([menu] { menu->Press(); });
    EXPECT_EQ(world.ActiveScene(), "MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(World::Stored().vitals.IsDead());
    LifeSaveStore store = LifeSaveStore::Default();
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 1u) << "the death is recorded";
}

// No button is pressed here: opening another scene has to undo the stopped time by itself.
TEST_F(GameOverTest, LeavingTheSceneWhileTheCardShowsGivesTheTimeScaleBack) {
    Die();
    world.Frames(7, 0.5);
    ASSERT_TRUE(card->IsOpen());
    world.Open("MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameOverTest, TheHudLeavesTheDeathToTheCard) {
    auto& hud = session->gameObject().AddComponent<PlayerVitalsHUD>();
    hud.Initialize(*session);
    EXPECT_TRUE(hud.SharedGameOver());
}

}  // namespace
}  // namespace kv

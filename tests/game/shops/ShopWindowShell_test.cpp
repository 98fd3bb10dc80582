// The frame the shop windows share: the objects scripts and windows find by name, the close
// button, and showing a window whose contents are filled while it is already shown.
#include "game/shops/ShopWindowShell.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

constexpr ShopWindowShell::Layout kTestFrame{"Menu Window", {1200, 800}, "Title",   "WARUNG UJI",
                                             {-200, 346},   {720, 56},   {540, 344}};

struct ShellWorld {
    menus_test::ScratchData data;
    menus_test::World world;
    ShopWindowShell shell;
    int closes = 0;

    ShellWorld() {
        world.Register("Street", [this](engine::Scene&) {
            engine::SpritePtr corners;
            engine::GameObject& root = ShopWindowShell::Canvas("Test Shop UI", corners);
            ASSERT_NE(corners, nullptr);
            shell.Build(root, kTestFrame, corners, [this] { ++closes; });
            shell.Hide();
        });
        world.Open("Street");
    }
    engine::GameObject* Find(const char* path) { return engine::SceneManager::Get().Find(path); }
};

TEST(ShopWindowShellTest, TheFrameIsBuiltWhereItsRowSaysAndItsButtonCloses) {
    ShellWorld w;
    EXPECT_FALSE(w.shell.IsOpen());
    EXPECT_EQ(w.Find("Test Shop UI/Safe Area/Menu Window"), w.shell.Window());
    ASSERT_NE(w.Find("Test Shop UI/Safe Area/Menu Window/Card/Title"), nullptr);
    EXPECT_EQ(w.shell.Title()->text, "WARUNG UJI");
    EXPECT_EQ(w.shell.Card()->sizeDelta(), engine::Vec2(1200, 800));
    engine::GameObject* close = w.Find("Test Shop UI/Safe Area/Menu Window/Card/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vec2(540, 344));
    w.world.Do([&] { w.shell.Show(); });
    w.world.Do([&] { w.shell.Close()->Press(); });
    EXPECT_EQ(w.closes, 0) << "the card takes no taps while it rises";
    w.world.Frames(30);
    w.world.Do([&] { w.shell.Close()->Press(); });
    EXPECT_EQ(w.closes, 1);
}

TEST(ShopWindowShellTest, ContentsAreFilledOnTheShownWindowBeforeTheCardSlidesIn) {
    ShellWorld w;
    bool shownWhileFilled = false;
    bool slidingWhileFilled = true;
    w.world.Do([&] {
        w.shell.Show([&] {
            shownWhileFilled = w.shell.IsOpen();
            slidingWhileFilled = w.shell.IsAnimating();
        });
    });
    EXPECT_TRUE(shownWhileFilled);
    EXPECT_FALSE(slidingWhileFilled);
    EXPECT_TRUE(w.shell.IsOpen());
    EXPECT_TRUE(w.shell.IsAnimating());

    // Hidden mid-slide, the card is back in place and still: the next opening starts afresh.
    w.world.Do([&] { w.shell.Hide(); });
    EXPECT_FALSE(w.shell.IsOpen());
    EXPECT_FALSE(w.shell.IsAnimating());
    w.world.Do([&] { w.shell.Hide(); });
    EXPECT_FALSE(w.shell.IsOpen()) << "hiding twice is harmless";
}

// A window switched on before the window sounds saw it opened unheard.
TEST(ShopWindowShellTest, OpeningPlaysTheOpenSound) {
    SpeechBubbleSfx::ResetStatics();
    ShellWorld w;
    w.world.Do([&] { w.shell.Show(); });
    EXPECT_NE(SpeechBubbleSfx::Source(), nullptr) << "the open sound played";
}

}  // namespace
}  // namespace kv

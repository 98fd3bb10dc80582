/*
 * Checks that one press of Escape closes one window, the topmost, and that the main menu's windows
 * respond to it too. The first test builds bare windows whose callbacks record their names, so the
 * list gives the order of closing. The second opens the nickname and settings windows through
 * their buttons and closes each with the key.
 */
#include "game/core/ui/EscapeCloses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/menus/MainMenuController.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

// Three windows: two on a screen of order 10 (opened one after the other) and one on a screen
// of order 5 opened last; each records its closing and hides itself.
TEST(EscapeCloses, OnePressClosesOnlyTheTopmostOpenWindow) {
    ScratchData data;
    World world;
    std::vector<std::string> closed;
    std::vector<engine::GameObject*> windows;
    world.Register("Windows", [&](engine::Scene&) {
        auto screen = [](const char* name, int order) -> engine::GameObject& {
            engine::GameObject& root = engine::GameObject::Create(name);
            engine::RectTransform::Of(root);
            root.AddComponent<engine::Canvas>().sortingOrder = order;
            return root;
        };
        engine::GameObject& high = screen("High", 10);
        engine::GameObject& low = screen("Low", 5);
        for (auto [parent, name] :
             {std::pair{&high, "First"}, std::pair{&high, "Second"}, std::pair{&low, "Below"}}) {
            engine::GameObject& w = parent->CreateChild(name);
            engine::RectTransform::Of(w);
            w.SetActive(false);
            // The name is copied into the callback, since the loop's variables are gone when
            // Escape is pressed. The window and the list are held by reference and must still
            // exist then.
            EscapeCloses::Attach(w, [&closed, &w, name = std::string(name)] {
                closed.push_back(name);
                w.SetActive(false);
            });
            windows.push_back(&w);
        }
    });
    world.Open("Windows");
    // A frame after each opening keeps the order First, Second, Below distinct. Below is the
    // newest, but its lower screen order puts it last in line.
    for (engine::GameObject* w : windows) {
        w->SetActive(true);
        world.Frame();
    }
    world.Key(engine::Key::Escape);
    EXPECT_EQ(closed, (std::vector<std::string>{"Second"})) << "the higher screen, opened last";
    // Second has hidden itself by now, so these presses reach First and then Below.
    world.Key(engine::Key::Escape);
    world.Key(engine::Key::Escape);
    EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First", "Below"}));
    world.Key(engine::Key::Escape);
    EXPECT_EQ(closed.size(), 3u) << "nothing open, nothing closes";
}

TEST(EscapeCloses, TheMenuWindowsCloseAsTheirButtonsWould) {
    ScratchData data;
    World world;
    world.Register(MainMenuScene::Name, MainMenuScene::Build);
    world.Register("GamePlay");
    world.Open(MainMenuScene::Name);
    auto* menu = world.Find<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    world.Do([menu] { menu->NewGameButton()->Press(); });
    ASSERT_TRUE(menu->NicknameOpen());
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(menu->NicknameOpen());
    // The nickname window is closed by now, so this Escape is tested on the settings window alone.
    world.Do([menu] { menu->SettingsButton()->Press(); });
    ASSERT_TRUE(menu->SettingsOpen());
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(menu->SettingsOpen());
}

}  // namespace
}  // namespace kv

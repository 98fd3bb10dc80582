// A phone app built on AppScreen: it only says what it shows, and the screen opens it over the
// street with the clock stopped and the street's taps held off, and Escape, its own button or
// a scene change closes it and gives all of that back.
#include "game/phone/apps/AppScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

// The smallest app: a balance line, read from the life each time it opens.
class BalanceApp final : public AppScreen {
public:
    engine::Text* balance = nullptr;
    int shown = 0;
    int closed = 0;
    LifeGameSession* shownWith = nullptr;

protected:
    void Build(engine::RectTransform& card, const engine::SpritePtr&) override {
        balance =
            &MenuWindowKit::Label("Balance", card, "", 30, MenuWindowKit::Ink, {0, 0}, {600, 60});
    }
    void Show(LifeGameSession* session) override {
        ++shown;
        shownWith = session;
        balance->text = session != nullptr ? LifeGameSession::Rupiah(session->State().money) : "";
    }
    void Closed() override { ++closed; }
};

struct AppWorld {
    ScratchData data;
    World world;
    BalanceApp* app = nullptr;
    LifeGameSession* session = nullptr;

    AppWorld() {
        world.Register("Street", [this](engine::Scene&) {
            session = &engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::RectTransform& safe = MenuWindowKit::Screen("Phone UI", 40);
            app = &safe.gameObject().AddComponent<BalanceApp>();
            app->Install("Balance App", safe, nullptr);
        });
        world.Register("MainMenu");
        world.Open("Street");
    }
};

TEST(AppScreenTest, OpeningShowsTheLifeStopsTheClockAndHoldsOffTheStreet) {
    AppWorld w;
    ASSERT_FALSE(w.app->IsOpen());
    EXPECT_FALSE(w.session->ModalOpen());
    w.world.Do([&] { w.app->Open(); });
    EXPECT_TRUE(w.app->IsOpen());
    EXPECT_EQ(w.app->shown, 1);
    EXPECT_EQ(w.app->shownWith, w.session);
    EXPECT_EQ(w.app->balance->text, "Rp12.000");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(w.session->ModalOpen());
    w.world.Do([&] { w.app->Open(); });
    EXPECT_EQ(w.app->shown, 1) << "an open app is not opened again";
}

// Each way of closing gives the clock and the street back, and tells the app once.
TEST(AppScreenTest, EscapeItsOwnCloseAndASceneChangeEachGiveEverythingBack) {
    enum class Way { Escape, Close, SceneChange };
    for (Way way : {Way::Escape, Way::Close, Way::SceneChange}) {
        SCOPED_TRACE(static_cast<int>(way));
        AppWorld w;
        w.world.Do([&] { w.app->Open(); });
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        if (way == Way::Escape)
            w.world.Key(engine::Key::Escape);
        else if (way == Way::Close)
            w.world.Do([&] { w.app->Close(); });
        else
            w.world.Open("MainMenu");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        if (way != Way::SceneChange) {
            EXPECT_FALSE(w.app->IsOpen());
            EXPECT_FALSE(w.session->ModalOpen());
            EXPECT_EQ(w.app->closed, 1);
        }
    }
}

// The app's pause is one owner among others: closing it leaves a clock another window stopped.
TEST(AppScreenTest, ClosingTheAppLeavesAClockAnotherWindowHolds) {
    AppWorld w;
    const int otherWindow = 0;
    LifeGameSession::Pause(&otherWindow);
    w.world.Do([&] { w.app->Open(); });
    w.world.Do([&] { w.app->Close(); });
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    LifeGameSession::Resume(&otherWindow);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace kv

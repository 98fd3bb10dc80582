// The "GamePlay" scene carries what its controller and the windows of other files look up.
#include "game/scenes/GamePlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiQueries.h"
#include "game/core/hud/DayNightOverlay.h"
#include "game/core/hud/PlayerVitalsHUD.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/core/ui/TextContrastAudit.h"

namespace kv {
namespace {

using session_test::SessionWorld;

TEST(GamePlayTest, TheSceneHoldsTheObjectsLookedUpByPath) {
    SessionWorld w;
    engine::LogCapture log;
    LifeGameSession& s = w.Load("GamePlay");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(&s.gameObject(), w.active().GetRoot(0));  // wakes before every other root
    EXPECT_NE(s.GetComponent<PlayerVitalsHUD>(), nullptr);
    EXPECT_NE(s.GetComponent<DayNightOverlay>(), nullptr);

    const std::string status = "Gameplay HUD/Safe Area/Player Status";
    // The status block is tappable (it opens the profile) and holds the portrait the alert
    // pulses.
    ASSERT_NE(w.Find(status), nullptr);
    EXPECT_TRUE(w.Find(status)->GetComponent<engine::Image>()->raycastTarget);
    for (const char* path : {"/Portrait Frame", "/Portrait Frame/Portrait Mask/Player Portrait",
                             "/Nickname", "/Player Title/Title Text"}) {
        EXPECT_NE(w.Find(status + path), nullptr) << path;
    }
    // The title label is found from the date text's grandparent.
    EXPECT_EQ(s.dateText->gameObject().parent()->parent(), w.Find("Gameplay HUD/Safe Area"));
    EXPECT_EQ(
        s.moneyText.get(),
        w.Find("Gameplay HUD/Safe Area/Money Panel/Money Text")->GetComponent<engine::Text>());
}

TEST(GamePlayTest, TheFirstFrameShowsTheWholeHud) {
    SessionWorld w;
    w.Load("GamePlay");
    struct Shown {
        const char* path;
        const char* text;
    };
    for (const Shown e :
         {Shown{"Clock Panel/Date Text", "01/11/2026\nMinggu"},
          Shown{"Clock Panel/Time Text", "08:00"}, Shown{"Money Panel/Money Text", "Rp12.000"},
          Shown{"Player Status/Nickname", "Udin"},
          Shown{"Player Status/Area Name", "Pinggiran Kota"},
          Shown{"Player Status/Player Title", "Anak Baru di Kota"},
          Shown{"Player Status/HP Track/Value", "150"},
          Shown{"Player Status/Stamina Track/Value", "100"}}) {
        engine::GameObject* object = w.Find(std::string("Gameplay HUD/Safe Area/") + e.path);
        ASSERT_NE(object, nullptr) << e.path;
        EXPECT_EQ(engine::TextOf(*object), e.text) << e.path;
    }
    EXPECT_FALSE(w.Find("Gameplay HUD/Death Screen")->activeSelf());
    // Daytime at 08:00: the shade's canvas is off.
    EXPECT_FALSE(w.Find("Day Night Overlay")->GetComponent<engine::Canvas>()->enabled());
}

// Every text of the HUD reads against what is drawn behind it, by day, by night under the shade
// and on the death screen.
TEST(GamePlayTest, TheHudIsLegibleDayAndNightAndInDeath) {
    struct Case {
        const char* when;
        double gameSeconds;
        bool dead;
    };
    for (const Case c : {Case{"morning", 0, false}, Case{"night", 14 * 3600.0, false},
                         Case{"death", 14 * 3600.0, true}}) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        s.State().gameSeconds = c.gameSeconds;
        if (c.dead) {
            s.State().vitals.hp = 0;
            s.State().vitals.deathCause = "Kelaparan";
        }
        w.Run(4.0, 0.25);
        if (c.dead) {
            ASSERT_TRUE(s.GetComponent<PlayerVitalsHUD>()->DeathButtonReady());
        }
        for (const auto& finding : kvtest::AuditDrawnTexts("GamePlay")) {
            ADD_FAILURE() << c.when << ": " << kvtest::Describe(finding);
        }
    }
}

}  // namespace
}  // namespace kv

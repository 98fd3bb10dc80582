// The HUD's meters and its death screen, driven by the life controller of the "GamePlay" scene.
#include "game/core/hud/PlayerVitalsHUD.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/ui/Button.h"
#include "game/core/hud/PlayerStatusView.h"
#include "game/core/sound/GameplaySfx.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// The trailing slash matters: each use appends an object name straight onto this prefix.
const std::string kStatus = "Gameplay HUD/Safe Area/Player Status/";

// A scene's own game-over card.
class CardStandIn final : public engine::Component, public IGameOverCard {};

// The number and the bar follow different rules. The number is rounded up but not limited, so 120
// of 100 still reads 120 and -3 reads -3, while the bar is held between 0 and 1.
TEST(PlayerVitalsHUDTest, MetersShowTheValueRoundedUpAndFillAgainstTheirMaximum) {
    struct Case {
        double value;
        double maximum;
        std::int32_t shown;
        float fill;
    };
    // 99.01 shows as 100, yet 87.00000001 shows as 87: the rounding up ignores a tiny excess,
    // which a plain ceiling would turn into 88.
    for (const Case c : {Case{99.01, 100, 100, 0.9901f}, Case{0.0, 100, 0, 0.0f},
                         Case{149.2, 150, 150, 149.2f / 150}, Case{150.0, 150, 150, 1.0f},
                         Case{87.00000001, 100, 87, 0.87f}, Case{-3.0, 100, -3, 0.0f},
                         Case{120.0, 100, 120, 1.0f}}) {
        EXPECT_EQ(PlayerVitalsHUD::ShownNumber(c.value), c.shown) << c.value;
        EXPECT_NEAR(PlayerVitalsHUD::FillFraction(c.value, c.maximum), c.fill, 1e-6) << c.value;
    }
}

TEST(PlayerVitalsHUDTest, TheStatusBlockShowsEveryMeterWithItsHighlightStrip) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    PlayerVitals& v = s.State().vitals;
    v.hp = 149.2;
    v.energy = 50;
    v.hunger = 0;
    v.hydration = 99.01;
    v.stamina = 33.3;
    // The vitals were written straight into the session state, so a frame has to pass before the
    // widgets reflect them.
    w.Step();
    struct Row {
        const char* name;
        const char* shown;
        float fill;
    };
    // The body lives one more frame: tiny falls that the rounding up hides.
    for (const Row r :
         {Row{"HP", "150", 149.2f / 150}, Row{"Energi", "50", 0.5f}, Row{"Nutrisi", "0", 0.0f},
          Row{"Dehidrasi", "100", 0.9901f}, Row{"Stamina", "34", 0.333f}}) {
        const std::string track = kStatus + r.name + " Track/";
        engine::GameObject* fill = w.Find(track + r.name + " Fill");
        ASSERT_NE(fill, nullptr) << r.name;
        // The wide tolerance absorbs the small fall of that one frame; the labels below can be
        // compared exactly because rounding up hides it.
        EXPECT_NEAR(fill->GetComponent<engine::Image>()->fillAmount, r.fill, 1e-4) << r.name;
        EXPECT_EQ(w.Find(track + "Value")->GetComponent<engine::Text>()->text, r.shown) << r.name;
        auto* strip =
            w.Find(track + r.name + " Fill/Highlight")->GetComponent<engine::RectTransform>();
        // The strip is a child of the fill image, and its right anchor carries the same fraction
        // as the fill: with energy at 50 it ends at half the width. The vertical offsets of -3 and
        // 0 stay fixed whatever the value.
        EXPECT_EQ(strip->anchorMin(), (engine::Vec2{0, 1})) << r.name;
        EXPECT_NEAR(strip->anchorMax().x, r.fill, 1e-4) << r.name;
        EXPECT_EQ(strip->offsetMin(), (engine::Vec2{0, -3})) << r.name;
        EXPECT_EQ(strip->offsetMax(), (engine::Vec2{0, 0})) << r.name;
    }
    EXPECT_EQ(w.Find(kStatus + "Nickname")->GetComponent<engine::Text>()->text, "Udin");
}

TEST(PlayerVitalsHUDTest, AStatusViewWritesEachLabelOnlyWhenItsNumberChanges) {
    SessionWorld w;
    w.Load("GamePlay");
    engine::GameObject& object = w.active().CreateObject("Status View");
    auto& view = object.AddComponent<PlayerStatusView>();
    std::array<engine::Image*, 5> fills{};
    std::array<engine::Text*, 5> labels{};
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject& child = object.CreateChild("Meter " + std::to_string(i));
        fills[i] = &child.AddComponent<engine::Image>();
        labels[i] = &child.CreateChild("Value").AddComponent<engine::Text>();
    }
    // The position in both arrays decides which vital a meter shows: index 0 is HP, 1 is energy
    // and 4 is stamina.
    view.Configure(fills, labels);
    ASSERT_EQ(view.Fills()[2].get(), fills[2]);
    // -1 stands for "nothing written yet", so a first value of 0 still counts as a change and gets
    // its label.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view.LastValue(i), -1);

    PlayerVitals v;
    v.energy = 86.2;
    view.Refresh(v);
    // Here the labels carry the maximum as well. Untouched vitals start full, at 150 for HP and
    // 100 for the rest, and 86.2 is rounded up to 87.
    const std::array<const char*, 5> first = {"150/150", "87/100", "100/100", "100/100", "100/100"};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(labels[i]->text, first[i]) << i;
    EXPECT_NEAR(fills[1]->fillAmount, 0.862f, 1e-6);

    // Overwriting the labels behind the view's back makes a needless rewrite visible: a label that
    // still reads "kept" was not touched by the second refresh.
    for (engine::Text* label : labels)
        label->text = "kept";
    v.energy = 86.9;  // still 87
    v.stamina = 12.5;
    view.Refresh(v);
    EXPECT_EQ(labels[1]->text, "kept");
    // The bar is not tied to the rounded number: it moves from 0.862 to 0.869 although the label
    // stays at 87.
    EXPECT_NEAR(fills[1]->fillAmount, 0.869f, 1e-6);
    EXPECT_EQ(labels[4]->text, "13/100");
    EXPECT_EQ(labels[0]->text, "kept");
}

// The death screen, frame by frame after the frame HP reached 0.
class DeathScreenTest : public testing::Test {
protected:
    void SetUp() override {
        session = &w.Load("GamePlay");
        hud = session->GetComponent<PlayerVitalsHUD>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hud
        // without checking it again.
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->enabled());
        engine::Time::SetTimeScale(0);  // as under a paused game: the card runs on real time
    }
    // As this frame has zero length, the steps that follow add up from exactly 0 seconds after the
    // death.
    void Die() {
        session->State().vitals.hp = 0;
        session->State().vitals.deathCause = "Kelaparan";
        w.Step(0.0);  // the refresh that sees the death; no real time passes
    }
    float Scale() const { return hud->deathText->localScale().x; }

    SessionWorld w;
    // Both pointers lead into the loaded scene, so they must not be used once a test has moved on
    // to another scene.
    LifeGameSession* session = nullptr;
    PlayerVitalsHUD* hud = nullptr;
};

TEST_F(DeathScreenTest, TheCardComesUpAfterThreeSecondsAndGrowsForSixtyFiveHundredths) {
    struct Step {
        double dt;
        bool visible;
        float scale;
        bool ready;
    };
    // Growth is quick at first and slows towards the end. Here t is the time since the card
    // appeared divided by 0.65: after 0.325 s t is 0.5, and the scale is 0.15 + 0.85 * 0.875,
    // about 0.894.
    const auto grown = [](float t) { return 0.15f + 0.85f * (1 - (1 - t) * (1 - t) * (1 - t)); };
    // Each dt adds to the ones before, giving 2.75, 3.0, 3.325, 3.625, 3.675 and 4.675 s. Growth
    // ends at 3.65 s, so the button turns ready between the fourth and fifth steps, and the scale
    // then stays at 1.
    const Step steps[] = {
        {2.75, false, 0.15f, false},  // a long first frame is still too early
        {0.25, true, 0.15f, false},   // exactly 3 s: shown at its smallest
        {0.325, true, grown(0.5f), false}, {0.3, true, grown(0.625f / 0.65f), false},
        {0.05, true, 1.0f, true},          {1.0, true, 1.0f, true},
    };
    Die();
    EXPECT_TRUE(hud->IsDead());
    EXPECT_FALSE(hud->DeathPanelVisible());
    EXPECT_FLOAT_EQ(Scale(), 0.15f);
    for (const Step& st : steps) {
        w.Step(st.dt);
        EXPECT_EQ(hud->DeathPanelVisible(), st.visible) << hud->DeathElapsed();
        EXPECT_NEAR(Scale(), st.scale, 1e-4) << hud->DeathElapsed();
        EXPECT_EQ(hud->DeathButtonReady(), st.ready) << hud->DeathElapsed();
    }
    // The object is looked up by its name, which differs from the text it displays.
    auto* message = w.Find("Gameplay HUD/Death Screen/Death Card/HP habis. Perjalananmu berakhir.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<engine::Text>()->text, "Kembali ke menu utama untuk bangkit.");
}

TEST_F(DeathScreenTest, PausingTheApplicationFreezesTheReveal) {
    Die();
    // 3.2 s is 0.2 s into the growth, where the scale is still changing. A single counted second
    // of the pauses below would finish the growth and make the button ready.
    w.Step(3.2);
    const float at = Scale();
    w.eng().SendFocus(false);
    w.Step(1.0);
    EXPECT_FLOAT_EQ(Scale(), at);
    // Focus returns before the pause begins, so each of the two signals has to freeze the reveal
    // by itself.
    w.eng().SendFocus(true);
    w.eng().SendPause(true);
    w.Step(1.0);
    EXPECT_FLOAT_EQ(Scale(), at);
    EXPECT_FALSE(hud->DeathButtonReady());
    w.eng().SendPause(false);
    w.Step(0.1);
    EXPECT_GT(Scale(), at);
}

TEST_F(DeathScreenTest, TheButtonLeadsToTheMenuOnlyWhenReadyAndSaved) {
    // The disk is full: neither the death nor the button's save can be stored.
    w.files.FailAlways(engine::FileOp::WriteAll);
    Die();
    engine::Button* button = hud->deathButton.get();
    ASSERT_NE(button, nullptr);
    // Presses arrive inside a frame, as a tap does; the scene changes at the next frame.
    const auto press = [&] {
        // The first step runs the posted press and the second lets a requested scene change
        // happen. Both have zero length, so pressing never brings the button closer to ready.
        engine::MainThread::Post([button] { button->Press(); });
        w.Step(0.0);
        w.Step(0.0);
    };
    w.Step(3.3);
    press();  // not interactable yet
    EXPECT_EQ(w.active().name(), "GamePlay");

    // 3.3 s plus 0.5 s is past the 3.65 s at which the button becomes ready.
    w.Step(0.5);
    ASSERT_TRUE(hud->DeathButtonReady());
    press();
    // A failed save keeps the player in the scene, so the death is not lost by leaving.
    EXPECT_EQ(w.active().name(), "GamePlay");
    EXPECT_TRUE(hud->DeathButtonReady());  // the press can be repeated

    w.files.Heal();
    press();
    EXPECT_EQ(w.active().name(), "MainMenu");
    EXPECT_TRUE(w.Saved().vitals.IsDead());
    LifeSaveStore store = w.Store();
    // The death and the repeated presses together leave one history entry, not one for each
    // attempt to save.
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 1u);
}

TEST_F(DeathScreenTest, ComingBackToLifeHidesTheScreenAndRestartsTheTimers) {
    Die();
    w.Step(3.5);
    ASSERT_TRUE(hud->DeathPanelVisible());
    session->State().vitals.hp = 150;
    // With no time passing in this frame, both timers must read exactly 0 after the reset.
    w.Step(0.0);
    EXPECT_FALSE(hud->IsDead());
    EXPECT_FALSE(hud->DeathPanelVisible());
    EXPECT_EQ(hud->DeathElapsed(), 0.0f);
    EXPECT_EQ(hud->RevealElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.15f);
}

TEST(PlayerVitalsHUDTest, ASceneWithItsOwnGameOverCardNeverShowsTheHudDeathScreen) {
    SessionWorld w;
    w.Register("WithCard", [](engine::Scene& s) {
        GamePlay::Build(s);
        engine::GameObject::Create("Game Over").AddComponent<CardStandIn>();
    });
    LifeGameSession& s = w.Load("WithCard");
    auto* hud = s.GetComponent<PlayerVitalsHUD>();
    // The card is added while the scene is being built, so the HUD already knows of it once
    // loading is done.
    EXPECT_TRUE(hud->SharedGameOver());
    s.State().vitals.hp = 0;
    s.State().vitals.deathCause = "Kelaparan";
    // Five seconds go well past the 3.65 s that the HUD's own screen needs to appear and finish
    // growing.
    w.Run(5.0, 0.25);
    EXPECT_TRUE(hud->IsDead());
    EXPECT_FALSE(hud->DeathPanelVisible());
    EXPECT_EQ(GameplaySfx::Count("Death"), 1);  // the death is still heard
}

TEST(PlayerVitalsHUDTest, WithoutADeathScreenTheHudComplainsStopsItsStepAndStillDrawsMeters) {
    SessionWorld w;
    w.Register("Unprepared", [](engine::Scene& s) {
        GamePlay::Build(s);
        s.Find("Life Session")->GetComponent<PlayerVitalsHUD>()->deathScreen = nullptr;
    });
    // The capture must exist before the scene loads, because the error is logged during loading.
    engine::LogCapture log;
    LifeGameSession& s = w.Load("Unprepared");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, PlayerVitalsHUD::NotPrepared));
    auto* hud = s.GetComponent<PlayerVitalsHUD>();
    EXPECT_FALSE(hud->enabled());
    s.State().vitals.energy = 40.5;
    w.Step();
    // The meters are still refreshed while the HUD component is disabled. 40.5 is rounded up to
    // 41, and the small fall of one frame does not change that.
    EXPECT_EQ(w.Find(kStatus + "Energi Track/Value")->GetComponent<engine::Text>()->text, "41");
}

TEST(PlayerVitalsHUDTest, TheLabelBuilderMakesACentredLabelNamedAfterItsText) {
    SessionWorld w;
    w.Load("GamePlay");
    engine::GameObject& parent = w.active().CreateObject("Parent");
    engine::RectTransform::Of(parent);
    // One string serves as both the object's name and its text. The position comes before the size
    // in the arguments, and both are pairs of numbers, so they are easily swapped.
    engine::Text& label =
        PlayerVitalsHUD::Label(parent, "Energi", nullptr, 22, {10, -4}, {120, 30});
    EXPECT_EQ(label.gameObject().name(), "Energi");
    EXPECT_EQ(label.gameObject().parent(), &parent);
    EXPECT_EQ(label.text, "Energi");
    EXPECT_EQ(label.fontSize, 22);
    EXPECT_EQ(label.alignment, engine::TextAnchor::MiddleCenter);
    // The label takes no part in hit testing, so it does not catch presses meant for what lies
    // under it.
    EXPECT_FALSE(label.raycastTarget);
    EXPECT_EQ(label.color, PlayerVitalsHUD::LabelInk);
    auto* rect = label.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{120, 30}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{10, -4}));
}

}  // namespace
}  // namespace kv

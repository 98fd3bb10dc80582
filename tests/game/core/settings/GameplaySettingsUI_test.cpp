/*
 * Drives the settings window by its buttons and sliders in a running engine, and checks the game's
 * time scale, the audio volumes, the count of file writes and the active scene. Opening remembers
 * the time scale and sets it to 0; closing gives it back and writes the volumes if they changed.
 * The menu button closes the window and then leaves for "MainMenu", unless saving the life fails.
 * The fixture loads a fresh "GamePlay" for each test with the window closed. Time scale and
 * volumes are shared by the whole process, so a test that sets them relies on the fixture or on
 * its own steps to put them in order.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/online/PlayGamesSettings.h"
#include "tests/game/core/settings/SettingsFixture.h"

namespace kv {
namespace {

using SettingsWindowTest = testing::SettingsFixture;

// Ties go to the even neighbour: 0.125 gives 12.5 and so 12%, while 0.375 gives 37.5 and so 38%.
// Rounding halves up would show 13% for the first.
TEST(GameplaySettingsPercent, SingleProductRoundedHalfToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.015f and 0.575f land on .5 only as a single-precision product.
    for (Case c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.65f, "65%"}, Case{0.015f, "2%"},
                   Case{0.575f, "58%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}}) {
        EXPECT_EQ(GameplaySettingsUI::PercentText(c.value), c.text) << c.value;
    }
}

// The window is found by its full path, which ties it to the safe area. The parts that the first
// opening adds must still be null here, so code that uses them has to expect that.
TEST_F(SettingsWindowTest, BuiltHiddenUnderTheSafeAreaWithTheGearButton) {
    ASSERT_NE(ui_->OpenButton(), nullptr);
    EXPECT_TRUE(ui_->OpenButton()->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui_->IsOpen());
    engine::GameObject* window = engine_->scenes().Find(
        "Gameplay HUD/Safe Area/Gameplay Settings/Settings Window/Card/Close");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, &ui_->CloseButton()->gameObject());
    // Nothing of the first opening exists before it.
    EXPECT_EQ(ui_->MainMenuButton(), nullptr);
    EXPECT_EQ(ui_->SaveError(), nullptr);
}

TEST_F(SettingsWindowTest, OpeningShowsTheVolumesAndPausesTheGame) {
    GameAudioPreferences::SetEffects(0.375f);  // pending, not yet stored
    ui_->OpenButton()->Press();
    ASSERT_TRUE(ui_->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(ui_->EffectsSlider()->value(), 0.375f);
    // The disk starts empty, so 0.65 is the music volume that holds before one is stored.
    EXPECT_FLOAT_EQ(ui_->MusicSlider()->value(), 0.65f);
    EXPECT_EQ(ui_->EffectsValue()->text, "38%");
    EXPECT_EQ(ui_->MusicValue()->text, "65%");
    // Setting the sliders raised no change: the music is still only the stored value.
    GameAudioPreferences::Save();
    EXPECT_FLOAT_EQ(LifeSaveStore::Default().ReadPreferences().music, 0.65f);
}

// A time scale of 0 that the window did not set means another screen holds the game, and opening
// then would remember 0 as the value to give back.
TEST_F(SettingsWindowTest, OpeningIsRefusedWhileTheGameIsStoppedOrTheWindowHoldsThePause) {
    engine::Time::SetTimeScale(0.0f);  // another screen stopped the game
    ui_->Open();
    EXPECT_FALSE(ui_->IsOpen());
    EXPECT_FALSE(ui_->OwnsPause());

    // While the window holds the pause, another opening must not take over the time found then.
    engine::Time::SetTimeScale(0.5f);
    ui_->Open();
    engine::Time::SetTimeScale(1.0f);  // another screen gave a time scale back meanwhile
    // The window already holds the pause with 0.5 remembered. Were this opening accepted, 1.0
    // would replace it and the close below would give back the wrong speed.
    ui_->Open();
    ui_->Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(SettingsWindowTest, ClosingGivesBackTheTimeScaleFoundAtOpening) {
    // The 0.5 round tells giving back what was found from simply setting 1, which would pass the
    // first round as well.
    for (float before : {1.0f, 0.5f}) {
        engine::Time::SetTimeScale(before);
        ui_->Open();
        Frame();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        ui_->CloseButton()->Press();
        EXPECT_FALSE(ui_->IsOpen());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), before);
    }
    // A close without an owned pause changes nothing.
    engine::Time::SetTimeScale(0.0f);
    // The last opening remembered 0.5. Giving that back here would start a game that somebody else
    // has stopped.
    ui_->Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SettingsWindowTest, AChangeIsWrittenOnceAtCloseAndNoChangeWritesNothing) {
    // ProfileWrites waits for the writer thread before it counts, so a write still in the queue
    // cannot slip past the comparison.
    const int before = ProfileWrites();
    ui_->Open();
    ui_->Close();
    EXPECT_EQ(ProfileWrites(), before);

    ui_->Open();
    ui_->MusicSlider()->SetValue(0.125f);
    // Two moves of the slider before one close: the label and the music source follow at once, but
    // the file is written a single time and holds the last value, 0.2.
    ui_->MusicSlider()->SetValue(0.2f);
    EXPECT_EQ(ui_->MusicValue()->text, "20%");
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicSource()->Volume(), 0.2f);
    EXPECT_EQ(ProfileWrites(), before);
    ui_->Close();
    EXPECT_EQ(ProfileWrites(), before + 1);
    EXPECT_FLOAT_EQ(LifeSaveStore::Default().ReadPreferences().music, 0.2f);
}

TEST_F(SettingsWindowTest, EffectsAtZeroLeaveTheMusicAlone) {
    ui_->Open();
    ui_->EffectsSlider()->SetValue(0.0f);
    EXPECT_EQ(ui_->EffectsValue()->text, "0%");
    // Effects act through the listener's volume and music through its own source, so the source
    // must keep 0.65 while the listener is at 0.
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().ListenerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicSource()->Volume(), 0.65f);
}

TEST_F(SettingsWindowTest, FirstOpeningSplitsTheCloseButtonIntoMainMenuAndClose) {
    // Position and height are read before the first opening, because that opening narrows and
    // moves this same button.
    engine::RectTransform& closeRect = engine::RectTransform::Of(ui_->CloseButton()->gameObject());
    const engine::Vec2 former = closeRect.anchoredPosition();
    const float height = closeRect.sizeDelta().y;
    ui_->Open();
    engine::Button* menu = ui_->MainMenuButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().name(), "Main Menu");
    EXPECT_EQ(menu->gameObject().parent(), ui_->CloseButton()->gameObject().parent());
    engine::RectTransform& menuRect = engine::RectTransform::Of(menu->gameObject());
    for (engine::RectTransform* rect : {&menuRect, &closeRect}) {
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300.0f);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, height);
    }
    // Each button is 300 wide and they stand 324 apart, 162 to either side of the old position,
    // which leaves a gap of 24.
    EXPECT_FLOAT_EQ(menuRect.anchoredPosition().x, former.x - 162.0f);
    EXPECT_FLOAT_EQ(closeRect.anchoredPosition().x, former.x + 162.0f);
    // The Play Games block took the first opening's 140 extra units: the buttons sit 70 lower.
    const float buttonsY = former.y - PlayGamesSettings::Growth / 2;
    EXPECT_FLOAT_EQ(menuRect.anchoredPosition().y, buttonsY);
    EXPECT_FLOAT_EQ(closeRect.anchoredPosition().y, buttonsY);
    EXPECT_EQ(menu->GetComponentInChildren<engine::Text>(true)->text, "MENU UTAMA");

    engine::Text* error = ui_->SaveError();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->gameObject().name(), "Save Error");
    EXPECT_EQ(error->text, "Progres gagal disimpan. Coba lagi.");
    EXPECT_EQ(error->fontSize, 19);
    EXPECT_FALSE(error->raycastTarget);
    EXPECT_FALSE(error->gameObject().activeSelf());
    engine::RectTransform& errorRect = engine::RectTransform::Of(error->gameObject());
    EXPECT_EQ(errorRect.anchorMin().x, 0.5f);
    EXPECT_EQ(errorRect.anchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(errorRect.sizeDelta().x, 620.0f);
    EXPECT_FLOAT_EQ(errorRect.sizeDelta().y, 24.0f);
    EXPECT_FLOAT_EQ(errorRect.anchoredPosition().x, former.x);
    // The error line shares the old centre and sits 45 above the buttons, so it moves down with
    // them when the card grows.
    EXPECT_FLOAT_EQ(errorRect.anchoredPosition().y, buttonsY + 45.0f);

    // Later openings keep the one button where it is.
    ui_->Close();
    ui_->Open();
    EXPECT_EQ(ui_->MainMenuButton(), menu);
    EXPECT_FLOAT_EQ(closeRect.anchoredPosition().x, former.x + 162.0f);
    // Counting the panel's direct children catches a second copy that the pointer check above
    // would miss.
    int buttons = 0;
    engine::GameObject* panel = menu->gameObject().parent();
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        buttons += panel->GetChild(i)->GetComponent<engine::Button>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(buttons, 3) << "close, main menu and the Play Games connect button, once each";
    EXPECT_FLOAT_EQ(closeRect.anchoredPosition().y, buttonsY);
}

TEST_F(SettingsWindowTest, TheCopiedButtonLeavesForTheMainMenuAndTheCloseButtonOnlyCloses) {
    ui_->Open();
    // The menu button is a copy of this one, so each must keep to its own action: a close that
    // also asked for the main menu would show after the next frame.
    ui_->CloseButton()->Press();
    Frame();
    EXPECT_EQ(ActiveScene(), "GamePlay");

    ui_->Open();
    ui_->MusicSlider()->SetValue(0.3f);
    const int before = ProfileWrites();
    PressDuringFrame(*ui_->MainMenuButton());
    // The close happens within the pressed frame, so time runs again before the scene changes. No
    // life controller is in this scene, which makes the one write below that of the volumes.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ProfileWrites(), before + 1);  // the close saved the volumes
    Frame();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SettingsWindowTest, TheMainMenuButtonDoesNothingWhileTheWindowIsClosed) {
    ui_->Open();
    ui_->Close();
    PressDuringFrame(*ui_->MainMenuButton());  // a tap that comes in after the window closed
    // A scene load asked for inside a frame takes effect in the next, so without this second frame
    // the check would pass too early.
    Frame();
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

TEST_F(SettingsWindowTest, OpeningIsRefusedWhenThePlayerIsDead) {
    // WithLife loads the scene anew and points ui_ at the new window; anything fetched from the
    // old one before this call is gone.
    LifeGameSession& life = WithLife();
    life.State().vitals.hp = 0;
    ui_->Open();
    EXPECT_FALSE(ui_->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsWindowTest, AFailedSaveKeepsTheGamePausedWithTheErrorLineUntilASaveWorks) {
    WithLife();
    ui_->Open();
    // The failure is set after the opening, so it meets the save that the menu button asks for.
    // With it the leaving stops: the scene stays, the window stays open and time stays at 0.
    faulty_.FailAlways(engine::FileOp::ReplaceAtomic);
    PressDuringFrame(*ui_->MainMenuButton());
    Frame();
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_TRUE(ui_->IsOpen());
    EXPECT_TRUE(ui_->SaveError()->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // The line belongs to that attempt: a new opening starts without it.
    faulty_.Heal();
    ui_->Close();
    ui_->Open();
    EXPECT_FALSE(ui_->SaveError()->gameObject().activeSelf());

    // With the disk working again the same button saves, gives the time back and leaves, so one
    // failure does not block later attempts.
    PressDuringFrame(*ui_->MainMenuButton());
    Frame();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsWindowTest, DisablingTheWindowGivesTheTimeScaleBack) {
    ui_->Open();
    ui_->SetEnabled(false);
    EXPECT_FALSE(ui_->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    ui_->SetEnabled(true);
    ui_->Open();
    // The time scale is global and outlives the scene. If the window did not give it back on its
    // way out, the main menu would start with time stopped. ui_ points to a destroyed object from
    // here on.
    engine_->scenes().LoadScene("MainMenu");  // the scene unloads with the window open
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace kv

/*
 * Drives the open and close sounds of windows through ShowUI and HideUI and counts what is then
 * playing. Each test gets its own clip folder, reset statics, a new scene and two hidden windows.
 * The two clips differ in length, and that length is how the counters tell an opening sound from a
 * closing one. Clip store, audio system and sound statics are shared by the process, so set-up and
 * tear-down have to stay paired.
 */
#include "game/core/ui/SpeechBubbleSfx.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/SpeechBubbleSfxSource.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using kv::PhoneScreen;
using kv::SpeechBubbleSfx;

// Two-second open and close clips in a scratch folder, the silent audio device, two windows.
class SpeechBubbleSfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kv-panel-sfx-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Sound");
        // At 1000 samples per second these last 2 s and 3 s. They must stay different, and long
        // enough to be still playing when the counts are taken.
        WriteClip("OpenHUD", 2000);
        WriteClip("CloseHUD", 3000);
        roots_ = engine::AudioClipStore::Instance().Roots();
        engine::AudioClipStore::Instance().SetRoots({dir_.string()});
        // Clips already loaded from the former roots must go, or they could be played in place of
        // the ones just written.
        engine::AudioClipStore::Instance().Clear();
        engine::AudioSystem::Instance().SetBackend(nullptr);
        SpeechBubbleSfx::ResetStatics();
        kit_ = std::make_unique<kvtest::KitScene>();
        // The windows hang from the kit's safe area, so they can be made only once the kit exists.
        first_ = &Window("Shop UI");
        second_ = &Window("Bag UI");
    }
    // Also called by hand between the rows of the table test, so it has to leave everything ready
    // for another SetUp. The scene goes first, before the statics and clips it may use.
    void TearDown() override {
        kit_.reset();
        SpeechBubbleSfx::ResetStatics();
        engine::AudioClipStore::Instance().SetRoots(roots_);
        engine::AudioClipStore::Instance().Clear();
        fs::remove_all(dir_);
    }
    void WriteClip(const std::string& name, std::size_t samples) {
        engine::AudioClip clip;
        clip.sampleRate = 1000;
        clip.samples.assign(samples, 300);
        auto bytes = engine::EncodeWav(clip);
        // The temporary stream closes the file at the end of the statement, so the clip is
        // complete before it is loaded.
        std::ofstream(dir_ / "Sound" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    GameObject& Window(const std::string& name) {
        GameObject& w = PhoneScreen::Stretch(name, kit_->safe()).gameObject();
        // Windows begin hidden, since showing one that is already active makes no sound.
        w.SetActive(false);
        return w;
    }
    // Sounds now playing whose clip is `length` seconds long (open 2 s, close 3 s).
    int Playing(double length) const {
        // There is no source until a sound has been played; that counts as nothing playing.
        kv::SpeechBubbleSfxSource* source = SpeechBubbleSfx::Source();
        if (source == nullptr)
            return 0;
        int n = 0;
        for (std::size_t i = 0; i < source->voiceCount(); ++i) {
            const engine::AudioSource& v = source->voice(i);
            // The exact comparison works because 2000 / 1000 and 3000 / 1000 are whole numbers,
            // which a double holds without error.
            n += v.IsPlaying() && v.Clip() && v.Clip()->LengthSeconds() == length ? 1 : 0;
        }
        return n;
    }
    int Opens() const { return Playing(2.0); }
    int Closes() const { return Playing(3.0); }

    fs::path dir_;
    std::vector<std::string> roots_;
    std::unique_ptr<kvtest::KitScene> kit_;
    GameObject* first_ = nullptr;
    GameObject* second_ = nullptr;
};

TEST_F(SpeechBubbleSfxTest, OpenAndCloseSoundsFollowTheWindowsShownThroughShowUI) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, GameObject&)> act;
        bool firstActive;
        int opens, closes;
    };
    // No frame runs inside a row, so all its calls share one frame. Opening sounds add up, but
    // closing sounds merge: two windows shown and hidden give 2 and 1. A close is silent for a
    // window that ShowUI did not open, or one that its hidden parent already keeps off the screen.
    // In the "hide twice" row the last call finds the window closed and adds nothing.
    const Case cases[] = {
        {"show", [](GameObject& a, GameObject&) { SpeechBubbleSfx::ShowUI(&a); }, true, 1, 0},
        {"show an active window",
         [](GameObject& a, GameObject&) {
             a.SetActive(true);
             SpeechBubbleSfx::ShowUI(&a);
         },
         true, 0, 0},
        {"show and hide",
         [](GameObject& a, GameObject&) {
             SpeechBubbleSfx::ShowUI(&a);
             SpeechBubbleSfx::HideUI(&a);
         },
         false, 1, 1},
        {"hide a window opened directly",
         [](GameObject& a, GameObject&) {
             a.SetActive(true);
             SpeechBubbleSfx::HideUI(&a);
         },
         false, 0, 0},
        {"two windows close in one frame",
         [](GameObject& a, GameObject& b) {
             SpeechBubbleSfx::ShowUI(&a);
             SpeechBubbleSfx::ShowUI(&b);
             SpeechBubbleSfx::HideUI(&a);
             SpeechBubbleSfx::HideUI(&b);
         },
         false, 2, 1},
        {"hide a window whose parent is hidden",
         [](GameObject& a, GameObject&) {
             SpeechBubbleSfx::ShowUI(&a);
             a.parent()->SetActive(false);
             SpeechBubbleSfx::HideUI(&a);
             a.parent()->SetActive(true);
         },
         false, 1, 0},
        {"hide twice",
         [](GameObject& a, GameObject&) {
             SpeechBubbleSfx::ShowUI(&a);
             SpeechBubbleSfx::HideUI(&a);
             SpeechBubbleSfx::ShowUI(&a);
             SpeechBubbleSfx::HideUI(&a);
             SpeechBubbleSfx::HideUI(&a);
         },
         false, 2, 1},
        {"missing windows",
         [](GameObject&, GameObject&) {
             SpeechBubbleSfx::ShowUI(nullptr);
             SpeechBubbleSfx::HideUI(nullptr);
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts each row with new windows and no sounds playing. The framework's own TearDown
        // later pairs with the last SetUp made here.
        TearDown();
        SetUp();
        c.act(*first_, *second_);
        EXPECT_EQ(first_->activeSelf(), c.firstActive) << c.what;
        EXPECT_EQ(Opens(), c.opens) << c.what;
        EXPECT_EQ(Closes(), c.closes) << c.what;
    }
}

TEST_F(SpeechBubbleSfxTest, ClosingInALaterFrameSoundsAgain) {
    SpeechBubbleSfx::ShowUI(first_);
    SpeechBubbleSfx::ShowUI(second_);
    SpeechBubbleSfx::HideUI(first_);
    // The frame between the two closes is what lets the second one sound. The first lasts 3 s and
    // is still playing, so both are counted.
    kit_->Frame();
    SpeechBubbleSfx::HideUI(second_);
    EXPECT_EQ(Closes(), 2);
    // Hiding also clears the mark that the window was opened through ShowUI.
    EXPECT_FALSE(SpeechBubbleSfx::WasOpened(first_));
}

TEST_F(SpeechBubbleSfxTest, SoundsKeepPlayingThroughAListenerPause) {
    // The pause is set before Play, so the sound has to start, and count as playing, while the
    // listener is paused.
    engine::AudioSystem::Instance().SetListenerPaused(true);
    SpeechBubbleSfx::Play();
    EXPECT_EQ(Opens(), 1);
    // The pause belongs to the shared audio system, so it is lifted before the remaining checks.
    engine::AudioSystem::Instance().SetListenerPaused(false);
    const engine::AudioSource& voice = SpeechBubbleSfx::Source()->voice(0);
    EXPECT_TRUE(voice.IgnoreListenerPause());
    // The pause is ignored but the listener's volume is not, so a lowered master volume still
    // applies to these sounds.
    EXPECT_FALSE(voice.IgnoreListenerVolume());
    EXPECT_EQ(voice.Volume(), 1.0f);
    EXPECT_EQ(SpeechBubbleSfx::Source()->gameObject().name(), "Speech Bubble SFX");
    // Living in the persistent scene, the source is not removed when another scene is loaded, so a
    // closing sound can play on.
    EXPECT_TRUE(SpeechBubbleSfx::Source()->gameObject().scene()->isPersistent());
}

TEST_F(SpeechBubbleSfxTest, ShowingAModalBackdropCoversTheScreen) {
    GameObject& settings = Window("Settings Window");
    // An image on the window itself with content beneath makes it a modal backdrop, and ShowUI
    // then adds the blocker that this test looks for.
    settings.AddComponent<engine::Image>();
    PhoneScreen::Box("Content", settings, 0, 0, 10, 10);
    SpeechBubbleSfx::ShowUI(&settings);
    EXPECT_NE(settings.GetComponent<kv::FullScreenModalBlocker>(), nullptr);
    EXPECT_EQ(Opens(), 1);
}

TEST_F(SpeechBubbleSfxTest, MissingSoundsAreSilent) {
    fs::remove_all(dir_ / "Sound");
    // Deleting the files is not enough: a clip still held by the store would play, so the store is
    // emptied afterwards.
    engine::AudioClipStore::Instance().Clear();
    SpeechBubbleSfx::ShowUI(first_);
    SpeechBubbleSfx::HideUI(first_);
    // The window must open and close as usual without its sounds.
    EXPECT_FALSE(first_->activeSelf());
    // With no clip to play, not even the source object is created.
    EXPECT_EQ(SpeechBubbleSfx::Source(), nullptr);
}

}  // namespace

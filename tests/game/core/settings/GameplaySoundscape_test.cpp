/*
 * Checks how changes in the life state become sounds: a test writes to the session's state, steps
 * a frame and compares the number of plays that GameplaySfx counted. The soundscape compares each
 * frame with the one before, so a change is heard only after a Frame call, and once. Cooldowns run
 * on real time, which the tests move on with long frames. Fades, footsteps and engine tone are
 * tried directly through static functions. The clip store, audio system and file system are shared
 * by the process, so the fixture sets them up before the engine exists and restores them after it
 * is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/MemoryFileSystem.h"
#include "game/core/hud/GameplaySoundscape.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Soundscape = GameplaySoundscape;

// A side-view scene with its life controller, the silent audio backend and short clips in a
// temporary folder.
class GameplaySoundscapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test runs at the same time from deleting each
        // other's clips.
        dir_ = fs::temp_directory_path() / ("kv-soundscape-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "GameplaySfx");
        for (const char* name : {"MoneyIn", "MoneyOut", "Sleep", "Wake", "Warning", "GearLoop"}) {
            WriteClip(name);
        }
        // The old roots are kept for TearDown. Clips and roots must be in place before anything is
        // played, since a name without a clip file does not start.
        roots_ = engine::AudioClipStore::Instance().Roots();
        engine::AudioClipStore::Instance().SetRoots({dir_.string()});
        engine::AudioSystem::Instance().SetBackend(nullptr);
        engine::SetSharedFileSystem(&disk_);
        engine::SetPersistentDataPath("/data");
        GameplaySfx::ResetStatics();
        engine_ = std::make_unique<engine::Engine>();
        GameplaySfx::Boot();
        // Both scenes are built alike and differ only in name, so a different result in the cash
        // test can come only from the scene's name.
        for (const char* scene : {"GamePlay", "HighwaySilver"}) {
            engine_->scenes().RegisterScene(scene, [](engine::Scene&) {
                engine::GameObject& life = engine::GameObject::Create("Life");
                life.AddComponent<LifeGameSession>();
                life.AddComponent<GameplaySoundscape>();
            });
        }
    }
    void TearDown() override {
        // The engine goes first, while the audio, the disk and the clip folder that its components
        // use are still there.
        engine_.reset();
        GameplaySfx::ResetStatics();
        engine::AudioClipStore::Instance().SetRoots(roots_);
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
        fs::remove_all(dir_);
    }
    void WriteClip(const std::string& name) {
        engine::AudioClip clip;
        clip.sampleRate = 1000;
        // A constant non-zero signal, at most 0.2 s long at this rate, is enough: the tests look
        // at counts, volumes and playing state, not at the sound itself.
        clip.samples.assign(200, 500);
        auto bytes = engine::EncodeWav(clip);
        std::ofstream(dir_ / "GameplaySfx" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Loads the scene and runs its first frames; the life controller adds the soundscape.
    void Enter(const char* scene) {
        // A failed ASSERT leaves only this function, not the test that called it. session_ and
        // soundscape_ belong to the scene loaded last, so each call replaces them.
        ASSERT_TRUE(engine_->scenes().LoadScene(scene));
        Frame();
        Frame();
        session_ = LifeGameSession::FindInScene(engine_->scenes().activeScene());
        ASSERT_NE(session_, nullptr);
        soundscape_ = session_->GetComponent<Soundscape>();
        ASSERT_NE(soundscape_, nullptr);
        ASSERT_TRUE(soundscape_->Ready());
    }
    void Frame(double seconds = 1.0 / 60.0) {
        // The engine steps first, so the audio update of the same length takes in what the
        // components asked for in this frame.
        engine_->Step(seconds);
        engine::AudioSystem::Instance().Update(seconds);
    }
    PlayerVitals& Vitals() { return session_->State().vitals; }

    fs::path dir_;
    std::vector<std::string> roots_;
    engine::MemoryFileSystem disk_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    LifeGameSession* session_ = nullptr;
    Soundscape* soundscape_ = nullptr;
};

// Income is silent on "HighwaySilver" while spending is heard there, so the exception covers one
// direction only and not the whole scene.
TEST_F(GameplaySoundscapeTest, CashChangesSoundExceptIncomeOnTheHighway) {
    struct Case {
        const char* scene;
        int change;
        int moneyIn;
        int moneyOut;
    };
    for (Case c : {Case{"GamePlay", 5000, 1, 0}, Case{"GamePlay", -5000, 0, 1},
                   Case{"HighwaySilver", 5000, 0, 0}, Case{"HighwaySilver", -5000, 0, 1}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.change));
        Enter(c.scene);
        // Counts run on through all the cases of the test, so each case compares with its own
        // start.
        const int in = GameplaySfx::Count("MoneyIn");
        const int out = GameplaySfx::Count("MoneyOut");
        session_->State().money += c.change;
        Frame();
        Frame();  // the change sounds once, not every frame
        EXPECT_EQ(GameplaySfx::Count("MoneyIn") - in, c.moneyIn);
        EXPECT_EQ(GameplaySfx::Count("MoneyOut") - out, c.moneyOut);
        Frame(1.0);  // past the cooldown
    }
}

TEST_F(GameplaySoundscapeTest, FallingAsleepAndWakingSoundWhileAlive) {
    Enter("GamePlay");
    // Only the change of the flag sounds: setting it gives one Sleep and clearing it one Wake,
    // with a frame between so that both states are seen.
    session_->SetSleepInProgress(true);
    Frame();
    session_->SetSleepInProgress(false);
    Frame();
    EXPECT_EQ(GameplaySfx::Count("Sleep"), 1);
    EXPECT_EQ(GameplaySfx::Count("Wake"), 1);

    // Dead at the moment of falling asleep: the flag changes as before, but the count must stay at
    // 1.
    Vitals().hp = 0;
    session_->SetSleepInProgress(true);
    Frame();
    EXPECT_EQ(GameplaySfx::Count("Sleep"), 1);
}

TEST_F(GameplaySoundscapeTest, TheWarningSoundsOnEnteringDangerAtMostEveryThirtySeconds) {
    Enter("GamePlay");
    engine::Time::SetTimeScale(0.0f);  // the body stands still; sounds keep real time
    auto setHp = [this](double hp) {
        Vitals().hp = hp;
        Frame();
    };
    // The limit belongs to the danger: 20 warns, 21 is out of it. Moving between the two makes a
    // new entry each time.
    setHp(20);
    setHp(20);  // staying in danger plays nothing more
    EXPECT_EQ(GameplaySfx::Count("Warning"), 1);
    const double first = engine::Time::unscaledTimeAsDouble();

    Frame(10.0);
    setHp(21);
    setHp(20);  // back in danger within 30 s of the warning
    EXPECT_EQ(GameplaySfx::Count("Warning"), 1);

    setHp(21);
    // About 10.05 s have passed since the first warning, so this frame lasts about 19.95 s and
    // brings the clock to 30 s. The entry that stayed silent at 10 s must not have started the
    // wait again, or the next warning would be missing.
    Frame(first + 30.0 - engine::Time::unscaledTimeAsDouble());
    setHp(20);  // 30 s after the first warning, whatever happened between
    EXPECT_EQ(GameplaySfx::Count("Warning"), 2);
}

// Health warns at 20 or below and the other meters at 10 or below, so 21 with 10.5 for the rest is
// just outside. Each of the first three cases lowers a single meter, which shows that one is
// enough.
TEST_F(GameplaySoundscapeTest, AnyLowMeterIsDangerButNotWhileAsleepOrDead) {
    struct Case {
        const char* what;
        double hp, energy, hunger, hydration;
        bool asleep;
        int warnings;
    };
    Enter("GamePlay");
    engine::Time::SetTimeScale(0.0f);
    // The dead case goes last: death is handled once.
    for (Case c :
         {Case{"energy", 100, 10, 80, 80, false, 1}, Case{"hunger", 100, 80, 10, 80, false, 1},
          Case{"hydration", 100, 80, 80, 10, false, 1},
          Case{"all above", 21, 10.5, 10.5, 10.5, false, 0},
          Case{"asleep", 15, 80, 80, 80, true, 0}, Case{"dead", 0, 80, 80, 80, false, 0}}) {
        SCOPED_TRACE(c.what);
        Vitals().hp = 100;
        Vitals().energy = Vitals().hunger = Vitals().hydration = 80;
        session_->SetSleepInProgress(false);
        // This frame also lets the soundscape see the healthy state. Without it the next case
        // would count as staying in danger and play nothing.
        Frame(31.0);  // out of danger, past the last warning
        const int before = GameplaySfx::Count("Warning");
        // Sleep and the meters are set before the same frame, so the soundscape never sees the low
        // health with the player awake.
        session_->SetSleepInProgress(c.asleep);
        Vitals().hp = c.hp;
        Vitals().energy = c.energy;
        Vitals().hunger = c.hunger;
        Vitals().hydration = c.hydration;
        Frame();
        EXPECT_EQ(GameplaySfx::Count("Warning") - before, c.warnings);
    }
}

TEST_F(GameplaySoundscapeTest, SetUpMakesTheLoopsSilentAndWithoutAPlayerNoEngine) {
    Enter("GamePlay");
    ASSERT_NE(soundscape_->LocalAudio(), nullptr);
    ASSERT_NE(soundscape_->FootstepAudio(), nullptr);
    EXPECT_EQ(soundscape_->LocalAudio()->Priority(), 200);
    EXPECT_EQ(soundscape_->FootstepAudio()->Priority(), 95);
    EXPECT_TRUE(soundscape_->FootstepAudio()->Loop());
    EXPECT_FALSE(soundscape_->FootstepAudio()->IsPlaying());
    // The scene holds no player, and the engine source is then not made at all, so code that uses
    // it has to check for null. The other two sources exist from the start; the footsteps loop is
    // ready but not playing.
    EXPECT_EQ(soundscape_->EngineAudio(), nullptr);
    EXPECT_EQ(soundscape_->LocalName(), "");
}

TEST_F(GameplaySoundscapeTest, ANamedLoopFadesAtSevenHundredthsPerSecond) {
    Enter("GamePlay");
    // A source of the test's own, because the soundscape drives its sources in each frame and
    // would disturb the volumes measured here.
    auto source = engine::AudioSystem::Instance().CreateSource();
    source->SetLoop(true);
    source->SetVolume(0.0f);
    std::string current;
    auto second = [&](std::string_view wanted, float target) {
        // SetLoop takes its step from the length of the last frame, so a frame of one second
        // before each call makes a step of 0.07.
        Frame(1.0);
        Soundscape::SetLoop(*source, current, wanted, target);
    };
    second(Soundscape::GearLoop, 1.0f);  // silent already: swapped at once, then up
    EXPECT_EQ(current, "GearLoop");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Volume(), 0.07f, 1e-5);
    second(Soundscape::GearLoop, 1.0f);
    EXPECT_NEAR(source->Volume(), 0.14f, 1e-5);

    // Another loop first fades the old one out, whatever its own target.
    second("Other", 1.0f);
    EXPECT_EQ(current, "GearLoop");
    EXPECT_NEAR(source->Volume(), 0.07f, 1e-5);
    // This second ends the fade-out, and the same call swaps the name and starts upward, so the
    // volume reads 0.07 again. The name is taken over even though nothing can play.
    second("Other", 1.0f);
    EXPECT_EQ(current, "Other");
    EXPECT_FALSE(source->IsPlaying());  // no such clip
    EXPECT_NEAR(source->Volume(), 0.07f, 1e-5);

    // An empty name asks for no loop. It goes through the same fade, so the old name stays until
    // the volume has run down.
    second("", 0.0f);
    second("", 0.0f);
    EXPECT_EQ(current, "");
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

TEST_F(GameplaySoundscapeTest, SuspensionPausesTheNamedLoopAndTheStepsUntilFocusReturns) {
    Enter("GamePlay");
    // Focus is handled at once, without a frame in between. While paused, a change of cash makes
    // no sound.
    engine_->SendFocus(false);
    EXPECT_TRUE(soundscape_->Paused());
    session_->State().money -= 100;
    Frame();
    EXPECT_EQ(GameplaySfx::Count("MoneyOut"), 0);
    engine_->SendFocus(true);
    EXPECT_FALSE(soundscape_->Paused());
}

TEST(GameplaySoundscapeRules, FootstepsNeedAWalkingPlayerThatDidNotJump) {
    // The base case is plain walking: 0.04 units from the previous position, about what a speed of
    // 2.3 covers in a sixtieth of a second. Each case below breaks one condition, so a failure
    // names the rule that went wrong.
    Soundscape::WalkFrame walking;
    walking.player.input = {1, 0};
    walking.player.velocity = {2.3f, 0};
    walking.player.position = {10.04f, 0};
    walking.previousPosition = {10, 0};
    struct Case {
        const char* what;
        void (*change)(Soundscape::WalkFrame&);
        bool audible;
    };
    for (Case c : {
             Case{"walking", [](Soundscape::WalkFrame&) {}, true},
             Case{"placed 5 units away", [](Soundscape::WalkFrame& f) { f.player.position.x = 15; },
                  false},
             Case{"riding", [](Soundscape::WalkFrame& f) { f.player.riding = true; }, false},
             Case{"locked", [](Soundscape::WalkFrame& f) { f.player.locked = true; }, false},
             Case{"hit", [](Soundscape::WalkFrame& f) { f.player.takingHit = true; }, false},
             Case{"dead", [](Soundscape::WalkFrame& f) { f.alive = false; }, false},
             Case{"asleep", [](Soundscape::WalkFrame& f) { f.asleep = true; }, false},
             Case{"paused game", [](Soundscape::WalkFrame& f) { f.timeScale = 0; }, false},
             Case{"no input",
                  [](Soundscape::WalkFrame& f) {
                      // Not quite zero: an input this small still counts as none, so a stick
                      // slightly off centre makes no steps.
                      f.player.input = {0.03f, 0};
                  },
                  false},
             Case{"against a wall", [](Soundscape::WalkFrame& f) { f.player.velocity = {}; },
                  false},
         }) {
        Soundscape::WalkFrame f = walking;
        c.change(f);
        EXPECT_EQ(Soundscape::FootstepsAudible(f), c.audible) << c.what;
    }
}

TEST(GameplaySoundscapeRules, EngineToneFollowsTheSpeed) {
    struct Case {
        float speed;
        float volume;
        float pitch;
    };
    for (Case c : {Case{6.2f, 0.8f, 1.18f}, Case{0.0f, 0.3f, 1.0f}, Case{3.1f, 0.55f, 1.09f},
                   Case{9.0f, 0.8f, 1.18f}}) {
        // With a top speed of 6.2, volume runs from 0.3 to 0.8 and pitch from 1.0 to 1.18 in a
        // straight line. Half speed, 3.1, gives 0.3 + 0.25 = 0.55 and 1.0 + 0.09 = 1.09. A speed
        // of 9 is held at the top values.
        const Soundscape::EngineTone tone = Soundscape::EngineToneAt(c.speed, 6.2f);
        EXPECT_NEAR(tone.volume, c.volume, 1e-6) << c.speed;
        EXPECT_NEAR(tone.pitch, c.pitch, 1e-6) << c.speed;
    }
}

}  // namespace
}  // namespace kv

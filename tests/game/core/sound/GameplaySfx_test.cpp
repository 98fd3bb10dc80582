/*
 * Exercises the rules that decide whether a requested sound effect gets a voice: the cooldown per
 * name, the fixed pool of voices, restarting a running sound, and dropping requests while the game
 * is away or the listener is paused. The fixture writes short WAV clips to a temporary folder,
 * points the clip store at it and boots the player in a running engine. Tests call Play, move time
 * on with Wait, then read play counts and voice states. The clip store, audio system and player
 * are process-wide, so teardown restores the clip roots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/core/sound/GameplaySfx.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A world with a running engine, the silent audio backend and clips in a temporary folder.
class GameplaySfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("kv-sfx-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "GameplaySfx");
        // Hit and Whistle still sound after a wait of half a second, while Click is over within
        // 0.05 s.
        WriteClip("Hit", 2.0);
        WriteClip("Whistle", 2.0);
        WriteClip("Click", 0.05);
        savedRoots_ = engine::AudioClipStore::Instance().Roots();
        engine::AudioClipStore::Instance().SetRoots({dir_.string()});
        engine::AudioSystem::Instance().SetBackend(nullptr);
        engine::AudioSystem::Instance().SetListenerPaused(false);
        // Cleared before Boot, so no counts or cooldowns carry over from the previous test.
        GameplaySfx::ResetStatics();
        engine_ = std::make_unique<engine::Engine>();
        GameplaySfx::Boot();
        ASSERT_NE(GameplaySfx::Instance(), nullptr);
    }
    void TearDown() override {
        engine_.reset();
        GameplaySfx::ResetStatics();
        // The game's own clips again, for the tests that run after this one.
        engine::AudioClipStore::Instance().SetRoots(savedRoots_);
        fs::remove_all(dir_);
    }
    // At 1000 samples per second the sample count equals the length in milliseconds: 0.05 s gives
    // 50 samples.
    void WriteClip(const std::string& name, double seconds) {
        engine::AudioClip clip;
        clip.sampleRate = 1000;
        clip.samples.assign(static_cast<std::size_t>(seconds * 1000), 500);
        auto bytes = engine::EncodeWav(clip);
        std::ofstream(dir_ / "GameplaySfx" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Advances real time: the engine's unscaled clock and the audio device together.
    void Wait(double seconds) {
        engine_->Step(seconds);
        engine::AudioSystem::Instance().Update(seconds);
    }
    // Counts the voices sounding right now, whereas GameplaySfx::Count tells how often a name has
    // been played.
    int Busy() const {
        int n = 0;
        for (int i = 0; i < GameplaySfx::VoiceCount; ++i) {
            n += GameplaySfx::Instance()->Voice(i).IsPlaying() ? 1 : 0;
        }
        return n;
    }

    fs::path dir_;
    std::vector<std::string> savedRoots_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(GameplaySfxTest, CooldownHoldsTheSameNameBack) {
    struct Case {
        double gap;
        int plays;
    };
    // Each case needs a fresh engine and cleared statics, or the plays of the first would count in
    // the second. With a cooldown of 0.12 s, a gap of 0.10 s leaves one play and a gap of 0.13 s
    // gives two.
    for (Case c : {Case{0.10, 1}, Case{0.13, 2}}) {
        engine_.reset();
        GameplaySfx::ResetStatics();
        engine_ = std::make_unique<engine::Engine>();
        Wait(1.0);
        GameplaySfx::Play("Hit", 1.0f, 0.12f, true);
        Wait(c.gap);
        GameplaySfx::Play("Hit", 1.0f, 0.12f, true);
        EXPECT_EQ(GameplaySfx::Count("Hit"), c.plays) << "gap " << c.gap;
    }
}

TEST_F(GameplaySfxTest, TwelveBusyVoicesDropTheNextSoundWithoutStartingItsCooldown) {
    // A cooldown of zero lets one name fill the whole pool without any time passing.
    for (int i = 0; i < GameplaySfx::VoiceCount; ++i)
        GameplaySfx::Play("Hit", 1.0f, 0.0f);
    EXPECT_EQ(Busy(), 12);
    // Asks for a 5 s cooldown. If the dropped request had started it, the retry 2.5 s later would
    // be refused as well.
    GameplaySfx::Play("Whistle", 1.0f, 5.0f);
    EXPECT_EQ(GameplaySfx::Count("Whistle"), 0);
    Wait(2.5);  // the hits end; the whistle was never held back by a cooldown
    GameplaySfx::Play("Whistle", 1.0f, 5.0f);
    EXPECT_EQ(GameplaySfx::Count("Whistle"), 1);
}

TEST_F(GameplaySfxTest, RestartExistingReusesTheSameVoice) {
    GameplaySfx::Play("Click");
    // Click takes voice 0 and the whistle voice 1. The last argument makes the second whistle
    // rewind voice 1, although voice 0 is free again by then.
    GameplaySfx::Play("Whistle", 1.0f, 0.0f, false, true);
    Wait(0.5);
    GameplaySfx::Play("Whistle", 1.0f, 0.0f, false, true);
    const auto& voice = GameplaySfx::Instance()->Voice(1);
    EXPECT_EQ(voice.Clip()->name, "Whistle");
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.0, 1e-9);
    EXPECT_EQ(Busy(), 1);  // the click is over; only the restarted whistle sounds
}

TEST_F(GameplaySfxTest, VolumeIsClampedAndMissingClipsPlayNothing) {
    // Zero cooldowns let both hits through, so they land in voices 0 and 1: 1.5 is clamped to 1
    // and -1 to 0.
    GameplaySfx::Play("Hit", 1.5f, 0.0f);
    EXPECT_FLOAT_EQ(GameplaySfx::Instance()->Voice(0).Volume(), 1.0f);
    GameplaySfx::Play("Hit", -1.0f, 0.0f);
    EXPECT_FLOAT_EQ(GameplaySfx::Instance()->Voice(1).Volume(), 0.0f);
    GameplaySfx::Play("NoSuchSound");
    EXPECT_EQ(GameplaySfx::Count("NoSuchSound"), 0);
    EXPECT_EQ(GameplaySfx::Clip("NoSuchSound"), nullptr);
    // The hit at volume zero still counts as played. The missing clip adds nothing and leaves the
    // last name as it was.
    EXPECT_EQ(GameplaySfx::PlayedCount(), 2);
    EXPECT_EQ(GameplaySfx::LastPlayed(), "Hit");
}

TEST_F(GameplaySfxTest, SoundsAskedForWhileAwayAreDroppedNotQueued) {
    GameplaySfx::Play("Hit", 1.0f, 0.0f);
    engine_->SendFocus(false);
    EXPECT_EQ(Busy(), 0);
    GameplaySfx::Play("Whistle");
    engine_->SendFocus(true);
    // Gives a queued request time to come out, so the zero count below shows that it was dropped.
    Wait(0.1);
    EXPECT_EQ(GameplaySfx::Count("Whistle"), 0);
    GameplaySfx::Play("Whistle");
    EXPECT_EQ(GameplaySfx::Count("Whistle"), 1);
}

TEST_F(GameplaySfxTest, ListenerPauseDropsSounds) {
    engine::AudioSystem::Instance().SetListenerPaused(true);
    GameplaySfx::Play("Hit");
    engine::AudioSystem::Instance().SetListenerPaused(false);
    EXPECT_EQ(GameplaySfx::Count("Hit"), 0);
}

}  // namespace
}  // namespace kv

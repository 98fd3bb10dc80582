/*
 * Checks that volume changes take effect at once, reach the disk through a save, and survive
 * failed writes and a restart. Each test boots the preferences over an in-memory disk wrapped in a
 * file system that can be told to fail. It then compares the values the preferences report, the
 * live source and listener, and a fresh read of the stored record. Saves go through a shared
 * writer, so the failure tests flush it and step the engine before judging the outcome. All of
 * this state is process-wide, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/sound/GameAudioPreferences.h"

namespace kv {
namespace {

// Preferences over an in-memory disk that can be made to fail.
class GameAudioPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wrapper is installed rather than disk_ itself, so tests can count and fail the
        // operations passing through it.
        engine::SetSharedFileSystem(&faulty_);
        engine::SetPersistentDataPath("/data");
        engine::AudioSystem::Instance().SetBackend(nullptr);
        GameAudioPreferences::Reset();
        engine_ = std::make_unique<engine::Engine>();
    }
    // The writer has to be drained while this fixture's file system is still installed. The shared
    // pointer is cleared after that, before the members it points at are destroyed.
    void TearDown() override {
        engine_.reset();                   // closing windows may hand the volumes over once more
        LifeSaveWriter::Shared().Flush();  // nothing may still write to this test's disk
        GameAudioPreferences::Reset();
        engine::AudioSystem::Instance().SetListenerVolume(1.0f);
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    // Reads through the store instead of asking the preferences, so a test sees what was written
    // and not the values held in memory.
    LifeSavePreferences StoredOnDisk() { return LifeSaveStore::Default().ReadPreferences(); }

    engine::MemoryFileSystem disk_;
    // Built from disk_, so disk_ must stay declared above it: members are constructed in
    // declaration order.
    engine::FaultyFileSystem faulty_{disk_};
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(GameAudioPreferencesTest, BootStartsTheMusicAtTheStoredVolume) {
    GameAudioPreferences::Boot();
    engine::AudioSource* music = GameAudioPreferences::MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IgnoreListenerVolume());
    EXPECT_EQ(music->Priority(), 220);
    // Nothing is stored on this fresh disk, so 0.65 here and 1.0 for the listener are the
    // defaults.
    EXPECT_FLOAT_EQ(music->Volume(), 0.65f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().ListenerVolume(), 1.0f);
}

TEST_F(GameAudioPreferencesTest, ChangesApplyAtOnceAndAreWrittenOnlyBySave) {
    GameAudioPreferences::Boot();
    GameAudioPreferences::SetEffects(0.0f);
    // Out of range on purpose: 1.7 is clamped to 1.0, in the live source as well as in the saved
    // record.
    GameAudioPreferences::SetMusic(1.7f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().ListenerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicSource()->Volume(), 1.0f);  // music ignores effects
    EXPECT_FLOAT_EQ(StoredOnDisk().effects, 1.0f);

    GameAudioPreferences::Save();
    EXPECT_FALSE(GameAudioPreferences::HasPending());
    // No flush comes between Save and this read, so the store has to give the saved values
    // straight away.
    EXPECT_FLOAT_EQ(StoredOnDisk().effects, 0.0f);
    EXPECT_FLOAT_EQ(StoredOnDisk().music, 1.0f);
}

TEST_F(GameAudioPreferencesTest, SavingWithNothingPendingWritesNothing) {
    GameAudioPreferences::Boot();
    // Counted after Boot, so the comparison covers the Save call alone.
    int writes = faulty_.Calls(engine::FileOp::ReplaceAtomic);
    GameAudioPreferences::Save();
    EXPECT_EQ(faulty_.Calls(engine::FileOp::ReplaceAtomic), writes);
}

TEST_F(GameAudioPreferencesTest, AFailedWriteKeepsTheValuesPendingAndInEffect) {
    GameAudioPreferences::Boot();
    GameAudioPreferences::SetMusic(0.2f);
    faulty_.FailAlways(engine::FileOp::ReplaceAtomic);
    GameAudioPreferences::Save();
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicVolume(), 0.2f);  // while it is being written
    LifeSaveWriter::Shared().Flush();
    engine_->Step(1.0 / 60.0);  // the failure comes back
    EXPECT_TRUE(GameAudioPreferences::HasPending());
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(GameAudioPreferences::MusicSource()->Volume(), 0.2f);

    faulty_.Heal();
    // Pausing saves what is pending, without a call to Save.
    engine_->SendPause(true);  // the next saving point
    EXPECT_FALSE(GameAudioPreferences::HasPending());
    EXPECT_FLOAT_EQ(StoredOnDisk().music, 0.2f);
}

TEST_F(GameAudioPreferencesTest, AFailedWriteWithANewerOneOnItsWayLosesNoVolume) {
    GameAudioPreferences::Boot();
    GameAudioPreferences::SetMusic(0.2f);
    // One replace fails and later ones succeed. Music 0.2 belongs to the first save, yet it must
    // reach the disk even though only the effects changed before the second.
    faulty_.FailNth(engine::FileOp::ReplaceAtomic, 1);
    GameAudioPreferences::Save();
    GameAudioPreferences::SetEffects(0.4f);
    GameAudioPreferences::Save();
    LifeSaveWriter::Shared().Flush();
    engine_->Step(1.0 / 60.0);
    EXPECT_FALSE(GameAudioPreferences::HasPending());
    EXPECT_FLOAT_EQ(StoredOnDisk().music, 0.2f);
    EXPECT_FLOAT_EQ(StoredOnDisk().effects, 0.4f);
}

TEST_F(GameAudioPreferencesTest, VolumesSurviveARestart) {
    GameAudioPreferences::Boot();
    GameAudioPreferences::SetEffects(0.4f);
    engine_->SendQuit();
    engine_.reset();
    // Drops the values held in memory, so the 0.4 below can only come from the disk.
    GameAudioPreferences::Reset();

    engine_ = std::make_unique<engine::Engine>();
    GameAudioPreferences::Boot();
    EXPECT_FLOAT_EQ(GameAudioPreferences::EffectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().ListenerVolume(), 0.4f);
}

}  // namespace
}  // namespace kv

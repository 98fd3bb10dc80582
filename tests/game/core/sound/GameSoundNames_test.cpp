#include <gtest/gtest.h>

#include "engine/audio/AudioClipStore.h"
#include "game/core/sound/GameSoundNames.h"
#include "game/core/sound/GameplayAudioSettings.h"

namespace kv {
namespace {

// The synthesised sounds are built before the tests; a name the game plays without a recipe
// would be silent in the game, so it fails here instead.
TEST(GameSoundNamesTest, EveryClipTheGamePlaysIsMade) {
    auto& store = engine::AudioClipStore::Instance();
    for (std::string_view name : GameplaySfxNames) {
        if (name == "Death")
            continue;  // the settings' death cry
        auto clip = store.Load("GameplaySfx/" + std::string(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->LengthSeconds(), 0.02) << name;
    }
    for (std::string_view path : SoundPaths)
        EXPECT_TRUE(store.Load(path)) << path;
}

TEST(GameSoundNamesTest, SettingsRecordNamesExistingClips) {
    const GameplayAudioSettings* settings = GameplayAudioSettings::Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->footstepVolume, 0.5f);
    for (const std::string* path :
         {&settings->footstepLoop, &settings->motorEngineLoop, &settings->backgroundMusic,
          &settings->deathCry, &settings->crowdPanic}) {
        EXPECT_TRUE(GameplayAudioSettings::ClipAt(*path)) << *path;
    }
}

}  // namespace
}  // namespace kv

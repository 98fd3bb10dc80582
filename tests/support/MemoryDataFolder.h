#pragma once
// The game's data folder "/data" kept in memory for a test or a bench, so that a scene's saves
// never reach the disk. Use it once the engine exists and before a scene loads; leave it after
// the last scene's last save, which unloading the scenes makes.

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"

namespace kv_test {

class MemoryDataFolder {
public:
    static constexpr const char* Path = "/data";

    static void Use(engine::MemoryFileSystem& files) {
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath(Path);
        files.CreateDirectories(Path);
    }
    static void Leave(engine::Engine& engine) {
        engine.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
};

}  // namespace kv_test

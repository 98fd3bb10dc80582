#pragma once
// Every scene of the game, collected from the files that build them. A scene file registers its
// builder with a static SceneRegistrar; a part that belongs in a scene built elsewhere (a window
// every gameplay scene carries) registers with a ScenePartRegistrar. kv::RegisterScenes() hands
// the whole set to the engine.
//
// Ranks settle two builders of one name: the higher one wins, so a stand-in registered at
// StandInRank gives way to the real scene whatever the order the files register in.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace kv {

class SceneRegistry {
public:
    using Part = std::function<void(engine::Scene&)>;
    static constexpr int StandInRank = 0;
    static constexpr int GameRank = 1;

    static void Add(std::string scene, engine::SceneBuilder builder, int rank = GameRank);
    // Runs after the scene's builder, parts in name order; a part added again replaces it.
    static void AddPart(std::string scene, std::string part, Part build);
    // The asset folders of the pictures a scene draws: asking for its load starts decoding them
    // on workers, so that building it only uploads them.
    static void AddPictures(std::string scene, std::vector<std::string> folders);
    // The generated models it shows (CharacterModels names), read ahead the same way.
    static void AddModels(std::string scene, std::vector<std::string> names);
    // The scene names, sorted.
    static std::vector<std::string> Scenes();
    // Registers every scene (with its parts) with `scenes`.
    static void RegisterAll(engine::SceneManager& scenes);
    // The game's start-up hooks that run before and after the first scene.
    static void RegisterBootHooks();
};

struct SceneRegistrar {
    SceneRegistrar(std::string scene, engine::SceneBuilder builder,
                   int rank = SceneRegistry::GameRank) {
        SceneRegistry::Add(std::move(scene), std::move(builder), rank);
    }
};

struct ScenePartRegistrar {
    ScenePartRegistrar(std::string scene, std::string part, SceneRegistry::Part build) {
        SceneRegistry::AddPart(std::move(scene), std::move(part), std::move(build));
    }
};

// The executable's one entry into the game: every scene with its parts, then the start-up
// hooks around the first one.
void RegisterScenes();

}  // namespace kv

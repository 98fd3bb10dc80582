// The models the build generates (tools/modelgen) load through the game's own loader: the
// characters as humanoids whose every clip moves them, the ghost and the props as plain models.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/BuildPaths.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"

namespace {

using namespace engine;

// KV_GENERATED_ASSETS, when set, takes precedence over the folder fixed at build time; both are
// expected to hold a models folder.
std::filesystem::path ModelsDir() {
    const char* dir = std::getenv("KV_GENERATED_ASSETS");
    return std::filesystem::path(dir ? dir : engine::build::GeneratedAssetsDir()) / "models";
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Loads each .glb in the folder, and for each clip poses the model halfway through and skins it,
// which must give finite bounds. A negative hips index marks a plain model; the others are loaded
// again with the humanoid option, which has to succeed as well.
TEST(GeneratedModels, LoadAndPoseThroughTheGamesLoader) {
    const std::filesystem::path dir = ModelsDir();
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir << " (build kv_models)";
    int humanoids = 0, files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".glb")
            continue;
        ++files;
        const std::string path = entry.path().string();
        const ModelLoadResult plain = ModelLoader::LoadFile(path);
        ASSERT_TRUE(plain.Ok()) << plain.error;
        const Model3D& model = *plain.model;
        const bool character = model.Bone(HumanBone::Hips) >= 0;
        if (character) {
            ++humanoids;
            const ModelLoadResult strict = ModelLoader::LoadFile(path, {.humanoid = true});
            EXPECT_TRUE(strict.Ok()) << strict.error;
            EXPECT_GT(model.footSoleHeight[0], 0.0f) << path;
        }
        ModelInstance instance(plain.model);
        for (const auto& clip : model.clips) {
            ClipPlayer player(model, clip);
            EXPECT_GT(player.BoundChannels(), 0) << path << " " << clip->name;
            EXPECT_GT(clip->length, 0.0f) << path << " " << clip->name;
            // Declared after the player it points to, so it is destroyed first.
            AnimationGraph graph(instance);
            graph.SetOutput(&player);
            player.SetTime(clip->length * 0.5f);
            // A step of zero evaluates the pose at the time just set without moving the player on.
            graph.Evaluate(0.0f);
            instance.Skin();
            EXPECT_TRUE(Finite(instance.Bounds().min) && Finite(instance.Bounds().max))
                << path << " " << clip->name;
        }
        // Clears the pose the last clip left, so the final skinning is done at rest, also for
        // models without clips.
        instance.ResetToRest();
        instance.UpdateWorld();
        const Mesh3D& mesh = instance.Skin();
        EXPECT_FALSE(mesh.positions.empty()) << path;
    }
    // An empty folder would skip the loop and pass, so at least one model and one humanoid must
    // have been seen.
    EXPECT_GT(files, 0);
    EXPECT_GT(humanoids, 0);
}

TEST(GeneratedModels, GhostHopsOnItsOwnRig) {
    const ModelLoadResult r = ModelLoader::LoadFile((ModelsDir() / "Ghost.glb").string());
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_GE(r.model->FindNode("Armature"), 0);
    EXPECT_GE(r.model->FindNode("Bone"), 0);
    EXPECT_FALSE(r.model->IsHumanoid());
}

}  // namespace

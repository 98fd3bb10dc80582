// The humanoid in several clips and a pedestrian, posed, skinned and rasterized by the game's own
// 3D path, side on as the street shows them. The picture is written to the test's scratch folder,
// and to KV_SHOTS_DIR as models.png when that is set (how docs/models.png is made).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/BuildPaths.h"
#include "engine/base/Mat4.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/Camera3D.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"
#include "engine/three/ModelMaterials3D.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Rasterizer.h"
#include "engine/three/Scene3D.h"
#include "tests/support/ProcessTempDir.h"

namespace engine {
namespace model_showcase {

namespace fs = std::filesystem;

constexpr int kCell = 256;

fs::path ModelsDir() {
    const char* dir = std::getenv("KV_GENERATED_ASSETS");
    return fs::path(dir ? dir : engine::build::GeneratedAssetsDir()) / "models";
}

struct Pose {
    const char* model;
    const char* clip;
    float share;  // of the clip's length
};

// One cell: the model posed at a moment of a clip, facing right, lit from the front.
PixelImage Capture(const ModelLoadResult& loaded, const Pose& pose) {
    ModelInstance instance(loaded.model);
    const std::shared_ptr<const ModelClip> clip = loaded.model->FindClip(pose.clip);
    EXPECT_TRUE(clip) << pose.model << " has no clip " << pose.clip;
    ClipPlayer player(*loaded.model, clip);
    AnimationGraph graph(instance);
    graph.SetOutput(&player);
    instance.SetRootTransform(Mat4::Rotation(Quat::AngleAxis(90, Vec3::Up())));
    player.SetTime(clip ? clip->length * pose.share : 0.0f);
    graph.Evaluate(0.0f);
    instance.Skin();

    const std::vector<Material3D> materials = ToMaterials3D(*loaded.model);
    Scene3D scene;
    scene.instances.push_back(ToMeshInstance3D(instance, materials));
    scene.lighting.directional.direction = {0.35f, -0.45f, 1.0f};
    scene.lighting.directional.intensity = 0.85f;
    Camera3D camera;
    camera.position = {0.0f, 0.9f, -4.0f};
    camera.orthographicSize = 1.0f;
    camera.farPlane = 8.0f;
    RasterTarget target(kCell, kCell);
    Rasterizer rasterizer;
    rasterizer.Render(scene, camera, Color::Clear(), target);
    return target.Image();
}

int Covered(const PixelImage& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            n += image.At(x, y).a > 0;
    return n;
}

TEST(ModelShowcase, TheHumanoidInItsClipsAndAPedestrian) {
    const std::vector<Pose> poses = {
        {"Player", "idle", 0.0f},  {"Player", "walk", 0.25f},
        {"Player", "run", 0.25f},  {"Player", "smoke", 0.4f},
        {"Player", "hit1", 0.5f},  {"Player", "death", 1.0f},
        {"Player", "sleep", 0.5f}, {"Pedestrian_Female_B", "femaleWalk", 0.25f},
    };
    PixelImage sheet(kCell * static_cast<int>(poses.size()), kCell, {214, 226, 234, 255});
    std::vector<int> coverage;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const ModelLoadResult loaded =
            ModelLoader::LoadFile((ModelsDir() / (std::string(poses[i].model) + ".glb")).string());
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        const PixelImage cell = Capture(loaded, poses[i]);
        coverage.push_back(Covered(cell));
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const Color32 c = cell.At(x, y);
                if (c.a > 0)
                    sheet.Set(static_cast<int>(i) * kCell + x, y, {c.r, c.g, c.b, 255});
            }
    }
    // Every pose draws a figure, and the poses differ: standing is not walking, lying down
    // covers a different shape from standing up.
    for (std::size_t i = 0; i < poses.size(); ++i)
        EXPECT_GT(coverage[i], 2000) << poses[i].clip;
    EXPECT_NE(coverage[0], coverage[1]);
    EXPECT_NE(coverage[0], coverage[5]);

    const fs::path scratch = kv_test::ProcessTempDir("kv-models");
    fs::create_directories(scratch);
    SdlImageFile::SavePng(sheet, (scratch / "models.png").string());
    if (const char* shots = std::getenv("KV_SHOTS_DIR"))
        SdlImageFile::SavePng(sheet, (fs::path(shots) / "models.png").string());
}

}  // namespace model_showcase
}  // namespace engine

// The burgled house from the game's camera, drawn full screen at 1600 x 900 by the banded
// capture with the game's own humanoids posed in it: a plan with the player just inside the door
// (the partition before him see-through), and a plan where a partition hides a resident. Written to
// the test's scratch folder and, with KV_SHOTS_DIR set, as docs/house-level07.png and
// docs/house-seethrough.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/BuildPaths.h"
#include "engine/base/Mat4.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/BandedCapture.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"
#include "engine/three/ModelMaterials3D.h"
#include "game/residential/burglary/StealthHouse.h"
#include "tests/support/ProcessTempDir.h"

namespace kv {
namespace house_shots {

namespace fs = std::filesystem;
using engine::Vec3;

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

fs::path ModelsDir() {
    const char* dir = std::getenv("KV_GENERATED_ASSETS");
    return fs::path(dir ? dir : engine::build::GeneratedAssetsDir()) / "models";
}

struct Person {
    const char* model;
    const char* clip;
    Vec3 feet;
    float yaw;
};

// A humanoid posed once and skinned, kept alive as long as the scene points at it.
struct Posed {
    engine::ModelLoadResult loaded;
    std::unique_ptr<engine::ModelInstance> instance;
    std::vector<engine::Material3D> materials;
};

class HouseShots : public ::testing::Test {
protected:
    void Pose(engine::Scene3D& scene, const Person& person) {
        Posed& p = posed_.emplace_back();
        p.loaded = engine::ModelLoader::LoadFile(
            (ModelsDir() / (std::string(person.model) + ".glb")).string());
        ASSERT_TRUE(p.loaded.Ok()) << p.loaded.error;
        p.instance = std::make_unique<engine::ModelInstance>(p.loaded.model);
        const auto clip = p.loaded.model->FindClip(person.clip);
        ASSERT_TRUE(clip) << person.clip;
        engine::ClipPlayer player(*p.loaded.model, clip);
        engine::AnimationGraph graph(*p.instance);
        graph.SetOutput(&player);
        p.instance->SetRootTransform(engine::Mat4::TRS(
            person.feet, engine::Quat::AngleAxis(person.yaw, Vec3::Up()), Vec3::One()));
        player.SetTime(clip->length * 0.3f);
        graph.Evaluate(0.0f);
        p.instance->Skin();
        p.materials = engine::ToMaterials3D(*p.loaded.model);
        scene.instances.push_back(engine::ToMeshInstance3D(*p.instance, p.materials));
    }

    // The frame the player sees with the camera settled over him.
    engine::PixelImage Shoot(StealthHouse& house, const std::vector<Person>& people) {
        for (const Person& person : people)
            Pose(house.Scene(), person);
        house.SetAspect(static_cast<float>(kWidth) / kHeight);
        for (int i = 0; i < 240; ++i)
            house.FollowCamera(people[0].feet, 1.0f / 60.0f);
        std::vector<Vec3> residents;
        for (std::size_t i = 1; i < people.size(); ++i)
            residents.push_back(people[i].feet);
        house.RefreshWallTransparency(people[0].feet, residents);
        engine::BandedCapture pool(4);
        engine::RasterTarget target(kWidth, kHeight, engine::Antialias::Supersample2x2);
        pool.Render(house.Scene(), house.View(), engine::Color{0.46f, 0.48f, 0.32f, 1}, target);
        return target.Image();
    }

    static void Save(const engine::PixelImage& image, const std::string& name) {
        const fs::path scratch = kv_test::ProcessTempDir("kv-house");
        fs::create_directories(scratch);
        engine::SdlImageFile::SavePng(image, (scratch / name).string());
        if (const char* shots = std::getenv("KV_SHOTS_DIR"))
            engine::SdlImageFile::SavePng(image, (fs::path(shots) / name).string());
    }

    // The pixel a world point lands on.
    static engine::Color32 At(const engine::PixelImage& image, const StealthHouse& house, Vec3 p) {
        Vec3 v;
        EXPECT_TRUE(house.View().WorldToViewport(p, house.Aspect(), v));
        return image.At(static_cast<int>(v.x * kWidth), static_cast<int>(v.y * kHeight));
    }

    std::deque<Posed> posed_;
};

TEST_F(HouseShots, APlanFromTheGameCameraWithThePlayerAtTheDoor) {
    StealthHouse house(StealthLevels::Defaults(7));
    const engine::PixelImage image =
        Shoot(house, {{"Player", "walk", {0, 0, 3.9f}, 200},
                      {"Pedestrian_Male_A", "idle", {-5, 0, 3}, 0},
                      {"Pedestrian_Female_B", "femaleWalk", {0, 0, -3}, 90},
                      {"Pedestrian_Male_C", "idle", {5, 0, 3}, 180}});
    Save(image, "house-level07.png");
    // The door's plate reads: its green board sits on the door where the projection says.
    const engine::Color32 plate = At(image, house, {0, 1.232f, 5.9f});
    EXPECT_GT(plate.g, plate.r) << "the KELUAR plate";
    // Only the partition just inside the door stands between the camera and him.
    for (const StealthHouse::WallEntry& wall : house.Walls()) {
        const StealthHouse::Piece& piece = house.Pieces()[wall.piece];
        const bool inFront = piece.label == "Sekat ruangan" && piece.center.z == 3.6f;
        EXPECT_EQ(wall.seeThrough, inFront) << piece.label << " at z " << piece.center.z;
    }
}

TEST_F(HouseShots, APartitionHidingAResidentTurnsSeeThrough) {
    StealthHouse house(StealthLevels::Defaults(1));
    const Vec3 hidden{-4.6f, 0, -0.95f};
    const engine::PixelImage image = Shoot(
        house, {{"Player", "idle", {-4, 0, -4}, 20}, {"Pedestrian_Male_B", "walk", hidden, 150}});
    Save(image, "house-seethrough.png");
    int seeThrough = 0;
    for (const StealthHouse::WallEntry& wall : house.Walls())
        seeThrough += wall.seeThrough ? 1 : 0;
    EXPECT_EQ(seeThrough, 1);
    // Through the wall his chest shows: the same pixel of the house without him is the wall's.
    StealthHouse empty(StealthLevels::Defaults(1));
    const engine::PixelImage without = Shoot(empty, {{"Player", "idle", {-4, 0, -4}, 20}});
    const Vec3 chest = hidden + Vec3{0, 1.0f, 0};
    const engine::Color32 a = At(image, house, chest);
    const engine::Color32 b = At(without, empty, chest);
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 40);
}

}  // namespace house_shots
}  // namespace kv

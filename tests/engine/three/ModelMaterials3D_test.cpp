#include "engine/three/ModelMaterials3D.h"

#include <gtest/gtest.h>

#include "engine/three/Rasterizer.h"
#include "tests/engine/three/ThreeTestSupport.h"

namespace {

using namespace engine;

TEST(ModelMaterials3D, MapTheFilesMaterialsOntoTheRasterizers) {
    const auto model = kv_test::LoadHumanoid();
    const std::vector<Material3D> mats = ToMaterials3D(*model);
    ASSERT_EQ(mats.size(), model->materials.size());
    EXPECT_EQ(mats[0].cull, CullMode::Back);
    EXPECT_EQ(mats[0].blend, BlendMode::Opaque);
    EXPECT_EQ(mats[0].texture, model->materials[0].baseColorTexture);
    EXPECT_NEAR(mats[0].baseColor.g, 0.6652f, 1e-4f);  // linear 0.4 as a display colour
    EXPECT_EQ(mats[1].cull, CullMode::None);           // double-sided
    EXPECT_EQ(mats[1].blend, BlendMode::Alpha);
}

// The capture stage: the camera 4 units in front of the model, looking along +z at it.
PixelImage Capture(const ModelInstance& instance, std::vector<Material3D> mats) {
    Scene3D scene;
    scene.instances.push_back(ToMeshInstance3D(instance, mats));
    scene.lighting.directional.direction = {0.3f, -0.2f, 1.0f};  // from behind the camera
    scene.lighting.directional.intensity = 1.0f;
    Camera3D camera;
    camera.position = {0.0f, 1.15f, -4.0f};
    camera.orthographicSize = 1.7f;
    camera.farPlane = 7.0f;
    RasterTarget target(64, 64);
    Rasterizer rasterizer;
    rasterizer.Render(scene, camera, Color::Clear(), target);
    return target.Image();
}

TEST(ModelMaterials3D, PosedModelDrawsItsOutsideWithBackFacesCulled) {
    const auto model = kv_test::LoadHumanoid({.texture = false});
    ModelInstance instance(model);
    instance.SetRootTransform(Mat4::Rotation(Quat::AngleAxis(180, Vec3::Up())));  // faces us
    instance.UpdateWorld();
    instance.Skin();
    std::vector<Material3D> mats = ToMaterials3D(*model);
    for (Material3D& m : mats)
        m.blend = BlendMode::Opaque;
    const PixelImage culled = Capture(instance, mats);
    for (Material3D& m : mats)
        m.cull = CullMode::Front;
    const PixelImage inside = Capture(instance, mats);
    for (Material3D& m : mats)
        m.cull = CullMode::None;
    const PixelImage both = Capture(instance, mats);
    // Closed shapes: culling the faces turned away hides nothing the depth test would show,
    // while culling those facing us shows the insides, lit from behind.
    int covered = 0, differing = 0, insideDiffering = 0;
    for (int y = 0; y < culled.Height(); ++y) {
        for (int x = 0; x < culled.Width(); ++x) {
            covered += culled.At(x, y).a > 0;
            differing += !(culled.At(x, y) == both.At(x, y));
            insideDiffering += !(inside.At(x, y) == both.At(x, y));
        }
    }
    EXPECT_GT(covered, 40);
    EXPECT_LT(differing, covered / 20) << "front faces must wind the way the rasterizer culls";
    EXPECT_GT(insideDiffering, covered / 2);
}

}  // namespace

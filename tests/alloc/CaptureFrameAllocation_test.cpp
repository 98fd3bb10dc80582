// A warm frame of 3D captures on the job pool must not touch the heap.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CountingNew.h"
#include "engine/three/CaptureJobs.h"
#include "engine/three/Primitives3D.h"

using namespace engine;

namespace {

TEST(NoAllocationTest, WarmCaptureFrameDoesNotAllocate) {
    Mesh3D figure;
    Primitives3D::Append(figure, Primitives3D::Capsule(),
                         Mat4::TRS({0, 1, 0}, {}, {0.4f, 0.5f, 0.3f}));
    Primitives3D::Append(figure, Primitives3D::Sphere(),
                         Mat4::TRS({0, 1.7f, 0}, {}, {0.3f, 0.3f, 0.3f}), {1, 0.8f, 0.6f, 1}, 1);
    Primitives3D::Append(figure, Primitives3D::Cube(),
                         Mat4::TRS({0.3f, 1, -0.4f}, {}, {0.6f, 1, 0.05f}), {1, 1, 1, 1}, 2);
    auto texture = std::make_shared<PixelImage>(4, 4, Color32{200, 180, 150, 255});
    // Index 0 stays plain, 1 gets a texture and 2 blends by alpha, so the captures meet three
    // kinds of surface.
    std::vector<Material3D> materials(3);
    materials[1].texture = texture;
    materials[2].blend = BlendMode::Alpha;
    materials[2].baseColor = {0.5f, 0.8f, 1, 0.4f};

    constexpr int kCaptures = 5;
    std::vector<Scene3D> scenes(kCaptures);
    std::vector<RasterTarget> targets;
    std::vector<CaptureTask> tasks;
    for (int i = 0; i < kCaptures; ++i) {
        Scene3D& s = scenes[static_cast<std::size_t>(i)];
        s.lighting.points.push_back({{-1.4f, 2.5f, -2.2f}, Color::White(), 6, 4.5f});
        s.instances.push_back({&figure, Mat4{}, materials, Color::White()});
        targets.emplace_back(i == 0 ? 384 : 256, i == 0 ? 384 : 256);
    }
    // A second loop, because the tasks keep pointers into targets: emplace_back may move the
    // elements as it grows, so addresses are taken only once all five exist.
    for (int i = 0; i < kCaptures; ++i) {
        Camera3D eye;
        eye.position = {0, 1.15f, -4};
        eye.orthographicSize = 1.7f;
        // Captures 0, 2 and 4 are orthographic, 1 and 3 perspective, so both projections are
        // measured.
        eye.orthographic = i % 2 == 0;
        tasks.push_back({&scenes[static_cast<std::size_t>(i)], eye, Color::Clear(),
                         &targets[static_cast<std::size_t>(i)]});
    }
    // More threads than captures: which threads draw changes from frame to frame, and a
    // thread's first capture must not be what grows its scratch.
    CaptureJobs pool(8);
    auto frame = [&](int n) {
        // Turns each figure in place, without growing a list: frame 3 gives capture 2 the angle 3
        // * 7 + 2 * 40 = 101.
        for (int i = 0; i < kCaptures; ++i)
            scenes[static_cast<std::size_t>(i)].instances[0].model =
                Mat4::Rotation(Quat::AngleAxis(static_cast<float>(n * 7 + i * 40), Vec3::Up()));
        pool.Run(tasks);
    };
    // Three uncounted frames let buffers reach their size; the counted ones go on from 3 to 39, so
    // the angles keep changing.
    for (int n = 0; n < 3; ++n)
        frame(n);

    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        for (int n = 3; n < 40; ++n)
            frame(n);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    // A pixel near the middle of the 384 by 384 target must be covered, or the zero could come
    // from captures that drew nothing.
    EXPECT_NE(targets[0].Image().At(192, 200).a, 0);
}

}  // namespace

/*
 * Tests that a pool of capture threads draws the same pixels as one thread alone, whichever thread
 * takes a capture. A CaptureTask ties a scene, a camera and a clear colour to a target it points
 * to, and Run draws a span of such tasks. The scene is shared by the tasks while the targets are
 * separate, and both have to outlive the call. Further tests cover a damaged index count,
 * incomplete tasks and a pool whose caller does no drawing.
 */
#include "engine/three/CaptureJobs.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/three/Primitives3D.h"
#include "tests/engine/three/RasterTestScene.h"

using namespace engine;
using namespace kv_test;

namespace {

// Everything the rasterizer does at once: lit, textured, vertex-coloured, see-through and
// perspective, so any thread-dependent state would show.
struct BusyScene {
    TestScene s;
    BusyScene() {
        auto checker = std::make_shared<PixelImage>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                checker->Set(x, y,
                             (x + y) % 2 ? Color32{250, 240, 200, 255} : Color32{40, 90, 160, 255});
        Material3D textured;
        textured.texture = checker;
        Material3D glass;
        glass.baseColor = {0.6f, 0.9f, 1.0f, 0.4f};
        glass.blend = BlendMode::Alpha;
        Mesh3D body = Primitives3D::Capsule();
        body.colors.assign(body.positions.size(), Color{1, 0.8f, 0.6f, 1});
        s.Add(body, Material3D{},
              Mat4::TRS({-0.4f, 0, 0}, Quat::Euler(10, 20, 30), {0.5f, 0.6f, 0.5f}));
        s.Add(Primitives3D::Cube(), textured,
              Mat4::TRS({0.4f, 0.2f, 0.3f}, Quat::Euler(30, 40, 0), {0.8f, 0.8f, 0.8f}));
        s.Add(Primitives3D::Sphere(), glass,
              Mat4::TRS({0.1f, -0.1f, -0.5f}, Quat::Identity(), {1.1f, 1.1f, 1.1f}));
        s.scene.lighting.directional = {Vec3{0.3f, -1, 0.6f}.Normalized(), Color::White(), 0.6f};
        s.scene.lighting.points.push_back({{-1.4f, 2.5f, -2.2f}, Color::White(), 6, 4.5f});
    }
};

// Odd numbers give a perspective eye, even ones an orthographic eye, and each number shifts it by
// 0.05 in x, so neighbouring captures differ in both.
Camera3D Eye(int i) {
    Camera3D c = (i % 2) ? FrontPerspective() : FrontOrtho();
    c.position = {0.05f * static_cast<float>(i), 0, -5};
    return c;
}

TEST(CaptureJobsTest, SamePixelsOnAnyThreadEveryTime) {
    BusyScene busy;
    constexpr int kTasks = 9;
    // Reference: every capture on the calling thread alone.
    std::vector<PixelImage> reference;
    {
        CaptureJobs single(1);
        for (int i = 0; i < kTasks; ++i) {
            // Widths run from 96 to 160 in steps of 8, so a picture that lands in another task's
            // target fails on its pixel count.
            RasterTarget t(96 + 8 * i, 96);
            const CaptureTask task{&busy.s.scene, Eye(i), Color::Clear(), &t};
            single.Run({&task, 1});
            reference.push_back(t.Image());
        }
    }
    CaptureJobs pool(4);
    EXPECT_EQ(pool.ThreadCount(), 4);
    // All targets are built before a task takes the address of one, because a growing vector would
    // move them.
    std::vector<RasterTarget> targets;
    for (int i = 0; i < kTasks; ++i)
        targets.emplace_back(96 + 8 * i, 96);
    for (int round = 0; round < 5; ++round) {
        std::vector<CaptureTask> tasks;
        // A different hand-out order each round puts captures on different threads.
        for (int k = 0; k < kTasks; ++k) {
            // 4 and 9 share no factor, so k * 4 + round hits each target once a round: round 1
            // starts 1, 5, 0, 4. Two tasks on one target would race.
            const int i = (k * 4 + round) % kTasks;
            tasks.push_back(
                {&busy.s.scene, Eye(i), Color::Clear(), &targets[static_cast<std::size_t>(i)]});
        }
        pool.Run(tasks);
        for (int i = 0; i < kTasks; ++i) {
            const PixelImage& got = targets[static_cast<std::size_t>(i)].Image();
            const PixelImage& want = reference[static_cast<std::size_t>(i)];
            ASSERT_EQ(got.PixelCount(), want.PixelCount());
            ASSERT_TRUE(std::equal(got.Data(), got.Data() + got.PixelCount(), want.Data(),
                                   [](Color32 a, Color32 b) { return a == b; }))
                << "capture " << i << " round " << round;
        }
    }
    // Keeps the comparison from passing on empty pictures: more than a quarter of the 96 by 96
    // pixels must be drawn.
    EXPECT_GT(CountCovered(reference[0]), 96 * 96 / 4);
}

TEST(CaptureJobsTest, SubMeshClaimingTooManyIndicesReservesOnlyWhatIsThere) {
    TestScene s;
    Mesh3D quad = Square(-0.5f, -0.5f, 0.5f, 0.5f);
    quad.subMeshes = {{3, 0xFFFFFFF0u, 0}};  // a corrupt count: only one triangle is there
    s.Add(quad, Unlit({1, 0, 0, 0.5f}, BlendMode::Alpha));
    // The range starts at index 3 of the square's six, which leaves three indices, or one
    // triangle, to count whatever the sub-mesh claims.
    EXPECT_EQ(Rasterizer::NeedsOf(s.scene).alphaTriangles, 1u);
    CaptureJobs pool(2);
    RasterTarget t(16, 16, Antialias::None);
    const CaptureTask task{&s.scene, FrontOrtho(), Color::Clear(), &t};
    pool.Run({&task, 1});
    EXPECT_EQ(CountCovered(t.Image()), 36);  // the lower-right half, with the diagonal
}

TEST(CaptureJobsTest, SkipsIncompleteTasksAndEmptyRuns) {
    BusyScene busy;
    CaptureJobs pool(3);
    pool.Run({});
    RasterTarget t(16, 16);
    // The first and last task name the same target; as the one without a scene is skipped, only
    // the last draws into it.
    const CaptureTask tasks[] = {{nullptr, FrontOrtho(), Color::Clear(), &t},
                                 {&busy.s.scene, FrontOrtho(), Color::Clear(), nullptr},
                                 {&busy.s.scene, FrontOrtho(), {0, 0, 0, 1}, &t}};
    pool.Run(tasks);
    EXPECT_GT(CountCovered(t.Image()), 0);
    // The corner shows the last task's opaque black, so the skipped tasks before it did not end
    // the run.
    EXPECT_EQ(t.Image().At(0, 0), (Color32{0, 0, 0, 255}));
}

// A pool that leaves the caller out draws every capture on its own threads, even a single one,
// and the pixels are the same as the caller's would be.
TEST(CaptureJobsTest, APoolThatLeavesTheCallerOutDrawsEverythingOnItsThreads) {
    BusyScene busy;
    RasterTarget mine(96, 96);
    {
        CaptureJobs single(1);
        const CaptureTask task{&busy.s.scene, Eye(1), Color::Clear(), &mine};
        single.Run({&task, 1});
    }
    for (const int threads : {1, 3}) {
        CaptureJobs pool(threads, false);
        EXPECT_EQ(pool.ThreadCount(), threads);
        // Several pool threads may report at once, hence the mutex around the list.
        struct Seen {
            std::mutex mutex;
            std::vector<std::thread::id> ids;
        } seen;
        const auto note = [](void* context) {
            auto* s = static_cast<Seen*>(context);
            std::lock_guard lock(s->mutex);
            s->ids.push_back(std::this_thread::get_id());
        };
        std::vector<RasterTarget> targets;
        for (int i = 0; i < 6; ++i)
            targets.emplace_back(96, 96);
        std::vector<CaptureTask> tasks;
        for (RasterTarget& t : targets)
            tasks.push_back({&busy.s.scene, Eye(1), Color::Clear(), &t, note, &seen});
        pool.Run(tasks);
        // Run returns after its tasks are done, so the list can be read here without the lock; six
        // tasks must have left six entries.
        ASSERT_EQ(seen.ids.size(), tasks.size());
        for (const std::thread::id id : seen.ids)
            EXPECT_NE(id, std::this_thread::get_id()) << threads << " threads";
        for (const RasterTarget& t : targets)
            EXPECT_TRUE(std::equal(t.Image().Data(), t.Image().Data() + t.Image().PixelCount(),
                                   mine.Image().Data(),
                                   [](Color32 a, Color32 b) { return a == b; }));
    }
}

}  // namespace

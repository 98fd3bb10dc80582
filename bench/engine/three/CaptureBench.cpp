// One frame of the busiest street: the player at 384 px and 12 pedestrians at 256 px, each a
// ~3,700-triangle figure on its own lit stage, rendered on the capture pool. Beside it, in the
// same run: one capture alone on one thread, and the floor — the same targets cleared and
// filled edge to edge by one full-view quad on the same pool, and a bare memory fill of the
// same pixels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/engine/three/TestCharacter.h"
#include "engine/three/CaptureJobs.h"

namespace {

using namespace engine;
using namespace kv_bench;

constexpr int kPedestrians = 12;

struct Street {
    std::vector<Mesh3D> figures;
    std::vector<Material3D> materials{Material3D{}};
    std::vector<Scene3D> scenes;
    std::vector<RasterTarget> targets;
    std::vector<CaptureTask> tasks;

    explicit Street(Antialias aa, bool floorOnly = false) {
        const Color shirts[4] = {{0.2f, 0.5f, 0.8f, 1},
                                 {0.8f, 0.3f, 0.25f, 1},
                                 {0.95f, 0.8f, 0.3f, 1},
                                 {0.3f, 0.6f, 0.35f, 1}};
        figures.reserve(4);
        for (const Color& c : shirts)
            figures.push_back(TestCharacter(c));
        Mesh3D quad;
        quad.positions = {{-1.8f, -0.6f, 0}, {-1.8f, 2.9f, 0}, {1.8f, 2.9f, 0}, {1.8f, -0.6f, 0}};
        quad.indices = {0, 1, 2, 0, 2, 3};
        figures.push_back(quad);
        Material3D flat;
        flat.unlit = true;
        const std::size_t count = 1 + kPedestrians;
        scenes.resize(count);
        targets.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 stage{12.0f * static_cast<float>(i), 4000, 0};
            Scene3D& s = scenes[i];
            s.lighting = StageLights(stage);
            const float yaw = 115.0f + 17.0f * static_cast<float>(i);
            if (floorOnly) {
                static const std::vector<Material3D> unlit{
                    Material3D{{1, 1, 1, 1}, nullptr, CullMode::None, BlendMode::Opaque, true}};
                s.instances.push_back(
                    {&figures.back(), Mat4::Translation(stage), unlit, Color::White()});
            } else {
                s.instances.push_back(
                    {&figures[i % 4], Mat4::TRS(stage, Quat::AngleAxis(yaw, Vec3::Up()), {1, 1, 1}),
                     materials, Color::White()});
            }
            targets.emplace_back(i == 0 ? 384 : 256, i == 0 ? 384 : 256, aa);
            tasks.push_back({&s, CaptureCamera(stage), Color::Clear(), &targets.back()});
        }
    }
    std::size_t Pixels() const {
        std::size_t n = 0;
        for (const RasterTarget& t : targets)
            n += static_cast<std::size_t>(t.Width()) * static_cast<std::size_t>(t.Height());
        return n;
    }
};

int Triangles(const Street& street) {
    return static_cast<int>(street.figures[0].indices.size() / 3);
}

void StreetFrame(benchmark::State& state) {
    const auto aa = static_cast<Antialias>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    Street street(aa);
    CaptureJobs pool(threads);
    pool.Run(street.tasks);  // warm
    for (auto _ : state) {
        pool.Run(street.tasks);
        benchmark::ClobberMemory();
    }
    state.counters["captures"] = static_cast<double>(street.tasks.size());
    // Wall time divided among the captures of the frame.
    state.counters["wall_per_capture"] = benchmark::Counter(
        static_cast<double>(street.tasks.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["triangles_each"] = Triangles(street);
    state.counters["pixels"] = static_cast<double>(street.Pixels());
}
BENCHMARK(StreetFrame)
    ->ArgNames({"supersample", "threads"})
    ->Args({1, 8})
    ->Args({0, 8})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The floor on the same pool: every pixel of every target cleared and filled by one quad.
void StreetFloorFill(benchmark::State& state) {
    const auto aa = static_cast<Antialias>(state.range(0));
    Street street(aa, true);
    CaptureJobs pool(static_cast<int>(state.range(1)));
    pool.Run(street.tasks);
    for (auto _ : state) {
        pool.Run(street.tasks);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(street.Pixels());
}
BENCHMARK(StreetFloorFill)
    ->ArgNames({"supersample", "threads"})
    ->Args({1, 8})
    ->Args({0, 8})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The bare memory floor: clear and fill the same 13 images, one thread.
void StreetMemoryFill(benchmark::State& state) {
    std::vector<PixelImage> images;
    images.emplace_back(384, 384);
    for (int i = 0; i < kPedestrians; ++i)
        images.emplace_back(256, 256);
    for (auto _ : state) {
        for (PixelImage& image : images) {
            image.Fill({});
            image.Fill({200, 150, 100, 255});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StreetMemoryFill)->Unit(benchmark::kMicrosecond);

// One capture alone on the calling thread.
void SingleCapture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto aa = static_cast<Antialias>(state.range(1));
    Street street(aa);
    RasterTarget target(size, size, aa);
    Rasterizer rasterizer;
    const CaptureTask& task = street.tasks[1];
    rasterizer.Render(*task.scene, task.camera, task.clear, target);
    for (auto _ : state) {
        rasterizer.Render(*task.scene, task.camera, task.clear, target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SingleCapture)
    ->ArgNames({"px", "supersample"})
    ->Args({256, 1})
    ->Args({384, 1})
    ->Args({256, 0})
    ->Args({384, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

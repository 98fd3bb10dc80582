// One frame of the busiest street: the player at 384 px and 12 pedestrians at 256 px, each a
// ~3,800-triangle figure on its own lit stage, rendered on the capture pool as the game makes it
// (its own threads, the caller only waiting). Its floor, in the same run: StreetClearAndFill, a
// clear and fill of the same 13 targets on the same pool (goal: the frame within 1.5 times that,
// and within 3 ms on 8 threads). Beside them: one capture alone
// on one thread; a bare clear and fill of the same pixels on one thread (and of the same 2 x 2
// samples with their depth); and the same targets fully covered by one quad each, which is not
// a floor but the cost of a frame whose captures were all solid (every sample shaded).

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
    CaptureJobs pool(threads, threads == 1);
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

// The floor of StreetFrame: a clear and fill of the same 13 images (with their 2 x 2 samples and
// depth when supersampled) handed out on the same pool as the captures are, one task a target.
struct Fill {
    PixelImage image;
    std::vector<Color32> samples;
    std::vector<float> depth;
    static void Run(void* context) {
        auto* f = static_cast<Fill*>(context);
        std::fill(f->samples.begin(), f->samples.end(), Color32{});
        std::fill(f->depth.begin(), f->depth.end(), 1.0f);
        f->image.Fill({});
        f->image.Fill({200, 150, 100, 255});
    }
};

void StreetClearAndFill(benchmark::State& state) {
    const auto aa = static_cast<Antialias>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::size_t samplesPerPixel = aa == Antialias::None ? 1 : 4;
    Street street(aa);
    std::vector<Fill> fills(street.targets.size());
    RasterTarget nothing(0, 0);
    const Scene3D empty;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const int size = street.targets[i].Width();
        fills[i].image = PixelImage(size, size);
        const std::size_t n =
            static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * samplesPerPixel;
        fills[i].samples.resize(samplesPerPixel > 1 ? n : 0);
        fills[i].depth.resize(samplesPerPixel > 1 ? n : 0);
        street.tasks[i] = {&empty,   street.tasks[i].camera, Color::Clear(), &nothing, &Fill::Run,
                           &fills[i]};
    }
    CaptureJobs pool(threads, threads == 1);
    pool.Run(street.tasks);
    for (auto _ : state) {
        pool.Run(street.tasks);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(street.Pixels());
}
BENCHMARK(StreetClearAndFill)
    ->ArgNames({"supersample", "threads"})
    ->Args({1, 8})
    ->Args({0, 8})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Every sample of every target cleared and covered by one unlit quad, on the same pool.
void StreetFullCoverage(benchmark::State& state) {
    const auto aa = static_cast<Antialias>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    Street street(aa, true);
    CaptureJobs pool(threads, threads == 1);
    pool.Run(street.tasks);
    for (auto _ : state) {
        pool.Run(street.tasks);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(street.Pixels());
}
BENCHMARK(StreetFullCoverage)
    ->ArgNames({"supersample", "threads"})
    ->Args({1, 8})
    ->Args({0, 8})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The bare memory floor: clear and fill the same 13 images, one thread. With samples:4 it is
// the 2 x 2 sample colour and depth a supersampled capture has to clear, plus the images.
void StreetMemoryFill(benchmark::State& state) {
    const std::size_t samplesPerPixel = static_cast<std::size_t>(state.range(0));
    std::vector<PixelImage> images;
    std::vector<std::vector<Color32>> samples;
    std::vector<std::vector<float>> depth;
    for (int i = 0; i <= kPedestrians; ++i) {
        const int size = i == 0 ? 384 : 256;
        images.emplace_back(size, size);
        const std::size_t n =
            static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * samplesPerPixel;
        samples.emplace_back(samplesPerPixel > 1 ? n : 0);
        depth.emplace_back(samplesPerPixel > 1 ? n : 0);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            std::fill(samples[i].begin(), samples[i].end(), Color32{});
            std::fill(depth[i].begin(), depth[i].end(), 1.0f);
            images[i].Fill({});
            images[i].Fill({200, 150, 100, 255});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StreetMemoryFill)->ArgName("samples")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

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

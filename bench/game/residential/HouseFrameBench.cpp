// The burgled house as the player sees it: every box of a plan and four figures drawn full
// screen at 1600 x 900 by the banded capture, the picture uploaded. Beside it, in the same run
// and on the same threads, its floor: the same target cleared and covered by one quad, banded and
// uploaded the same way. Then the per-frame see-through pass and the chase grid's physics.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine/three/TestCharacter.h"
#include "engine/render/Texture.h"
#include "engine/three/BandedCapture.h"
#include "engine/three/Primitives3D.h"
#include "game/residential/burglary/StealthHouse.h"

namespace {

using namespace engine;

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// Level 7: three residents and the most partitions of the ten.
struct Burglary {
    kv::StealthHouse house{kv::StealthLevels::Defaults(7)};
    std::vector<Mesh3D> figures;
    std::vector<Material3D> lit{Material3D{}};
    Vec3 player{-1.2f, 0, 2.4f};
    std::vector<Vec3> residents{{-5, 0, 1.5f}, {0.5f, 0, -3}, {5, 0, 1.8f}};

    Burglary() {
        figures.push_back(kv_bench::TestCharacter({0.2f, 0.5f, 0.8f, 1}));
        figures.push_back(kv_bench::TestCharacter({0.8f, 0.3f, 0.25f, 1}));
        figures.push_back(kv_bench::TestCharacter({0.95f, 0.8f, 0.3f, 1}));
        figures.push_back(kv_bench::TestCharacter({0.3f, 0.6f, 0.35f, 1}));
        Scene3D& scene = house.Scene();
        scene.instances.push_back({&figures[0], Mat4::Translation(player), lit, Color::White()});
        for (std::size_t i = 0; i < residents.size(); ++i)
            scene.instances.push_back(
                {&figures[i + 1],
                 Mat4::TRS(residents[i], Quat::AngleAxis(90.0f * static_cast<float>(i), Vec3::Up()),
                           Vec3::One()),
                 lit, Color::White()});
        house.SetAspect(static_cast<float>(kWidth) / kHeight);
        for (int i = 0; i < 120; ++i)
            house.FollowCamera(player, 1.0f / 60.0f);
        house.RefreshWallTransparency(player, residents);
    }
};

// Args: supersampling, threads, and the picture's height in percent of the screen's (the width
// follows, so the aspect stays the screen's; the picture is shown stretched to the screen).
void Frame(benchmark::State& state, const Scene3D& scene, const Camera3D& camera) {
    const auto aa = static_cast<Antialias>(state.range(0));
    BandedCapture pool(static_cast<int>(state.range(1)));
    const int width = static_cast<int>(kWidth * state.range(2) / 100);
    const int height = static_cast<int>(kHeight * state.range(2) / 100);
    RasterTarget target(width, height, aa);
    TexturePtr picture;
    pool.Render(scene, camera, Color{0.46f, 0.48f, 0.32f, 1}, target);
    target.UpdateTexture(picture, "HousePicture");
    for (auto _ : state) {
        pool.Render(scene, camera, Color{0.46f, 0.48f, 0.32f, 1}, target);
        target.UpdateTexture(picture, "HousePicture");
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(width) * height;
}

void HouseFrame(benchmark::State& state) {
    Burglary burglary;
    state.counters["boxes"] = static_cast<double>(burglary.house.Pieces().size());
    Frame(state, burglary.house.Scene(), burglary.house.View());
}
BENCHMARK(HouseFrame)
    ->ArgNames({"supersample", "threads", "scale"})
    ->Args({0, 8, 100})
    ->Args({0, 8, 75})
    ->Args({1, 8, 75})
    ->Args({1, 8, 100})
    ->Args({0, 1, 100})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The floor: one unlit quad just in front of the same camera covers every sample.
void HouseFrameFloor(benchmark::State& state) {
    Burglary burglary;
    const Camera3D& camera = burglary.house.View();
    static const Mesh3D quad = Primitives3D::Quad();
    static const std::vector<Material3D> flat{
        Material3D{{0.5f, 0.5f, 0.5f, 1}, nullptr, CullMode::None, BlendMode::Opaque, true}};
    Scene3D cover;
    cover.instances.push_back(
        {&quad, Mat4::TRS(camera.position + camera.Forward() * 2.0f, camera.rotation, {8, 8, 1}),
         flat, Color::White()});
    Frame(state, cover, camera);
}
BENCHMARK(HouseFrameFloor)
    ->ArgNames({"supersample", "threads", "scale"})
    ->Args({0, 8, 100})
    ->Args({0, 8, 75})
    ->Args({1, 8, 75})
    ->Args({1, 8, 100})
    ->Args({0, 1, 100})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Every wall against the player and three residents, as each frame does after the camera moved.
void HouseSeeThrough(benchmark::State& state) {
    Burglary burglary;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        burglary.residents[0].z = 1.5f + 0.4f * std::sin(t);
        burglary.house.RefreshWallTransparency(burglary.player, burglary.residents);
        benchmark::ClobberMemory();
    }
    state.counters["walls"] = static_cast<double>(burglary.house.Walls().size());
}
BENCHMARK(HouseSeeThrough)->Unit(benchmark::kMicrosecond);

// The chase grid's build: a capsule at each of 38 x 28 cell centres and a sweep to the east and
// the north neighbour of each (1,064 overlaps, 2,128 sweeps) against the house's colliders.
void HouseChaseGridPhysics(benchmark::State& state) {
    Burglary burglary;
    const PhysicsWorld3D& physics = burglary.house.Physics();
    const std::uint32_t walls = PhysicsWorld3D::LayerBit(kv::StealthHouse::WallLayer);
    const Vec3 bottom{0, 0.31f, 0};
    const Vec3 top{0, 1.3f, 0};
    int open = 0;
    for (auto _ : state) {
        open = 0;
        for (int row = 0; row < 28; ++row) {
            for (int col = 0; col < 38; ++col) {
                const Vec3 p{-7.4f + 0.4f * static_cast<float>(col), 0,
                             -5.4f + 0.4f * static_cast<float>(row)};
                open += physics.CheckCapsule(p + bottom, p + top, 0.29f, walls) ? 0 : 1;
                for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, 1}})
                    open += physics.CapsuleCast(p + bottom, p + top, 0.29f, d, 0.4f, walls) ? 0 : 1;
            }
        }
        benchmark::DoNotOptimize(open);
    }
    state.counters["free"] = open;
}
BENCHMARK(HouseChaseGridPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

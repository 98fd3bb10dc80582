// What keeping only drawn pictures as textures costs and saves on the main thread.
//
// BM_PlayerSheetArrival/N: the player's 1600 x 2660 sheet decoded on the workers and finished a
// frame's upload budget at a time until the prefetch is idle, then loaded, through the headless
// backend's texture store (SDL's software renderer; the window's GL makes textures slower).
// /0 keeps every picture as the headless runs do: the frame its texture is made in is the
// worst; /1 keeps drawn pictures only, as the window does, and the sheet is made only when
// first drawn. Counters (main-thread CPU, the machine's load aside): worstFrameMs, the longest
// finish of a frame before the load (finishes of them, a frame's 2 ms rest between), loadMs the
// load itself, and upMB the textures made.
//
// BM_TextureDrawLookups/N: a frame's lookups of N pictures by the draw path with the residency
// book (ageing at the frame's start, each draw marked) beside the bare lookup of the same ids
// (BM_TextureDrawLookupsFloor/N), the floor it stands beside.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/ThreadCpuClock.h"

#include "engine/render/Texture.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlTextureStore.h"

namespace {

using Clock = std::chrono::steady_clock;

engine::SdlTextureStore& Store() {
    return dynamic_cast<engine::SdlTextureStore&>(engine::Textures());
}

void BM_PlayerSheetArrival(benchmark::State& state) {
    engine::SdlHeadlessBackend backend(1600, 900);
    Store().KeepDrawnOnly(state.range(0) != 0);
    double worst = 0, up = 0, load = 0, frames = 0;
    for (auto _ : state) {
        engine::Resources::ClearCache();
        engine::ResourcePrefetch::Folders({"player/sprites"});
        double longest = 0;
        int count = 0;
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (!engine::ResourcePrefetch::Idle() && Clock::now() < giveUp) {
            const double start = kv::ThreadCpuClock::Ms();
            engine::ResourcePrefetch::Finish(engine::ResourcePrefetch::FrameBudget);
            longest = std::max(longest, kv::ThreadCpuClock::Ms() - start);
            ++count;
            // The rest of a frame, as the window's would leave the decoders to themselves.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double start = kv::ThreadCpuClock::Ms();
        const engine::TexturePtr sheet =
            engine::Resources::Load<engine::Texture>("player/sprites/PlayerSheet");
        load = kv::ThreadCpuClock::Ms() - start;
        if (!sheet) {
            state.SkipWithError("no player sheet");
            break;
        }
        worst = longest;
        frames = static_cast<double>(count);
        up = static_cast<double>(Store().Residency().ResidentBytes()) / (1 << 20);
    }
    engine::ResourcePrefetch::Forget();
    engine::Resources::ClearCache();
    Store().KeepDrawnOnly(false);
    state.counters["worstFrameMs"] = worst;
    state.counters["upMB"] = up;
    state.counters["loadMs"] = load;
    state.counters["finishes"] = frames;
}
BENCHMARK(BM_PlayerSheetArrival)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// As many pictures as a street draws in a frame (40) or holds (150); none is let go here.
struct Pictures {
    explicit Pictures(int count) {
        const engine::PixelImage pixel(1, 1, {1, 2, 3, 255});
        for (int i = 0; i < count; ++i)
            textures.push_back(engine::CreateTexture({"p", 1, 1}, pixel));
    }
    std::vector<engine::TexturePtr> textures;
};

void BM_TextureDrawLookups(benchmark::State& state) {
    engine::SdlHeadlessBackend backend(64, 64);
    const Pictures pictures(static_cast<int>(state.range(0)));
    engine::SdlTextureStore& store = Store();
    for (auto _ : state) {
        store.NextFrame();
        for (const engine::TexturePtr& t : pictures.textures) {
            SDL_Texture* texture = nullptr;
            benchmark::DoNotOptimize(store.ForDraw(t->Id(), texture));
            benchmark::DoNotOptimize(texture);
        }
    }
}
BENCHMARK(BM_TextureDrawLookups)->Arg(40)->Arg(150);

void BM_TextureDrawLookupsFloor(benchmark::State& state) {
    engine::SdlHeadlessBackend backend(64, 64);
    const Pictures pictures(static_cast<int>(state.range(0)));
    engine::SdlTextureStore& store = Store();
    for (auto _ : state) {
        for (const engine::TexturePtr& t : pictures.textures)
            benchmark::DoNotOptimize(store.Find(t->Id()));
    }
}
BENCHMARK(BM_TextureDrawLookupsFloor)->Arg(40)->Arg(150);

}  // namespace

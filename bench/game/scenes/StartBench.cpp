// Starting the game in the window, from the launcher's first line to the first presented frame
// of the main menu and out again (`kalvanor --frames 1`), beside its floor from the same run: a
// bare SDL window of the same size and flags, the same renderer and vsync, cleared and presented
// once, then closed. Both pay SDL's start and end; the game pays its fonts, sounds, scenes and
// the menu's pictures on top. Goal: the game within 1.2 times the bare window.
//
// Needs a display (run under xvfb-run where there is none); without one both are skipped.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/sdl/SdlLauncher.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/ScratchDir.h"

namespace {

bool HasDisplay() {
    return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

bool BareWindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO) != 0)
        return false;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Window* window =
        SDL_CreateWindow("Kalvanor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1600, 900,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    bool ok = window != nullptr;
    if (ok) {
        SDL_ShowWindow(window);
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer == nullptr)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ok = renderer != nullptr;
        if (ok) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return ok;
}

void BM_StartBareSdlWindow(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        if (!BareWindow()) {
            state.SkipWithError(SDL_GetError());
            break;
        }
    }
}
BENCHMARK(BM_StartBareSdlWindow)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    kv_test::ScratchDir data;
    engine::LaunchOptions options;
    options.frames = 1;
    options.dataDir = data.path();
    engine::GameSetup setup;
    setup.registerScenes = [] { kv::RegisterScenes(); };
    setup.firstPictures = kv::MainMenuScene::PictureFolders();
    for (auto _ : state) {
        if (engine::SdlLauncher::Run(options, setup) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

#include "engine/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <exception>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAssetLoaders.h"
#include "engine/sdl/SdlError.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/Screen.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title)
    : translator_(Input::Main()) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Touches arrive as touch events; SDL's mouse copies of them are dropped by the translator.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window_ == nullptr)
        ThrowSdlError("cannot open the game window");
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);

    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        ThrowSdlError("cannot create a renderer for the window");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    graphics_ = std::make_unique<SdlGraphics>(renderer_, SdlRenderer::Output::Window, fonts_);
    SetBuiltinFont(&font_);
    SdlAssetLoaders::Register();
    Screen::SetSize(Width(), Height());
    SDL_StartTextInput();
}

SdlWindowBackend::~SdlWindowBackend() {
    SDL_StopTextInput();
    if (&BuiltinFont() == &font_)
        SetBuiltinFont(nullptr);
    graphics_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int SdlWindowBackend::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindowBackend::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindowBackend::OnFocusChanged(bool focused) {
    if (engine_ != nullptr)
        engine_->SendFocus(focused);
}

void SdlWindowBackend::OnPauseChanged(bool paused) {
    minimised_ = paused;
    if (engine_ != nullptr)
        engine_->SendPause(paused);
}

void SdlWindowBackend::PumpEvents() {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    translator_.SetScreen(ww, wh, Width(), Height());
    // The layout follows the drawable size, so a resized window lays out like a headless run
    // of that size.
    Screen::SetSize(Width(), Height());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        translator_.Handle(event, *this);
}

void SdlWindowBackend::DrawFrame(bool capture) {
    SdlRenderer& renderer = graphics_->Renderer();
    if (capture)
        renderer.CaptureNextFrame();
    renderer.BeginFrame(clear_);
    if (source_)
        renderer.Draw(source_());
    renderer.EndFrame();
}

int SdlWindowBackend::Run(Engine& engine, std::optional<int> frames,
                          const std::string& screenshot) {
    engine_ = &engine;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int done = 0;
    int status = 0;
    while (!quit_ && !engine.quitRequested()) {
        PumpEvents();
        if (quit_)
            break;
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / frequency);
        last = now;

        ++done;
        const bool lastFrame = frames.has_value() && done >= *frames;
        DrawFrame(lastFrame && !screenshot.empty());
        if (lastFrame) {
            if (!screenshot.empty()) {
                PixelImage image;
                try {
                    if (!graphics_->Renderer().ReadPixels(image)) {
                        throw SdlError("cannot read the window back");
                    }
                    SdlImageFile::SavePng(image, screenshot);
                } catch (const std::exception& e) {
                    std::cerr << "kalvanor: screenshot failed: " << e.what() << "\n";
                    status = 1;
                }
            }
            break;
        }
        // Without vsync (software fallback, hidden or minimised window) keep to about 60
        // frames a second instead of spinning.
        if (!vsync_ || minimised_) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (spent < 1.0 / 60.0)
                SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    engine_ = nullptr;
    return status;
}

}  // namespace engine

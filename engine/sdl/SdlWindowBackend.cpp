/*
 * Opens a window sized to the display, draws the engine's frames into it and paces them. Run
 * repeats one cycle: PumpEvents passes the layout size to Screen and SDL's events to the
 * translator, the engine steps by the measured time, and DrawFrame draws what the frame source
 * returns. PumpAndPresent and Screenshot use the same two helpers without stepping. Events come
 * back through the On... methods, which reach an engine only while Run holds one.
 */
#include "engine/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/sdl/SdlAssetLoaders.h"
#include "engine/sdl/SdlError.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// The display's area without panels and docks; the whole display where SDL cannot tell.
SDL_Rect UsableArea() {
    // An empty rectangle counts as a failure too, so the sizes worked out from it start from a
    // real area.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        if (SDL_GetDisplayBounds(0, &usable) != 0)
            usable = {0, 0, 1600, 900};
    }
    return usable;
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title, bool sizeGiven)
    : translator_(Input::Main()) {
    // SDL reads this hint when a renderer is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Touches arrive as touch events; SDL's mouse copies of them are dropped by the translator.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const SDL_Rect usable = UsableArea();
    FrameRect size =
        SdlWindowFrame::OpeningSize(usable.w, usable.h, 0, 0, width, height, sizeGiven);
    // Created hidden, so the resizing and centring below happen before the player sees the window.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr)
        ThrowSdlError("cannot open the game window");
    // The title bar and frame count against the usable area too; they are known only now.
    int top = 0, left = 0, bottom = 0, right = 0;
    // Some video drivers report no borders or fail here; the first size then stands. With
    // 1920x1040 usable and a 30 pixel title bar, 16:9 goes from 1848x1040 to 1795x1010.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        top + bottom + left + right > 0) {
        size = SdlWindowFrame::OpeningSize(usable.w, usable.h, left + right, top + bottom, width,
                                           height, sizeGiven);
        SDL_SetWindowSize(window_, size.width, size.height);
    }
    // SDL places the inner area, so y is at least the title bar's height: with 1040 usable, 1010
    // inside and a bar of 30, centring alone gives 15 and would push the bar off the top.
    SDL_SetWindowPosition(window_, usable.x + (usable.w - size.width) / 2,
                          usable.y + std::max(top, (usable.h - size.height) / 2));
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    SDL_ShowWindow(window_);

    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        // A constructor that throws gets no destructor call, so the window is freed by hand.
        SDL_DestroyWindow(window_);
        ThrowSdlError("cannot create a renderer for the window");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Taken from the renderer actually made, not from the flags asked for; Run sleeps between
    // frames when it is false.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    graphics_ = std::make_unique<SdlGraphics>(renderer_, SdlRenderer::Output::Window, fonts_);
    // The window brings let-go pictures back within its frames' upload budget (the session's
    // prefetch finishing); headless frames draw every picture as it was made.
    graphics_->Store().KeepDrawnOnly(true);
    SetBuiltinFont(&font_);
    SdlAssetLoaders::Register();
    const FrameRect area = GameArea();
    Screen::SetSize(area.width, area.height);
    SDL_StartTextInput();
}

SdlWindowBackend::~SdlWindowBackend() {
    SDL_StopTextInput();
    // The built-in font is global: it is cleared only if it is still this object's, leaving one
    // set later by someone else.
    if (&BuiltinFont() == &font_)
        SetBuiltinFont(nullptr);
    // The graphics hold textures of this renderer, so they go first, then the renderer, then its
    // window.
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
    // Recorded even with no engine attached, since Run's pacing depends on it.
    minimised_ = paused;
    if (engine_ != nullptr)
        engine_->SendPause(paused);
}

void SdlWindowBackend::PumpEvents() {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const FrameRect area = GameArea();
    // The translator gets both the window's size and the drawable's, which can differ on scaled
    // displays. They are read before the queue is drained, so a resize found in it counts from the
    // next call.
    translator_.SetScreen(ww, wh, Width(), Height(), area);
    // The layout follows the game's part of the drawable, so a resized window lays out like a
    // headless run of that size.
    Screen::SetSize(area.width, area.height);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        translator_.Handle(event, *this);
}

void SdlWindowBackend::DrawFrame(bool capture) {
    SdlRenderer& renderer = graphics_->Renderer();
    // The capture has to be requested before the frame begins; ReadPixels then fetches it after
    // EndFrame.
    if (capture)
        renderer.CaptureNextFrame();
    renderer.SetGameArea(GameArea());
    renderer.BeginFrame(clear_);
    if (source_)
        renderer.Draw(source_());
    renderer.EndFrame();
}

void SdlWindowBackend::PumpAndPresent() {
    PumpEvents();
    DrawFrame(false);
}

bool SdlWindowBackend::Screenshot(const std::string& file, std::string& error) {
    // Draws again without stepping, so the picture shows the engine's present state.
    DrawFrame(true);
    PixelImage image;
    try {
        if (!graphics_->Renderer().ReadPixels(image))
            throw SdlError("cannot read the window back");
        SdlImageFile::SavePng(image, file);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

int SdlWindowBackend::Run(Engine& engine, std::optional<int> frames,
                          const std::string& screenshot) {
    engine_ = &engine;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int done = 0;
    int status = 0;
    while (!quit_ && !engine.quitRequested() && !StopSignal::Requested()) {
        PumpEvents();
        // A close request found by this pump ends the loop before the engine takes another step.
        if (quit_)
            break;
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / frequency);
        // Set to the time before the step, so stepping, drawing and sleeping all count in the next
        // frame's duration.
        last = now;

        ++done;
        // The frame about to be drawn is already counted: with 3 frames asked for, the third is
        // captured.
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
            // Measured from just before the step: after 6 ms of work about 10.67 ms remain, cut to
            // a 10 ms delay.
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (spent < 1.0 / 60.0)
                SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    // The engine belongs to the caller, so later focus or pause events must not reach it.
    engine_ = nullptr;
    return status;
}

}  // namespace engine

#pragma once
// The desktop backend: a resizable landscape window with a vsynced renderer, drawing the game
// in the landscape frame SdlWindowFrame gives (bars beside or above it in odd shapes). Its loop
// measures each frame's real duration and steps the engine with it, feeds mouse, touch, keyboard
// and text to engine::Input::Main(), and turns window focus, minimising and closing into the
// engine's application notices.
//
// SDL picks the video driver from the environment (SDL_VIDEODRIVER); with no display the
// constructor throws. Tests never open a window: they use the headless backend.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlFontSet.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlWindowFrame.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;
class SdlGraphics;

class SdlWindowBackend : private SdlEventSink {
public:
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 360;

    // Opens at the largest 16:9 size the display's usable area holds, or at width x height
    // when `sizeGiven` (shrunk to fit). Throws SdlError.
    SdlWindowBackend(int width, int height, const std::string& title, bool sizeGiven = false);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // The drawable size in pixels.
    int Width() const;
    int Height() const;
    // The part of the drawable the game is laid out and drawn in (see SdlWindowFrame).
    FrameRect GameArea() const { return SdlWindowFrame::GameArea(Width(), Height()); }
    const FontProvider& Font() const { return font_; }

    void SetFrameSource(FrameSource source) { source_ = std::move(source); }
    void SetClearColor(Color color) { clear_ = color; }

    // Runs frames until the window is closed, the game asks to quit, or `frames` frames have
    // run. With a screenshot path the last frame is written there as a PNG. Returns the exit
    // status: 0, or 1 when the screenshot could not be written.
    int Run(Engine& engine, std::optional<int> frames, const std::string& screenshot);

    // For scripted runs in the window: takes the window's events and shows the frame the last
    // step left (the script steps the engine itself).
    void PumpAndPresent();
    // Draws the current frame and writes it as a PNG; false with `error` set on failure.
    bool Screenshot(const std::string& file, std::string& error);

private:
    void OnFocusChanged(bool focused) override;
    void OnPauseChanged(bool paused) override;
    void OnQuitRequested() override { quit_ = true; }

    void PumpEvents();
    void DrawFrame(bool capture);

    SdlRuntime runtime_{SdlRuntime::Mode::Window};
    SdlFontSet fonts_;
    SdlFont font_{fonts_};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SdlGraphics> graphics_;
    SdlEventTranslator translator_;
    FrameSource source_;
    Color clear_ = Color::Black();
    Engine* engine_ = nullptr;
    bool quit_ = false;
    bool minimised_ = false;
};

}  // namespace engine

#pragma once
// The headless backend: no window and no sound device. Frames are stepped by the caller; the
// screen exists only in memory and is drawn, by the same code as the window, when a screenshot
// is asked for. The UI font and the texture store are installed for the engine while it lives.

#include <functional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlFontSet.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlSoftwareScreen.h"

namespace engine {

// The draw list of the frame to show, as of now.
using FrameSource = std::function<const DrawList&()>;

class SdlHeadlessBackend {
public:
    SdlHeadlessBackend(int width, int height);  // throws SdlError
    ~SdlHeadlessBackend();
    SdlHeadlessBackend(const SdlHeadlessBackend&) = delete;
    SdlHeadlessBackend& operator=(const SdlHeadlessBackend&) = delete;

    int Width() const { return screen_.Width(); }
    int Height() const { return screen_.Height(); }
    const FontProvider& Font() const { return font_; }
    SdlRenderer& Renderer() { return graphics_.Renderer(); }

    void SetFrameSource(FrameSource source) { source_ = std::move(source); }
    void SetClearColor(Color color) { clear_ = color; }

    // Draws the current state of the game into the memory screen.
    void Draw();
    // Draws, then writes the screen to a PNG file. False with `error` set on failure.
    bool Screenshot(const std::string& path, std::string& error);

private:
    SdlRuntime runtime_{SdlRuntime::Mode::Headless};
    SdlFontSet fonts_;
    SdlFont font_{fonts_};
    SdlSoftwareScreen screen_;
    SdlGraphics graphics_;
    FrameSource source_;
    Color clear_ = Color::Black();
};

}  // namespace engine

#pragma once
// Turns SDL events into engine input (keys, text, pointers, wheel) and application notices.
//
// Pointers: the mouse is kMousePointer; each touching finger gets the lowest free index
// (0, 1, ...) for as long as it touches. SDL's mouse events synthesised from touches are
// dropped, so a tap is one pointer, not two. Positions become screen pixels with y up.

#include <SDL_events.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/sdl/SdlWindowFrame.h"

namespace engine {

class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}  // minimised or sent to the background
    virtual void OnQuitRequested() {}
    virtual void OnResized() {}
};

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(Input& input) : input_(input) {}

    // The window size in SDL's event coordinates and the drawable size in pixels (they differ
    // on high-density displays).
    // With `area`, positions are given within that part of the drawable (pixels from its
    // top-left corner), where the game is drawn.
    void SetScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                   std::optional<FrameRect> area = std::nullopt);

    void Handle(const SDL_Event& event, SdlEventSink& sink);

    int ActiveFingers() const { return static_cast<int>(fingers_.size()); }

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    int FingerFor(SDL_FingerID finger, bool create);
    void ReleaseFinger(SDL_FingerID finger);
    void HandleWindow(const SDL_WindowEvent& e, SdlEventSink& sink);

    Vec2 InArea(float px, float pyFromTop) const;

    Input& input_;
    FrameRect area_;
    float windowWidth_ = 1;
    float windowHeight_ = 1;
    float pixelWidth_ = 1;
    float pixelHeight_ = 1;
    bool minimised_ = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};

}  // namespace engine

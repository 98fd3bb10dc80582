#pragma once
// A screen in memory: an SDL surface with SDL's software renderer on it. Headless runs and
// tests draw here through the same drawing code the window uses.

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlSoftwareScreen {
public:
    SdlSoftwareScreen(int width, int height);  // throws SdlError
    ~SdlSoftwareScreen();
    SdlSoftwareScreen(const SdlSoftwareScreen&) = delete;
    SdlSoftwareScreen& operator=(const SdlSoftwareScreen&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const;
    int Height() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine

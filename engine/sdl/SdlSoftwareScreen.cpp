/*
 * Creates a memory surface first and then a software renderer that draws into it, and destroys
 * them in the reverse order. Either both exist or the constructor throws, so the size getters read
 * the surface without a null check.
 */
#include "engine/sdl/SdlSoftwareScreen.h"

#include <SDL.h>

#include <string>

#include "engine/sdl/SdlError.h"

namespace engine {

SdlSoftwareScreen::SdlSoftwareScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw SdlError("screen size must be positive, got " + std::to_string(width) + "x" +
                       std::to_string(height));
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr)
        ThrowSdlError("cannot create the screen surface");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        // A throwing constructor never reaches the destructor, so the surface is freed by hand
        // here.
        SDL_FreeSurface(surface_);
        ThrowSdlError("cannot create the software renderer");
    }
}

SdlSoftwareScreen::~SdlSoftwareScreen() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int SdlSoftwareScreen::Width() const {
    return surface_->w;
}
int SdlSoftwareScreen::Height() const {
    return surface_->h;
}

}  // namespace engine

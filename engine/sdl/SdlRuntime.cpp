#include "engine/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/sdl/SdlError.h"

namespace engine {

SdlRuntime::SdlRuntime(Mode mode) : mode_(mode) {
    Uint32 flags = SDL_INIT_EVENTS;
    if (mode == Mode::Window)
        flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0)
        ThrowSdlError("SDL_Init failed");
    const int imageFlags = IMG_INIT_PNG;
    if ((IMG_Init(imageFlags) & imageFlags) != imageFlags) {
        SDL_Quit();
        ThrowSdlError("IMG_Init (PNG) failed");
    }
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_Quit();
        ThrowSdlError("TTF_Init failed");
    }
}

SdlRuntime::~SdlRuntime() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine

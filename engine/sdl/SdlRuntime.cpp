#include "engine/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "engine/sdl/SdlError.h"

namespace engine {

SdlRuntime::SdlRuntime(Mode mode) : mode_(mode) {
    Uint32 flags = SDL_INIT_EVENTS;
    if (mode == Mode::Window)
        flags |= SDL_INIT_VIDEO;
    // The game's own handlers turn SIGTERM and SIGINT into a quit; SDL's would only post an
    // event that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(flags) != 0)
        ThrowSdlError("SDL_Init failed");
    // Without a display SDL falls back to drawing off screen: the game would run where nobody
    // can see it. Only an explicit SDL_VIDEODRIVER may ask for that.
    if (mode == Mode::Window && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            SDL_Quit();
            throw std::runtime_error(
                "no display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or use "
                "--headless)");
        }
    }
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

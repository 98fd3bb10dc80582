/*
 * Raises SDL's last error as an exception, so call it straight after the failing call.
 */
#include "engine/sdl/SdlError.h"

#include <SDL.h>

namespace engine {

void ThrowSdlError(const std::string& what) {
    throw SdlError(what + ": " + SDL_GetError());
}

}  // namespace engine

#pragma once
// SDL key codes (the key's meaning in the user's layout) to engine keys.

#include <SDL_keycode.h>

#include "engine/input/Key.h"

namespace engine {

// Key::None for keys the game does not know.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace engine

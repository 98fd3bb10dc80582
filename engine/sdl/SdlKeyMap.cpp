/*
 * Translates an SDL key code in two stages: letters, digits and function keys by their distance
 * from the first of their range, the rest by a search through a table. A code found in neither
 * gives Key::None.
 */
#include "engine/sdl/SdlKeyMap.h"

namespace engine {
namespace {

struct Pair {
    SDL_Keycode sdl;
    Key key;
};

// Several SDL keys may share one engine key, so the mapping cannot be reversed.
constexpr Pair kNamed[] = {
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_RETURN2, Key::Enter},
    {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},  // the Android back button
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_MINUS, Key::Minus},
    {SDLK_KP_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_COMMA, Key::Comma},
    {SDLK_PERIOD, Key::Period},
    {SDLK_KP_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_KP_DIVIDE, Key::Slash},
};

// Works only while the engine's letters, digits and function keys each stay consecutive and in
// SDL's order.
Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

}  // namespace

Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return Offset(Key::Digit0, code - SDLK_0);
    // SDL puts keypad 0 after keypad 9, so this range starts at 1 and zero is handled apart:
    // SDLK_KP_3 is 2 past SDLK_KP_1 and gives Digit1 + 2, the digit 3.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return Offset(Key::Digit1, code - SDLK_KP_1);
    if (code == SDLK_KP_0)
        return Key::Digit0;
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return Offset(Key::F1, code - SDLK_F1);
    for (const Pair& p : kNamed) {
        if (p.sdl == code)
            return p.key;
    }
    return Key::None;
}

}  // namespace engine

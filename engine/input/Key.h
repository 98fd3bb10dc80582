#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Keyboard keys by position-independent meaning (the backend maps its key codes onto these).
enum class Key : uint8_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Space,
    Enter,
    KeypadEnter,
    Escape,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Names for scripts and logs: "A".."Z", "0".."9", "Up", "Down", "Left", "Right", "LeftShift",
// "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Space", "Enter",
// "KeypadEnter", "Escape", "Backspace", "Tab", "Delete", "Home", "End", "PageUp", "PageDown",
// "Minus", "Equals", "Comma", "Period", "Slash", "F1".."F12". "None" for Key::None.
std::string_view KeyName(Key key);
// Case-insensitive; also accepts "Return" for Enter, "Esc" for Escape, "Shift" for LeftShift.
// Key::None when the name is unknown.
Key KeyFromName(std::string_view name);

}  // namespace engine

/*
 * Translates between Key values and their text names through one table indexed by the enum's
 * value. Lookup by name tries a short list of aliases first and then the table, ignoring case in
 * both.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// The order must follow the Key enum exactly, since a name's index is its key's value: "7" stands
// at index 34, which is Key::Digit7. A key added to the enum needs its name at the same place
// here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",    "A",         "B",          "C",           "D",
    "E",       "F",         "G",          "H",           "I",
    "J",       "K",         "L",          "M",           "N",
    "O",       "P",         "Q",          "R",           "S",
    "T",       "U",         "V",          "W",           "X",
    "Y",       "Z",         "0",          "1",           "2",
    "3",       "4",         "5",          "6",           "7",
    "8",       "9",         "Up",         "Down",        "Left",
    "Right",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "Space",      "Enter",       "KeypadEnter",
    "Escape",  "Backspace", "Tab",        "Delete",      "Home",
    "End",     "PageUp",    "PageDown",   "Minus",       "Equals",
    "Comma",   "Period",    "Slash",      "F1",          "F2",
    "F3",      "F4",        "F5",         "F6",          "F7",
    "F8",      "F9",        "F10",        "F11",         "F12"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // The range check also covers Key::Count, which is one past the last name.
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

Key KeyFromName(std::string_view name) {
    struct Alias {
        std::string_view name;
        Key key;
    };
    // Names that don't tell a side stand for the left key.
    static constexpr Alias kAliases[] = {{"Return", Key::Enter},    {"Esc", Key::Escape},
                                         {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftControl},
                                         {"Alt", Key::LeftAlt},     {"Del", Key::Delete}};
    for (const Alias& a : kAliases) {
        if (SameIgnoringCase(a.name, name))
            return a.key;
    }
    // Index 0 is skipped because "None" gives Key::None through the final return anyway.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (SameIgnoringCase(kNames[i], name))
            return static_cast<Key>(i);
    }
    return Key::None;
}

}  // namespace engine

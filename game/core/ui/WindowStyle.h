#pragma once
// The looks of the window theme. A window's builder hands each image and text the look it is
// meant to have (StyledImage, StyledText); the theme pass styles what it was handed and leaves
// everything else as built.

#include <cstdint>

namespace kv {

enum class WindowStyle : std::uint8_t {
    Panel,
    Receipt,  // a receipt, a summary card or a detail panel: texts on it read in button colour
    Bill,
    Row,  // a list row, a badge, a board or a header background; on a button, a menu entry
    Button,
    Close,  // its caption is hidden: the sprite says it
    Plus,
    Minus,  // its caption is hidden too
    Tab,
};

enum class TextStyle : std::uint8_t {
    Body,
    Title,    // a title or heading: the theme's title colour (button colour on a receipt)
    OwnFont,  // keeps the font it was built with and takes only the colour
};

}  // namespace kv

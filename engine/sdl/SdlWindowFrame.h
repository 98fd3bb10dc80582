#pragma once
// Where the game's window goes and which part of it the game draws in. The layouts hold
// together for landscape shapes from a little wider than 16:10 to the widest phones; a window
// outside that range (dragged tall, or very wide) keeps the game at the nearest shape it
// supports, centred, with bars on the other sides, instead of letting panels run into each other.

namespace engine {

struct FrameRect {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

class SdlWindowFrame {
public:
    static constexpr double kMinAspect = 1.7;  // the main menu's columns need this much width
    static constexpr double kMaxAspect = 2.4;
    static constexpr int kShapeW = 16;
    static constexpr int kShapeH = 9;

    // The window's inner size at start: the largest 16:9 size whose window, decorations
    // included, fits the usable area of the display (the desktop without its panels). A size the
    // player asked for is kept when it fits and otherwise shrunk to fit, keeping its shape.
    static FrameRect OpeningSize(int usableWidth, int usableHeight, int decorationWidth,
                                 int decorationHeight, int askedWidth, int askedHeight, bool asked);
    // The part of a drawable of `width` x `height` pixels the game draws in.
    static FrameRect GameArea(int width, int height);
};

}  // namespace engine

/*
 * Works out window and game sizes from plain numbers, with no SDL calls: OpeningSize fits a shape
 * into the display once, GameArea cuts the drawable to the supported aspect range.
 */
#include "engine/sdl/SdlWindowFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The largest w x h of the shape sw : sh within roomW x roomH, in whole pixels.
FrameRect Fit(long long sw, long long sh, long long roomW, long long roomH) {
    // Cross-multiplying compares the shapes without rounding: for 16:9 in 1920x1040, 16640 is
    // below 17280, so height limits and the width is 16 * 1040 / 9 = 1848.
    if (sw * roomH > sh * roomW)  // the width runs out first
        return {0, 0, static_cast<int>(roomW), static_cast<int>(std::max(1LL, sh * roomW / sw))};
    return {0, 0, static_cast<int>(std::max(1LL, sw * roomH / sh)), static_cast<int>(roomH)};
}

}  // namespace

FrameRect SdlWindowFrame::OpeningSize(int usableWidth, int usableHeight, int decorationWidth,
                                      int decorationHeight, int askedWidth, int askedHeight,
                                      bool asked) {
    // Negative decorations count as none, and a room of at least 1 keeps Fit's sizes positive.
    const int roomW = std::max(1, usableWidth - std::max(0, decorationWidth));
    const int roomH = std::max(1, usableHeight - std::max(0, decorationHeight));
    if (!asked || askedWidth <= 0 || askedHeight <= 0)
        return Fit(kShapeW, kShapeH, roomW, roomH);
    if (askedWidth <= roomW && askedHeight <= roomH)
        return {0, 0, askedWidth, askedHeight};
    return Fit(askedWidth, askedHeight, roomW, roomH);
}

FrameRect SdlWindowFrame::GameArea(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const double aspect = static_cast<double>(width) / height;
    if (aspect < kMinAspect) {
        // Too tall: 1280x1024 has aspect 1.25, so the game gets 1280x752 with 136 pixels above and
        // below.
        const int h = std::max(1, static_cast<int>(std::floor(width / kMinAspect)));
        return {0, (height - h) / 2, width, h};
    }
    if (aspect > kMaxAspect) {
        const int w = std::max(1, static_cast<int>(std::floor(height * kMaxAspect)));
        return {(width - w) / 2, 0, w, height};
    }
    return {0, 0, width, height};
}

}  // namespace engine

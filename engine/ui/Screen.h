#pragma once

#include <functional>

#include "engine/render/Rect.h"

namespace engine {

// The size of the screen the UI lays itself out for, in pixels, and the platform's safe area
// (y up from the bottom-left corner). The backend sets both; headless runs and tests choose
// them. Layout is pure maths from these values, so a window and a headless run of the same
// size place everything alike.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height);

    // The provider's safe area, or the whole screen when there is no provider.
    static Rect safeArea();
    // nullptr restores the whole-screen default.
    static void SetSafeAreaProvider(std::function<Rect()> provider);
    // Shorthand: a fixed safe area.
    static void SetSafeArea(Rect area);

private:
    static inline int width_ = 1600;
    static inline int height_ = 900;
};

}  // namespace engine

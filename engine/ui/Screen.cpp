/*
 * Stores the screen size, with negative sizes held as 0, and answers safe-area queries through one
 * replaceable callback, or with the whole screen when none is set.
 */
#include "engine/ui/Screen.h"

namespace engine {

namespace {
std::function<Rect()>& Provider() {
    static std::function<Rect()> provider;
    return provider;
}
}  // namespace

void Screen::SetSize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
}

Rect Screen::safeArea() {
    if (Provider())
        return Provider()();
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeAreaProvider(std::function<Rect()> provider) {
    Provider() = std::move(provider);
}

void Screen::SetSafeArea(Rect area) {
    Provider() = [area] { return area; };
}

}  // namespace engine

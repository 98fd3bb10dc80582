#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Keeps its rectangle on the platform's safe area (Screen::safeArea) whatever the canvas
// scale: anchors at the safe area's corners as fractions of the screen, offsets zero. A safe
// area that is empty, negative or reaches past the screen counts as the whole screen. Applied
// when enabled and again whenever the safe area or the screen size changes; an empty screen
// is skipped until it has a size.
class SafeArea : public UiBehaviour {
public:
    SafeArea() = default;
    SafeArea(const SafeArea&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SafeArea>(*this); }

    void OnEnable() override { Apply(true); }
    void Update() override { Apply(false); }
    // Applies now if anything changed (always with force).
    void Apply(bool force);

    // The area used for a safe area on a screen of that size.
    static Rect Effective(Rect safeArea, int screenWidth, int screenHeight);

private:
    Rect last_{-1, -1, -1, -1};
    int width_ = -1;
    int height_ = -1;
};

}  // namespace engine

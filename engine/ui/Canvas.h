#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of UI drawn together. A root canvas in a screen-space mode covers the
// screen: its rectangle is screen size / scale factor, centred, scaled up by the scale factor
// (so its world space is the screen in pixels). Screen-space camera mode is laid out like the
// overlay. A nested canvas is drawn within its parent's order unless it overrides sorting.
class Canvas : public UiBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    UiKind uiKind() const override { return UiKind::Canvas; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Nested canvases only: draw by this canvas's own sortingOrder among all canvases.
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;
    // World-space canvases are projected through this camera (none: not drawn).
    const Camera* worldCamera = nullptr;

    // No canvas on any ancestor (active or not).
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Root canvases and nested ones that override sorting are drawn on their own.
    bool DrawsSeparately() const { return isRootCanvas() || overrideSorting; }
    // The order it is drawn and hit-tested in among canvases (higher on top).
    int EffectiveSortingOrder() const;

    // Canvas units -> screen pixels. A root screen-space canvas with a CanvasScaler takes the
    // scaler's factor for the current screen; without one, the value set here. Nested canvases
    // use their root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.0f; }
    bool ScreenSpace() const { return rootCanvas().renderMode != RenderMode::WorldSpace; }

    // Enabled canvases of loaded scenes (nested ones included), in the order they were enabled.
    static const std::vector<Canvas*>& LiveCanvases();
    // Increases each time a canvas is enabled: ties of sorting order keep this order.
    uint64_t enableSequence() const { return enableSequence_; }

private:
    float scaleFactor_ = 1.0f;
    uint64_t enableSequence_ = 0;
};

}  // namespace engine

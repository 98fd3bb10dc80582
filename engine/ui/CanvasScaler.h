#pragma once

#include "engine/base/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Decides a root canvas's scale factor from the screen size. The defaults are the game's screen
// recipe: scale with the screen from 1600 x 900 matched on height, so the canvas is always 900
// units high and as wide as the aspect ratio makes it.
class CanvasScaler : public UiBehaviour {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasScaler>(*this);
    }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1600, 900};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;

    // Brings the canvas's Transform in line with the new factor (the UI pass does so each frame).
    void OnEnable() override;

    // Takes over another scaler's mode, reference, match and factor.
    void CopyFrom(const CanvasScaler& other);

    // The factor for a screen of that size (1 for an empty screen).
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine

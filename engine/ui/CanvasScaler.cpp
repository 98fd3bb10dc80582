/*
 * Computes a canvas scale factor from the screen size, either as a fixed value or from the ratios
 * of screen to reference width and height. Enabling the scaler syncs the RectTransform, if there
 * is one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasScaler::OnEnable() {
    if (RectTransform* rt = GetComponent<RectTransform>())
        rt->SyncTransform();
}

void CanvasScaler::CopyFrom(const CanvasScaler& other) {
    uiScaleMode = other.uiScaleMode;
    referenceResolution = other.referenceResolution;
    screenMatchMode = other.screenMatchMode;
    matchWidthOrHeight = other.matchWidthOrHeight;
    scaleFactor = other.scaleFactor;
    referencePixelsPerUnit = other.referencePixelsPerUnit;
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float rw = w / referenceResolution.x;
    const float rh = h / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes;
            // Shrink's larger one keeps it no larger.
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Matching on one side exactly gives that side's ratio; between them, a geometric blend.
    const float m = Clamp01(matchWidthOrHeight);
    // The exact ends return early, so no rounding from the logarithms creeps in.
    if (m == 1.0f)
        return rh;
    if (m == 0.0f)
        return rw;
    // With ratios 2 and 0.5 and a match of 0.5 the logarithms 1 and -1 cancel, giving 1, where a
    // plain average would give 1.25.
    return std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
}

}  // namespace engine

#pragma once

namespace engine {

class RectTransform;

// Sizes from layout: minimum, preferred and flexible size of an object along an axis (0 = x,
// 1 = y), from a LayoutElement's overrides, else its layout group, else its graphic's own size.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis);

class LayoutRebuilder {
public:
    // Applies size fitters and layout groups in `root`'s subtree now (rectangles themselves are
    // always computed fresh, so nothing else needs rebuilding).
    static void ForceRebuild(RectTransform& root);
    // The same for every layout component of the live canvases.
    static void RebuildAll();
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A CPU-side RGBA32 image. Row 0 is the BOTTOM row, like texture uploads and screen space, so
// pixel (x, y) here is the pixel (x, y) of the y-up screen. Writers of top-down file formats
// (PNG) flip rows.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color32 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Out-of-range reads give a transparent black pixel; out-of-range writes are ignored.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);

    void Resize(int width, int height, Color32 fill = {});
    void Fill(Color32 c);

    Color32* Data() { return pixels_.data(); }
    const Color32* Data() const { return pixels_.data(); }
    std::size_t PixelCount() const { return pixels_.size(); }

    // A copy with row order reversed (bottom-up <-> top-down).
    PixelImage FlippedVertically() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine

/*
 * Stores an image row by row in one vector, so pixel (x, y) sits at y * width_ + x, and Resize
 * sets both sides and the vector together.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

namespace engine {

PixelImage::PixelImage(int width, int height, Color32 fill) {
    Resize(width, height, fill);
}

Color32 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    // Widened to size_t before multiplying, so a large image does not overflow int.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PixelImage::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void PixelImage::Resize(int width, int height, Color32 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // assign overwrites every pixel with fill, so nothing of the old picture survives a resize.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void PixelImage::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

PixelImage PixelImage::FlippedVertically() const {
    PixelImage out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        // With three rows, row 0 goes to row 2 and row 1 stays.
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    out.pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    }
    return out;
}

}  // namespace engine

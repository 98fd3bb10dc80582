#pragma once
// RasterTarget: an RGBA8 render target with a depth buffer. With supersampling it keeps a
// 2 x 2 sample grid per pixel and resolves it into the image after every capture, which gives
// clean silhouette and crease edges at the 256-512 px sizes the characters are drawn at.
//
// The image is straight (not premultiplied) alpha, row 0 at the bottom like every PixelImage.
// Only the part of the target a capture drew into is cleared and resolved again next time, so a
// slim character in a square target costs far less than the whole square.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Antialias : std::uint8_t { None, Supersample2x2 };

class RasterTarget {
public:
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    RasterTarget() = default;
    RasterTarget(int width, int height, Antialias antialias = Antialias::Supersample2x2);

    // Reallocates for a new size; the contents become transparent black.
    void Resize(int width, int height, Antialias antialias = Antialias::Supersample2x2);

    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    Antialias Mode() const { return antialias_; }
    // The resolved pixels of the latest capture.
    const PixelImage& Image() const { return image_; }
    // Copies the resolved pixels into `out` (which keeps its storage when the size matches).
    void ReadBack(PixelImage& out) const;
    // Shows the latest capture through an engine texture for the 2D renderer to draw on a quad:
    // made on first use (or when the size changed), afterwards updated in place. Call it on the
    // thread that owns the texture store, after the captures are joined.
    void UpdateTexture(TexturePtr& texture, const std::string& name) const;

private:
    friend class Rasterizer;

    int SampleScale() const { return antialias_ == Antialias::Supersample2x2 ? 2 : 1; }
    int SampleWidth() const { return Width() * SampleScale(); }
    int SampleHeight() const { return Height() * SampleScale(); }

    // Clears what the previous capture drew (everything on a new clear colour).
    void BeginCapture(Color clear);
    // Resolves the samples inside `drawn` (sample coordinates) into the image.
    void EndCapture(Rect drawn);

    Color32 Resolve(const Color32* row0, const Color32* row1, int x) const;

    Antialias antialias_ = Antialias::Supersample2x2;
    PixelImage image_;
    std::vector<Color32> samples_;  // premultiplied alpha
    std::vector<float> depth_;      // clip-space z / w, 1 at the far plane
    Color32 clearSample_{};
    Color32 clearPixel_{};
    bool cleared_ = false;  // samples and image hold clearSample_ outside `dirty_`
    Rect dirty_;            // samples drawn by the latest capture
};

}  // namespace engine

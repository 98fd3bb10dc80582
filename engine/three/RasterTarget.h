#pragma once
// RasterTarget: an RGBA8 render target with a depth buffer. With supersampling it keeps a
// 2 x 2 sample grid per pixel and resolves it into the image after every capture, which gives
// clean silhouette and crease edges at the 256-512 px sizes the characters are drawn at.
//
// The image is straight (not premultiplied) alpha, row 0 at the bottom like every PixelImage.
// Only the part of the target a capture drew into is cleared and resolved again next time, so a
// slim character in a square target costs far less than the whole square.

#include <algorithm>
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
    // Notes that a capture draws samples x0 .. x1 - 1 of sample row y. Rows alone: a band
    // touches only its own, and the rows' range is noted once the capture is drawn (MarkRows).
    void MarkSpan(int y, int x0, int x1) {
        spanStart_[static_cast<std::size_t>(y)] =
            std::min(spanStart_[static_cast<std::size_t>(y)], x0);
        spanEnd_[static_cast<std::size_t>(y)] = std::max(spanEnd_[static_cast<std::size_t>(y)], x1);
    }
    void MarkRows(int begin, int end) {
        rowsStart_ = std::min(rowsStart_, begin);
        rowsEnd_ = std::max(rowsEnd_, end);
    }

    // A capture drawn in bands of rows (BandedCapture): the clear colour is settled once on the
    // calling thread, then each band clears and resolves its own pixel rows.
    friend class BandedCapture;
    void BeginBands(Color clear);
    void BeginBand(int rowBegin, int rowEnd);
    void EndBand(int rowBegin, int rowEnd);
    void EndBands();
    void ClearAll(Color32 sample);
    void ClearRows(int sampleBegin, int sampleEnd);
    void ResolveRows(int rowBegin, int rowEnd);
    // Resolves the marked samples into the image.
    void EndCapture();
    // The pixels of image row y that marked samples touch: false when none.
    bool PixelSpan(int y, int& x0, int& x1) const;
    void ClearSpans();

    Color32 Resolve(const Color32* row0, const Color32* row1, int x) const;

    Antialias antialias_ = Antialias::Supersample2x2;
    PixelImage image_;
    std::vector<Color32> samples_;  // premultiplied alpha
    std::vector<float> depth_;      // clip-space z / w, 1 at the far plane
    Color32 clearSample_{};
    Color32 clearPixel_{};
    bool cleared_ = false;  // samples and image hold the clear colour outside the spans
    // Per sample row, the samples the latest capture drew: spanStart_ .. spanEnd_ - 1, in the
    // rows rowsStart_ .. rowsEnd_ - 1. A figure covers far less than its bounding box.
    std::vector<int> spanStart_;
    std::vector<int> spanEnd_;
    int rowsStart_ = 0;
    int rowsEnd_ = 0;
};

}  // namespace engine

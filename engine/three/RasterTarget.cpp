/*
 * Holds the colour samples, depth and resolved image of a capture, and limits clearing and
 * resolving to the area drawn. A column span for each sample row, end excluded, and a range of
 * rows tell where that is: BeginCapture wipes what the previous capture touched, EndCapture
 * resolves the new area into pixels. Bands do the same in blocks of rows, in the order BeginBands,
 * BeginBand and EndBand for each block, EndBands. Samples are premultiplied, the image has
 * straight alpha.
 */
#include "engine/three/RasterTarget.h"

#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

namespace {

Color32 Premultiplied(Color c) {
    const float a = Clamp01(c.a);
    return ToColor32({Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a});
}

// Straight alpha from a sum of `n` premultiplied samples.
Color32 Unpremultiply(unsigned r, unsigned g, unsigned b, unsigned a, unsigned n) {
    if (a == 0)
        return {};
    if (a == 255 * n)
        return {static_cast<std::uint8_t>((r + n / 2) / n),
                static_cast<std::uint8_t>((g + n / 2) / n),
                static_cast<std::uint8_t>((b + n / 2) / n), 255};
    // The sample count cancels out here. With two of four samples opaque red and two empty, r and
    // a are both 510: red comes out as 255 and alpha as 128, so a half covered edge is not
    // darkened.
    auto channel = [a](unsigned c) {
        return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    };
    return {channel(r), channel(g), channel(b), static_cast<std::uint8_t>((a + n / 2) / n)};
}

}  // namespace

RasterTarget::RasterTarget(int width, int height, Antialias antialias) {
    Resize(width, height, antialias);
}

void RasterTarget::Resize(int width, int height, Antialias antialias) {
    width = std::max(0, width);
    height = std::max(0, height);
    antialias_ = antialias;
    image_.Resize(width, height, Color32{});
    const std::size_t samples = static_cast<std::size_t>(SampleWidth()) * SampleHeight();
    samples_.assign(samples, Color32{});
    depth_.assign(samples, 1.0f);
    spanStart_.assign(static_cast<std::size_t>(SampleHeight()), 0);
    spanEnd_.assign(static_cast<std::size_t>(SampleHeight()), 0);
    ClearSpans();
    // The buffers now hold transparent black, not the last clear colour, so the next capture must
    // clear in full.
    cleared_ = false;
}

void RasterTarget::ClearSpans() {
    // An empty span starts at the full width and ends at 0, so that min and max can widen it
    // without a special case.
    std::fill(spanStart_.begin(), spanStart_.end(), SampleWidth());
    std::fill(spanEnd_.begin(), spanEnd_.end(), 0);
    rowsStart_ = SampleHeight();
    rowsEnd_ = 0;
}

bool RasterTarget::PixelSpan(int y, int& x0, int& x1) const {
    const int s = SampleScale();
    int lo = SampleWidth();
    int hi = 0;
    for (int k = 0; k < s; ++k) {
        lo = std::min(lo, spanStart_[static_cast<std::size_t>(y * s + k)]);
        hi = std::max(hi, spanEnd_[static_cast<std::size_t>(y * s + k)]);
    }
    // Rounds outwards to whole pixels: at scale 2, sample rows covering 5 to 8 and 4 to 7 give lo
    // = 4, hi = 9 and pixels 2 to 4.
    x0 = lo / s;
    x1 = (hi + s - 1) / s;
    return x0 < x1;
}

void RasterTarget::ReadBack(PixelImage& out) const {
    if (out.Width() != Width() || out.Height() != Height())
        out.Resize(Width(), Height());
    std::copy(image_.Data(), image_.Data() + image_.PixelCount(), out.Data());
}

void RasterTarget::UpdateTexture(TexturePtr& texture, const std::string& name) const {
    if (image_.Empty())
        return;
    if (texture && texture->Width() == Width() && texture->Height() == Height()) {
        texture->Update(image_.Data());
        return;
    }
    TextureDesc desc;
    desc.name = name;
    desc.width = Width();
    desc.height = Height();
    desc.filter = FilterMode::Bilinear;
    desc.wrap = WrapMode::Clamp;
    texture = CreateTexture(desc, image_);
}

void RasterTarget::BeginCapture(Color clear) {
    const Color32 sample = Premultiplied(clear);
    // Clearing by spans works only if everything outside them already holds this clear colour.
    // ClearSpans has to come last, because ClearRows reads the old spans.
    if (!cleared_ || !(sample == clearSample_))
        ClearAll(sample);
    else if (rowsStart_ < rowsEnd_)
        ClearRows(rowsStart_, rowsEnd_);
    ClearSpans();
}

void RasterTarget::ClearAll(Color32 sample) {
    clearSample_ = sample;
    // Made the same way as resolved pixels, so areas that ResolveRows skips match those it
    // resolves from untouched samples.
    clearPixel_ = Unpremultiply(sample.r, sample.g, sample.b, sample.a, 1);
    std::fill(samples_.begin(), samples_.end(), clearSample_);
    std::fill(depth_.begin(), depth_.end(), 1.0f);
    image_.Fill(clearPixel_);
    cleared_ = true;
}

// Back to the clear colour where the previous capture drew, in sample rows begin .. end - 1
// (and the pixel rows they resolve into).
void RasterTarget::ClearRows(int sampleBegin, int sampleEnd) {
    const int s = SampleScale();
    const int sw = SampleWidth();
    for (int y = sampleBegin / s; y < (sampleEnd + s - 1) / s; ++y) {
        int x0 = 0;
        int x1 = 0;
        if (PixelSpan(y, x0, x1)) {
            Color32* row = image_.Data() + static_cast<std::size_t>(y) * Width();
            std::fill(row + x0, row + x1, clearPixel_);
        }
    }
    for (int y = sampleBegin; y < sampleEnd; ++y) {
        const int x0 = spanStart_[static_cast<std::size_t>(y)];
        const int x1 = spanEnd_[static_cast<std::size_t>(y)];
        if (x0 >= x1)
            continue;
        const std::size_t row = static_cast<std::size_t>(y) * sw;
        std::fill(samples_.begin() + row + x0, samples_.begin() + row + x1, clearSample_);
        std::fill(depth_.begin() + row + x0, depth_.begin() + row + x1, 1.0f);
    }
}

void RasterTarget::BeginBands(Color clear) {
    const Color32 sample = Premultiplied(clear);
    // With the clear colour unchanged the old spans are left alone, and BeginBand uses them to
    // wipe its own rows.
    if (!cleared_ || !(sample == clearSample_)) {
        ClearAll(sample);
        ClearSpans();
    }
}

void RasterTarget::BeginBand(int rowBegin, int rowEnd) {
    const int s = SampleScale();
    // Reads the old spans, so it must run before they are reset. Writes stay within the band's
    // rows, and the shared row range is left to EndBands.
    ClearRows(rowBegin * s, rowEnd * s);
    std::fill(spanStart_.begin() + rowBegin * s, spanStart_.begin() + rowEnd * s, SampleWidth());
    std::fill(spanEnd_.begin() + rowBegin * s, spanEnd_.begin() + rowEnd * s, 0);
}

void RasterTarget::EndBand(int rowBegin, int rowEnd) {
    ResolveRows(rowBegin, rowEnd);
}

// Which rows the bands drew is in the spans; the next capture looks at every row's.
void RasterTarget::EndBands() {
    // After a ClearSpans the range is empty, and a following BeginCapture would take that to mean
    // nothing was drawn.
    rowsStart_ = 0;
    rowsEnd_ = SampleHeight();
}

Color32 RasterTarget::Resolve(const Color32* row0, const Color32* row1, int x) const {
    const Color32 a = row0[2 * x], b = row0[2 * x + 1], c = row1[2 * x], d = row1[2 * x + 1];
    return Unpremultiply(unsigned{a.r} + b.r + c.r + d.r, unsigned{a.g} + b.g + c.g + d.g,
                         unsigned{a.b} + b.b + c.b + d.b, unsigned{a.a} + b.a + c.a + d.a, 4);
}

void RasterTarget::EndCapture() {
    const int s = SampleScale();
    // With nothing drawn the range begins at the height and ends at 0, so no row is resolved; the
    // image already holds the clear pixel.
    ResolveRows(rowsStart_ / s, (rowsEnd_ + s - 1) / s);
}

void RasterTarget::ResolveRows(int rowBegin, int rowEnd) {
    const int s = SampleScale();
    const int sw = SampleWidth();
    for (int y = rowBegin; y < rowEnd; ++y) {
        int x0 = 0;
        int x1 = 0;
        if (!PixelSpan(y, x0, x1))
            continue;
        Color32* out = image_.Data() + static_cast<std::size_t>(y) * Width();
        const Color32* row0 = samples_.data() + static_cast<std::size_t>(y * s) * sw;
        if (s == 1) {
            for (int x = x0; x < x1; ++x) {
                const Color32 p = row0[x];
                // An opaque sample is the same premultiplied or straight.
                out[x] = p.a == 255 ? p : Unpremultiply(p.r, p.g, p.b, p.a, 1);
            }
            continue;
        }
        const Color32* row1 = row0 + sw;
        for (int x = x0; x < x1; ++x)
            out[x] = Resolve(row0, row1, x);
    }
}

}  // namespace engine

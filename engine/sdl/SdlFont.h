#pragma once
// The UI font (DejaVu Sans, regular and bold) as the engine's FontProvider. Metrics are taken
// at one reference size and scaled, so they are exactly proportional to the size: layout maths
// stays linear, and the window and headless runs, which share this class, agree to the pixel.

#include <cstdint>
#include <string_view>

#include "engine/render/FontProvider.h"

namespace engine {

class SdlFontSet;

class SdlFont : public FontProvider {
public:
    static constexpr std::uint32_t kFaceId = 0xDE7A5A05u;
    static constexpr int kReferenceSize = 64;

    explicit SdlFont(SdlFontSet& fonts);

    std::uint32_t FaceId() const override { return kFaceId; }
    float Measure(std::string_view utf8, int size, FontStyle style) const override;
    float LineHeight(int size, FontStyle style) const override;
    float Ascent(int size, FontStyle style) const override;

private:
    SdlFontSet& fonts_;
    float lineHeight_[2];  // at kReferenceSize, [bold]
    float ascent_[2];
};

}  // namespace engine

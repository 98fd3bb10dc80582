/*
 * Computes each pixel from its column and row alone, fills a buffer bottom row first and uploads
 * it as a texture under a fixed name.
 */
#include "game/phone/ui/PhoneWallpaper.h"

#include <algorithm>
#include <cmath>

#include "game/core/ui/PhoneScreen.h"

namespace kv {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

engine::Color32 PhoneWallpaper::Pixel(int column, int row) {
    const float u = static_cast<float>(column) / Width;
    const float v = static_cast<float>(row) / Height;
    // The sine bends the start of the gradient by up to 0.19 of the height. At column 0 it is
    // sin(-0.9), about -0.78, so t starts near 0.15 on the bottom row.
    float t = Clamp01(v - 0.19f * std::sin(3.7f * u - 0.9f));
    t = t * t * (3.0f - 2.0f * t);
    t = Clamp01(0.92f * t);
    const engine::Color base{(15.0f + 12.0f * t) / 255.0f, (28.0f + 89.0f * t) / 255.0f,
                             (52.0f + 74.0f * t) / 255.0f, 1.0f};
    const float du = (u - 0.91f) * 1.4f;
    const float dv = (v - 0.38f) * 2.6f;
    // Falls evenly from 0.55 at the centre to zero about 0.71 of the width or 0.38 of the height
    // away.
    const float glow = Clamp01(1.0f - std::sqrt(dv * dv + du * du)) * 0.55f;
    const engine::Color light{58.0f / 255.0f, 154.0f / 255.0f, 146.0f / 255.0f, 1.0f};
    return engine::ToColor32(engine::Lerp(base, light, glow));
}

std::vector<engine::Color32> PhoneWallpaper::Pixels() {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(Width * Height));
    for (int i = 0; i < Height; ++i) {
        for (int j = 0; j < Width; ++j)
            pixels[static_cast<std::size_t>(i * Width + j)] = Pixel(j, i);
    }
    return pixels;
}

engine::TexturePtr PhoneWallpaper::Create() {
    const std::vector<engine::Color32> pixels = Pixels();
    return PhoneScreen::Upload(TextureName, Width, Height, pixels);
}

}  // namespace kv

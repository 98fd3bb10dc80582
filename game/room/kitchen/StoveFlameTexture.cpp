/*
 * Computes the flame picture and the sway of the tongues purely from the arguments, keeping no
 * state. Pixels calls At for each cell, and At shades it by its distance from a curved centre
 * line, measured against the flame's half-width at that row.
 */
#include "game/room/kitchen/StoveFlameTexture.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}
std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

StoveFlameTexture::Pixel StoveFlameTexture::At(int row, int column) {
    const double a = static_cast<double>(row) / (Height - 1);
    const double centre = 0.46 + 0.15 * a * std::sin(4.2 * a);
    // The half-width reaches 0 in the top row, so the floor keeps the division below finite.
    const double h =
        std::max(0.001, 0.39 * std::pow(1.0 - a, 0.76) * (0.65 + 0.4 * Clamp01(5.0 * a)));
    const double d = std::fabs(static_cast<double>(column) / (Width - 1) - centre) / h;
    const double u = Clamp01((d - 0.12) / 0.63);
    // Opaque up to d = 0.72 and gone from 1.08; the 11 * (1 - a) factor also fades the top
    // eleventh.
    const double v = Clamp01((d - 0.72) / 0.36);
    const double core = Clamp01((1.0 - 0.88 * a) * (1.0 - Smooth(u)));
    const double alpha = Clamp01(11.0 * (1.0 - a)) * (1.0 - Smooth(v)) * 255.0;
    return {Byte(0.035 + 0.305 * core), Byte(0.25 + 0.71 * core), 255,
            static_cast<std::uint8_t>(std::nearbyint(alpha))};
}

std::vector<StoveFlameTexture::Pixel> StoveFlameTexture::Pixels() {
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(Width * Height));
    for (int row = 0; row < Height; ++row)
        for (int column = 0; column < Width; ++column)
            pixels.push_back(At(row, column));
    return pixels;
}

StoveFlameTexture::Tongue StoveFlameTexture::Flicker(int tongue, float time) {
    const float i = static_cast<float>(tongue);
    // Phase and speed both depend on the index, so the tongues drift apart.
    const float angle = 1.37f * i + time * (8.0f + 0.31f * i);
    return {0.82f + 0.12f * std::sin(angle),
            0.71f + 0.2f * std::sin(angle + 0.7f) + 0.14f * std::sin(1.71f * angle),
            16.0f * std::sin(0.7f * angle)};
}

}  // namespace kv

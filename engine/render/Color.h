#pragma once

#include <cstdint>

namespace engine {

// An 8-bit RGBA colour, the pixel format of textures and screenshots.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// A linear float RGBA colour in 0..1 (values outside are allowed while computing).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// Linear interpolation per channel, t clamped to 0..1.
Color Lerp(const Color& from, const Color& to, float t);

// Float to 8-bit: clamped to 0..1, then x * 255 rounded to nearest.
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

}  // namespace engine

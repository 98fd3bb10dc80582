/*
 * Blends float colours and converts them to and from 8-bit channels. ToColor32 clamps, so values
 * outside 0..1 are lost there.
 */
#include "engine/render/Color.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

Color Lerp(const Color& from, const Color& to, float t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

namespace {
uint8_t ToByte(float v) {
    // 0.5 becomes 127.5, which lround takes away from zero to 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color32 ToColor32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine

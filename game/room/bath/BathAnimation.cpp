/*
 * Computes the picture of a bath or a refill from the elapsed time alone, and words the status
 * lines around it.
 */
#include "game/room/bath/BathAnimation.h"

#include <algorithm>
#include <cmath>

#include "game/room/bath/KwhText.h"

namespace kv {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Eases in and out: 0, 0.5 and 1 map to themselves, with no slope at either end.
float Smooth(float x) {
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

BathAnimation::Frame BathAnimation::At(float elapsed) const {
    // A duration of zero counts as finished, which avoids dividing by it.
    const float t = Duration() > 0.0f ? elapsed / Duration() : 1.0f;
    const float from = static_cast<float>(from_);
    Frame f;
    f.token = token_;
    if (bathing_) {
        // The water only drops once the dipper is down, between 38 % and 78 % of the time.
        f.water = from + Clamp01(Smooth(Clamp01((t - 0.38f) / 0.4f))) * (Target() - from);
        // The dipper goes down until 48 % of the time and is back at 100 %.
        const float b = t < 0.48f ? Clamp01(t / 0.48f) : 1.0f - Clamp01((t - 0.48f) / 0.52f);
        // The dip point follows the starting level: 100 % gives y 125, 50 % gives 50.
        const engine::Vec2 dip{-24.0f, from * 1.5f - 25.0f};
        const float s = Smooth(b);
        f.dipper = {DipperRest.x + s * (dip.x - DipperRest.x),
                    DipperRest.y + s * (dip.y - DipperRest.y)};
        f.dipperDegrees = -32.0f * b;
        return f;
    }
    f.water = from + Clamp01(t) * (Target() - from);
    f.stream = true;
    f.streamWidth = 10.0f + 2.0f * std::sin(75.0f * t);
    f.streamHeight = 236.0f - WaterPixelsPerPercent * f.water;
    // One token goes per rounded percent filled: 15.4 % added takes 15.
    f.token = token_ - static_cast<std::int64_t>(std::lround(f.water - from));
    return f;
}

std::string BathAnimation::IdleStatus(std::int32_t water) {
    return CanBathe(water) ? std::string() : "Isi air dulu untuk mandi.";
}

std::string BathAnimation::RunningStatus(bool bathing) {
    return bathing ? "Sedang mandi…" : "Sedang mengisi air…";
}

std::string BathAnimation::FinishedStatus(bool bathing, bool saved, std::int32_t from,
                                          std::int32_t water) {
    // A failed save outranks the other messages.
    if (!saved)
        return "Gagal menyimpan. Coba lagi.";
    if (bathing)
        return CanBathe(water) ? "Selesai mandi. Lalat kembali ke 0."
                               : "Selesai mandi. Isi air sebelum mandi lagi.";
    return "Bak sudah penuh. Terpakai " + KwhText::Format(100 - from) + ".";
}

std::string BathAnimation::LevelText(float water) {
    // Halves round to even in the default mode, so 62.5 shows 62.
    return "Isi bak " + std::to_string(static_cast<long long>(std::nearbyint(water))) + "%";
}

}  // namespace kv

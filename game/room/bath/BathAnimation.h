#pragma once
// BathAnimation: what the bathing place's panel shows while the pump fills the tub or the
// player bathes, as a function of the elapsed share of the animation, and the lines it shows
// before and after. The panel only copies these values onto its widgets, so the timing can be
// checked without a screen.

#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace kv {

class BathAnimation {
public:
    static constexpr float BathSeconds = 1.25f;
    static constexpr float FillSeconds = 1.65f;
    static constexpr std::int32_t WaterPerBath = 50;
    // Where the dipper rests on the card, and the pixels of water per percent in the tub.
    static constexpr engine::Vec2 DipperRest{136.0f, 207.0f};
    static constexpr float WaterPixelsPerPercent = 1.88f;

    struct Frame {
        float water = 0;
        engine::Vec2 dipper = DipperRest;
        float dipperDegrees = 0;
        bool stream = false;
        float streamWidth = 0;
        float streamHeight = 0;
        // The token meter counting down while the pump runs, in hundredths of a kWh.
        std::int64_t token = 0;
    };

    BathAnimation() = default;
    BathAnimation(bool bathing, std::int32_t fromWater, std::int64_t token)
        : bathing_(bathing), from_(fromWater), token_(token) {}

    bool Bathing() const { return bathing_; }
    std::int32_t From() const { return from_; }
    float Duration() const { return bathing_ ? BathSeconds : FillSeconds; }
    float Target() const { return static_cast<float>(bathing_ ? from_ - WaterPerBath : 100); }
    Frame At(float elapsed) const;

    static bool CanBathe(std::int32_t water) { return water >= WaterPerBath; }
    static bool CanFill(std::int32_t water) { return water < 100; }
    // The status line with no message of its own.
    static std::string IdleStatus(std::int32_t water);
    static std::string RunningStatus(bool bathing);
    // The line after the rule ran: `water` is the tub after a success.
    static std::string FinishedStatus(bool bathing, bool saved, std::int32_t from,
                                      std::int32_t water);
    // "Isi bak {0}%" with the shown water rounded half to even.
    static std::string LevelText(float water);

private:
    bool bathing_ = false;
    std::int32_t from_ = 0;
    std::int64_t token_ = 0;
};

}  // namespace kv

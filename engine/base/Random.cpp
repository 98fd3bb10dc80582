/*
 * Draws uniform numbers from a replaceable shared source and from a separate generator that
 * repeats for a given seed. The IRandom helpers build on the virtual NextDouble, so the installed
 * source decides floats, integers and disc points alike. SubtractiveRandom keeps a 55-entry ring
 * that each draw changes, so the number and order of calls decide what comes next.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <limits>
#include <random>

namespace engine {
namespace {

class DefaultRandom final : public IRandom {
public:
    DefaultRandom() : engine_(std::random_device{}()) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    double NextDouble() override {
        // 53 random bits scaled into [0, 1).
        const std::uint64_t hi = engine_() >> 5;  // 27 bits
        const std::uint64_t lo = engine_() >> 6;  // 26 bits
        // The largest combined value is 2^53 - 1, so dividing by 2^53 stays below 1 without
        // rounding.
        return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
    }

private:
    std::mt19937 engine_;
};

IRandom* gOverride = nullptr;

DefaultRandom& DefaultSource() {
    static DefaultRandom source;
    return source;
}

constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// Wrapping 32-bit signed subtraction, as the generator was defined on.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

float IRandom::Value() {
    return static_cast<float>(NextDouble());
}

float IRandom::Range(float a, float b) {
    return a + (b - a) * Value();
}

int IRandom::Range(int a, int b) {
    if (b <= a)
        return a;
    // 64 bits are needed because the full int span is 4294967295 wide. For Range(3, 7) the width
    // is 4; a sample of 0.6 gives 2.4, cut to 2, and the result is 5.
    const std::int64_t width = static_cast<std::int64_t>(b) - a;
    auto offset = static_cast<std::int64_t>(NextDouble() * static_cast<double>(width));
    if (offset >= width)
        offset = width - 1;  // a source returning 1 must not leave the range
    return static_cast<int>(a + offset);
}

Vec2 IRandom::InsideUnitCircle() {
    // Radius from the square root keeps the density even across the disc.
    const double r = std::sqrt(NextDouble());
    const double angle = NextDouble() * 2.0 * 3.14159265358979323846;
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

IRandom& SharedRandom() {
    return gOverride != nullptr ? *gOverride : DefaultSource();
}

void SetSharedRandom(IRandom* source) {
    gOverride = source;
}

void SeedSharedRandom(std::uint32_t seed) {
    DefaultSource().Seed(seed);
}

SubtractiveRandom::SubtractiveRandom(int seed) {
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = kMSeed - subtraction;
    seeds_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each slot from 1 to 54 once: 21,
        // 42, 8 and so on. Slot 0 stays unused.
        const int ii = (21 * i) % 55;
        seeds_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0)
            mk = Sub(mk, -kMBig);
        mj = seeds_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Works in place: at i = 25 the other slot is 1, already mixed in this pass, so the
            // loop order is part of the sequence.
            seeds_[i] = Sub(seeds_[i], seeds_[1 + (i + 30) % 55]);
            if (seeds_[i] < 0)
                seeds_[i] = Sub(seeds_[i], -kMBig);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SubtractiveRandom::Draw() {
    // Both indices run from 1 to 55 and keep their distance; the first draw pairs slots 1 and 22.
    if (++inext_ >= 56)
        inext_ = 1;
    if (++inextp_ >= 56)
        inextp_ = 1;
    std::int32_t r = Sub(seeds_[inext_], seeds_[inextp_]);
    // Keeps the sample below 1, since kMBig itself is the divisor.
    if (r == kMBig)
        --r;
    if (r < 0)
        r = Sub(r, -kMBig);
    seeds_[inext_] = r;
    return r;
}

int SubtractiveRandom::Next() {
    return Draw();
}

double SubtractiveRandom::NextDouble() {
    return Draw() * (1.0 / kMBig);
}

int SubtractiveRandom::Next(int maxValue) {
    return static_cast<int>(NextDouble() * maxValue);
}

int SubtractiveRandom::Next(int minValue, int maxValue) {
    // A maxValue below minValue counts downwards: Next(5, 2) with a sample of 0.5 gives -1.5, cut
    // to -1, so 4.
    const std::int64_t width = static_cast<std::int64_t>(maxValue) - minValue;
    return static_cast<int>(minValue +
                            static_cast<std::int64_t>(NextDouble() * static_cast<double>(width)));
}

}  // namespace engine

#pragma once
// Random sources. Game code draws plain uniform numbers from SharedRandom(); tests swap in a
// scripted source with SetSharedRandom(). Content that must repeat for a given seed (the
// street's storefronts, the workshop's daily jobs) uses SubtractiveRandom instead.

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class IRandom {
public:
    virtual ~IRandom() = default;

    // Uniform in [0, 1).
    virtual double NextDouble() = 0;

    // Uniform in [0, 1] (the float conversion can reach 1).
    float Value();
    // Uniform in [a, b], both ends included; the order of a and b does not matter.
    float Range(float a, float b);
    // Uniform integer in [a, b): b is excluded. Returns a when b <= a.
    int Range(int a, int b);
    // Uniform point in the disc of radius 1 around the origin.
    Vec2 InsideUnitCircle();
};

// The source every unseeded draw uses. Main thread only.
IRandom& SharedRandom();
// Replaces the shared source (not owned; it must outlive its use). nullptr restores the
// default source, a Mersenne twister seeded from the operating system.
void SetSharedRandom(IRandom* source);
// Restarts the default source from `seed`, so that every draw after it repeats from run to run
// (a test script's street people, traffic and burglaries). A source set with SetSharedRandom
// stays in use and is not touched.
void SeedSharedRandom(std::uint32_t seed);

// Knuth's subtractive generator, bit for bit as the game's seeded content was designed on:
// ran3 with MBIG = 2147483647 in wrapping 32-bit signed arithmetic, MSEED = 161803398,
// the seed taken as |seed| (INT_MIN as INT_MAX) and MSEED - |seed| used unreduced, the second
// index starting at 21, and a draw equal to MBIG taken as MBIG - 1.
class SubtractiveRandom final : public IRandom {
public:
    explicit SubtractiveRandom(int seed);

    // A raw draw in [0, 2147483647).
    int Next();
    // (int)(sample * maxValue): in [0, maxValue) for maxValue > 0.
    int Next(int maxValue);
    // minValue + (int)(sample * (maxValue - minValue)), the width taken in 64 bits.
    int Next(int minValue, int maxValue);
    // The sample: a draw divided by 2147483647.
    double NextDouble() override;

private:
    int Draw();

    std::int32_t seeds_[56] = {};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine

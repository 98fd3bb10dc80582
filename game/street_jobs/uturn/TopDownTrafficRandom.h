#pragma once
// The traffic's own generator (SplitMix64): the same seed gives the same traffic on every
// platform, which the standard distributions do not promise.

#include <cstdint>

namespace kv {

class TopDownTrafficRandom {
public:
    explicit TopDownTrafficRandom(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in [0, n); 0 when n <= 0.
    std::int32_t NextInt(std::int32_t n) {
        if (n <= 0)
            return 0;
        return static_cast<std::int32_t>(NextDouble() * static_cast<double>(n));
    }

private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace kv

#pragma once
// StoveFlameTexture: the picture of one blue gas-flame tongue (48 x 72, rows from the bottom),
// generated rather than drawn so that it stays crisp at any size, and the flicker each of the
// burner's seven tongues takes at a moment of unscaled time.

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

class StoveFlameTexture {
public:
    static constexpr int Width = 48;
    static constexpr int Height = 72;
    static constexpr int Tongues = 7;

    struct Pixel {
        std::uint8_t r, g, b, a;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    struct Tongue {
        float scaleX;
        float scaleY;
        float degrees;
    };

    // Row by row from the bottom, Width pixels each.
    static std::vector<Pixel> Pixels();
    static Pixel At(int row, int column);
    static Tongue Flicker(int tongue, float time);
};

}  // namespace kv

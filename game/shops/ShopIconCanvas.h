#pragma once
// A small square canvas the shop windows paint their flat icons on: anti-aliased discs,
// ellipses and rounded boxes in solid colours, then uploaded as a sprite. Coordinates are
// 0..1 of the icon with y running up.

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace kv {

class ShopIconCanvas {
public:
    static constexpr int Size = 96;

    ShopIconCanvas();

    void Ellipse(float cx, float cy, float rx, float ry, engine::Color color);
    void Disc(float cx, float cy, float r, engine::Color color) { Ellipse(cx, cy, r, r, color); }
    // An axis-aligned box with rounded corners of `radius`.
    void Box(float x0, float y0, float x1, float y1, float radius, engine::Color color);

    // Coverage of the pixel at column x, row y (from the bottom), 0..255.
    std::uint8_t AlphaAt(int x, int y) const;
    engine::Color32 At(int x, int y) const;
    engine::SpritePtr ToSprite(std::string name) const;

private:
    template <typename Inside>
    void Paint(engine::Color color, Inside inside);
    std::vector<engine::Color> pixels_;
};

}  // namespace kv

/*
 * Paints flat shapes into a grid of float colours and turns the result into a sprite. Ellipse()
 * and Box() each hand Paint() a test for whether a point is inside, and Paint() blends the colour
 * over what is already there, so later shapes cover earlier ones.
 */
#include "game/shops/ShopIconCanvas.h"

#include <algorithm>
#include <cmath>

#include "game/core/ui/PhoneScreen.h"

namespace kv {
namespace {

// Four samples per pixel keep the edges soft at phone size without a blur pass.
constexpr float Samples[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

}  // namespace

ShopIconCanvas::ShopIconCanvas() : pixels_(Size * Size, engine::Color::Clear()) {}

template <typename Inside>
void ShopIconCanvas::Paint(engine::Color color, Inside inside) {
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            int hits = 0;
            // Tests four points in the pixel, scaled to 0..1; the share that falls inside becomes
            // the edge's softness.
            for (const auto& s : Samples)
                hits += inside((x + s[0]) / Size, (y + s[1]) / Size) ? 1 : 0;
            if (hits == 0)
                continue;
            const float a = color.a * hits / 4.0f;
            engine::Color& p = pixels_[y * Size + x];
            // Blends over the old pixel and divides by the new alpha, because colours are stored
            // unmultiplied. Half-covered opaque red on a clear pixel stays full red at alpha 0.5.
            const float outA = a + p.a * (1 - a);
            if (outA <= 0)
                continue;
            p = {(color.r * a + p.r * p.a * (1 - a)) / outA,
                 (color.g * a + p.g * p.a * (1 - a)) / outA,
                 (color.b * a + p.b * p.a * (1 - a)) / outA, outA};
        }
    }
}

void ShopIconCanvas::Ellipse(float cx, float cy, float rx, float ry, engine::Color color) {
    // An empty radius draws nothing and would otherwise divide by zero.
    if (rx <= 0 || ry <= 0)
        return;
    Paint(color, [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

void ShopIconCanvas::Box(float x0, float y0, float x1, float y1, float radius,
                         engine::Color color) {
    // The radius is limited to half the shorter side: a box 0.2 wide gets at most 0.1.
    const float r = std::max(0.0f, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
    Paint(color, [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        // Distance past the inner rectangle, zero along the straight sides, so only corners are
        // rounded.
        const float qx = std::max({x0 + r - x, x - (x1 - r), 0.0f});
        const float qy = std::max({y0 + r - y, y - (y1 - r), 0.0f});
        return qx * qx + qy * qy <= r * r;
    });
}

std::uint8_t ShopIconCanvas::AlphaAt(int x, int y) const {
    return At(x, y).a;
}

engine::Color32 ShopIconCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Size || y >= Size)
        return {};
    return engine::ToColor32(pixels_[y * Size + x]);
}

engine::SpritePtr ShopIconCanvas::ToSprite(std::string name) const {
    std::vector<engine::Color32> bytes(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), bytes.begin(), engine::ToColor32);
    engine::TexturePtr texture = PhoneScreen::Upload(name, Size, Size, bytes);
    // A failed upload gives a null sprite, which the caller must handle.
    if (!texture)
        return nullptr;
    return engine::Sprite::Create(texture, {0, 0, Size, Size}, {0.5f, 0.5f}, 100.0f, {}, name);
}

}  // namespace kv

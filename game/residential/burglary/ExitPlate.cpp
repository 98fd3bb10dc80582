/*
 * Paints the plate pixel by pixel from distances instead of from a font or a picture file. Draw
 * measures each pixel centre against two rounded boxes and the strokes of the word, then turns
 * each distance into a blend about one pixel wide, which gives smooth edges without supersampling.
 * The colours are layered in order: rim and board, then ink, then transparency outside the plate.
 * Picture runs Draw once and hands the same image to later callers.
 */
#include "game/residential/burglary/ExitPlate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/base/Math.h"

namespace kv {
namespace {

using engine::Vec2;

using Stroke = std::initializer_list<Vec2>;

// Letters on a 3.4 x 6 cell, y up, as strokes of round-capped lines.
struct Letter {
    std::initializer_list<Stroke> strokes;
};

// The order here is the reading order. Draw centres the word with a count of 6 letters and 5 gaps,
// so a longer or shorter word needs those numbers changed too.
const Letter kWord[] = {
    {{{{0, 0}, {0, 6}}, {{3.3f, 6}, {0, 2.5f}}, {{1.15f, 3.7f}, {3.4f, 0}}}},                   // K
    {{{{3.3f, 6}, {0, 6}, {0, 0}, {3.3f, 0}}, {{0, 3.05f}, {2.7f, 3.05f}}}},                    // E
    {{{{0, 6}, {0, 0}, {3.2f, 0}}}},                                                            // L
    {{{{0, 6}, {0, 1.5f}, {0.45f, 0.4f}, {1.7f, 0}, {2.95f, 0.4f}, {3.4f, 1.5f}, {3.4f, 6}}}},  // U
    {{{{0, 0}, {1.7f, 6}, {3.4f, 0}}, {{0.72f, 2.3f}, {2.68f, 2.3f}}}},                         // A
    {{{{0, 0}, {0, 6}, {2.3f, 6}, {3.2f, 5.45f}, {3.4f, 4.5f}, {3.2f, 3.55f}, {2.3f, 3}, {0, 3}},
      {{1.7f, 3}, {3.4f, 0}}}},  // R
};

constexpr float kCell = 3.4f;
constexpr float kGap = 1.55f;
constexpr float kStroke = 1.05f;  // in letter units

// Projects p onto the segment and clamps to its ends, which is what rounds the stroke caps. A
// segment of zero length gives t = 0, so the result is the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = ab.x * ab.x + ab.y * ab.y;
    const float t = len > 0 ? engine::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len) : 0;
    const Vec2 q{a.x + ab.x * t - p.x, a.y + ab.y * t - p.y};
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// Distance in letter units from a point to the nearest stroke of the word laid out from x 0.
float WordDistance(Vec2 p) {
    // Stays this large when no letter is near; the ink blend in Draw then clamps to zero.
    float best = 1e9f;
    float left = 0.0f;
    for (const Letter& letter : kWord) {
        // Skips letters too far off to ink this pixel. Half a stroke is 0.525 units and the fade
        // adds about 0.08, so a margin of 2 loses nothing.
        if (p.x > left - 2 && p.x < left + kCell + 2) {
            for (const Stroke& stroke : letter.strokes) {
                const Vec2* pts = stroke.begin();
                for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
                    const Vec2 a{pts[i].x + left, pts[i].y};
                    const Vec2 b{pts[i + 1].x + left, pts[i + 1].y};
                    best = std::min(best, SegmentDistance(p, a, b));
                }
            }
        }
        left += kCell + kGap;
    }
    return best;
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * engine::Clamp01(t)));
}

engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Signed distance to a rounded rectangle of the plate's size, inset by `inset` pixels.
float RoundedBox(float x, float y, float inset, float radius) {
    // Half extents of the core whose corners are rounded by radius. Inside that core the result
    // stays at -radius, which is enough because only values near the edge affect a blend.
    const float hx = ExitPlate::Width / 2.0f - inset - radius;
    const float hy = ExitPlate::Height / 2.0f - inset - radius;
    const float dx = std::max(std::fabs(x - ExitPlate::Width / 2.0f) - hx, 0.0f);
    const float dy = std::max(std::fabs(y - ExitPlate::Height / 2.0f) - hy, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - radius;
}

}  // namespace

engine::PixelImage ExitPlate::Draw() {
    const engine::Color32 board{22, 88, 49, 255};
    const engine::Color32 rim{52, 132, 84, 255};
    const engine::Color32 ink{250, 248, 240, 255};
    // Shares the board's RGB with zero alpha, so fading edge pixels stay green.
    const engine::Color32 clear{22, 88, 49, 0};
    engine::PixelImage image(Width, Height);
    // 28.15 units; at 6.6 pixels a unit the word is about 186 pixels wide and starts near x = 27.
    const float wordWidth = 6 * kCell + 5 * kGap;
    const float unit = 0.55f * Height / 6.0f;  // pixels per letter unit: letters 55% of the board
    const float originX = (Width - wordWidth * unit) / 2.0f;
    const float originY = (Height - 6.0f * unit) / 2.0f;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float outer = RoundedBox(px, py, 0.5f, 10.0f);
            const float inner = RoundedBox(px, py, 4.5f, 7.0f);
            // Half a pixel inside the inner box gives 1, all board; half a pixel outside gives 0,
            // all rim.
            engine::Color32 c = Mix(rim, board, 0.5f - inner);
            const Vec2 letter{(px - originX) / unit, (py - originY) / unit};
            const float edge = (WordDistance(letter) - kStroke / 2.0f) * unit;
            c = Mix(c, ink, 0.5f - edge);
            image.Set(x, y, Mix(c, clear, outer + 0.5f));
        }
    }
    return image;
}

std::shared_ptr<const engine::PixelImage> ExitPlate::Picture() {
    static const std::shared_ptr<const engine::PixelImage> picture =
        std::make_shared<const engine::PixelImage>(Draw());
    return picture;
}

}  // namespace kv

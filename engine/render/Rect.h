#pragma once

#include "engine/base/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the minimum corner (the lower-left one in the engine's y-up
// spaces), width and height may be zero but are expected not to be negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges inclusive on all four sides.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    // Left and bottom inclusive, right and top exclusive.
    bool ContainsHalfOpen(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax();
    }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part; zero-sized at the nearest point when they do not overlap.
    Rect Intersect(const Rect& o) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// An integer pixel rectangle (scissor rectangles), y-up from the bottom-left screen corner.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    RectInt Intersect(const RectInt& o) const;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine

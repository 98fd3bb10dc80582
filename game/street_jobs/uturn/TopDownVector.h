#pragma once
// A point or direction on the flat plane of the U-turn road: x along the road, y across it.
// Single precision, as every pose and distance of the traffic model is.

#include <cmath>

namespace kv {

struct TopDownVector {
    float x = 0.0f;
    float y = 0.0f;

    constexpr TopDownVector() = default;
    constexpr TopDownVector(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr TopDownVector operator+(TopDownVector o) const { return {x + o.x, y + o.y}; }
    constexpr TopDownVector operator-(TopDownVector o) const { return {x - o.x, y - o.y}; }
    constexpr TopDownVector operator*(float s) const { return {x * s, y * s}; }
    constexpr TopDownVector& operator+=(TopDownVector o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const TopDownVector&) const = default;

    constexpr float Dot(TopDownVector o) const { return x * o.x + y * o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace kv

#pragma once
// The phone's flat line icons, drawn from bars and boxes so they stay crisp at any size and take
// any tint. Each icon is a row of the catalogue below, in icon-square units 0..1 with y running
// down, the way the artist laid them out.

#include <span>
#include <string_view>

#include "engine/base/Math.h"

namespace kv {

// A square-ended bar from `from` to `to`, `thickness` thick.
struct IconStroke {
    engine::Vec2 from;
    engine::Vec2 to;
    float thickness;
};

// A filled box; `turn` rotates it counter-clockwise on screen about its centre, in degrees.
struct IconShape {
    float x, y, w, h;
    bool rounded;
    float turn = 0;
};

struct IconRecipe {
    std::string_view name;
    std::span<const IconStroke> strokes;
    std::span<const IconShape> shapes;
};

class PhoneIcons {
public:
    // The icon called `name`, or null: an unknown name draws nothing.
    static const IconRecipe* Find(std::string_view name);
    static std::span<const IconRecipe> All();
};

}  // namespace kv

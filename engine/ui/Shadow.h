#pragma once

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Draws copies of the object's graphic behind it, offset by effectDistance (local units), in
// effectColor (its alpha times the graphic's own when useGraphicAlpha).
class Shadow : public UiBehaviour {
public:
    Shadow() = default;
    Shadow(const Shadow&) = default;
    UiKind uiKind() const override { return UiKind::Effect; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Shadow>(*this); }

    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // The offsets of the copies (at most 4); returns their number.
    virtual int Offsets(Vec2 (&out)[4]) const {
        out[0] = effectDistance;
        return 1;
    }
};

// Four copies, one towards each diagonal: an outline around the graphic.
class Outline : public Shadow {
public:
    Outline() = default;
    Outline(const Outline&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Outline>(*this); }

    int Offsets(Vec2 (&out)[4]) const override {
        const Vec2 d = effectDistance;
        out[0] = {d.x, d.y};
        out[1] = {d.x, -d.y};
        out[2] = {-d.x, d.y};
        out[3] = {-d.x, -d.y};
        return 4;
    }
};

}  // namespace engine

#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// 9-slice border widths in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A rectangle of a texture with a pivot and a pixels-per-unit density. Sprites are immutable
// values shared through SpritePtr.
class Sprite {
public:
    // rect is in texture pixels (y-up from the texture's bottom row); pivot is normalised over the
    // rect (0.5, 0.5 = centre).
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {},
                                          std::string name = {});

    const TexturePtr& GetTexture() const { return texture_; }
    TextureId TextureIdOrWhite() const { return texture_ ? texture_->Id() : kWhiteTexture; }
    const Rect& TextureRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    const std::string& Name() const { return name_; }

    // The rect in normalised texture coordinates (u right, v up).
    Rect UvRect() const;
    // Size in pixels and in world units (pixels / pixelsPerUnit).
    Vec2 PixelSize() const { return {rect_.width, rect_.height}; }
    Vec2 WorldSize() const;
    // Local bounds in world units with the pivot at the origin.
    Rect LocalBounds() const;

    // Replaces the drawn quad with a mesh of its own (only the covered parts of the picture
    // show). Vertices are in sprite pixel space: origin at the rect's bottom-left corner, y up;
    // triangles index them three at a time. Refused (false, nothing changes) when an index is
    // out of range or the count is not a multiple of three; empty spans restore the quad.
    bool OverrideGeometry(std::span<const Vec2> vertices, std::span<const uint16_t> triangles);
    bool HasCustomGeometry() const { return !triangles_.empty(); }
    std::span<const Vec2> GeometryVertices() const { return vertices_; }
    std::span<const uint16_t> GeometryTriangles() const { return triangles_; }

private:
    Sprite() = default;
    TexturePtr texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
    std::string name_;
    std::vector<Vec2> vertices_;
    std::vector<uint16_t> triangles_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

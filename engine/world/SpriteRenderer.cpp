/*
 * Draws a sprite as a plain quad or as its own custom triangles, through one shared path. Vertices
 * start in sprite pixels, are shifted by the pivot, scaled to units and mirrored, then placed in
 * the world and projected. LocalBounds applies the same flips, so the box matches what Emit draws.
 */
#include "engine/world/SpriteRenderer.h"

namespace engine {

bool SpriteRenderer::LocalBounds(Bounds& out) const {
    if (!sprite_)
        return false;
    const Rect r = sprite_->LocalBounds();
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // Mirroring negates both ends and swaps them, keeping the minimum first: -1 to 3 becomes -3 to
    // 1.
    if (flipX_) {
        x0 = -r.xMax();
        x1 = -r.xMin();
    }
    if (flipY_) {
        y0 = -r.yMax();
        y1 = -r.yMin();
    }
    out = Bounds::MinMax({x0, y0, 0}, {x1, y1, 0});
    return true;
}

void SpriteRenderer::Emit(const WorldDrawItem& item, const ScreenProjector& projector,
                          DrawList& out) const {
    if (!sprite_)
        return;
    const Sprite& s = *sprite_;
    const Vec2 size = s.PixelSize();
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    const Vec2 quad[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
    const bool custom = s.HasCustomGeometry();
    const std::span<const Vec2> pixels =
        custom ? s.GeometryVertices() : std::span<const Vec2>(quad);
    const std::span<const uint16_t> triangles =
        custom ? s.GeometryTriangles() : std::span<const uint16_t>(kQuad);

    const std::span<DrawVertex> vertices =
        out.AddTrianglesInPlace(TextureFor(s.GetTexture()), pixels.size(), triangles);
    if (vertices.empty())
        return;
    const Color32 color = ToColor32(Tint(color_));
    const Rect uv = s.UvRect();
    // A sprite of zero width or height gets a zero step here instead of a division by zero.
    const Vec2 uvPerPixel{size.x > 0 ? uv.width / size.x : 0, size.y > 0 ? uv.height / size.y : 0};
    const Vec2 pivot{s.Pivot().x * size.x, s.Pivot().y * size.y};
    const float unit = 1.0f / s.PixelsPerUnit();
    const float sx = flipX_ ? -unit : unit;
    const float sy = flipY_ ? -unit : unit;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Vec2 p = pixels[i];
        // At 100 pixels per unit with the pivot at pixel 50, pixel 100 lands at 0.5, or at -0.5
        // when flipped. The texture coordinates below use the unflipped pixel, so the picture
        // mirrors with the shape.
        const Vec3 world = item.placement.Apply({(p.x - pivot.x) * sx, (p.y - pivot.y) * sy, 0});
        const Vec3 screen = projector.Project(world);
        vertices[i] = {
            {screen.x, screen.y}, {uv.x + p.x * uvPerPixel.x, uv.y + p.y * uvPerPixel.y}, color};
    }
}

}  // namespace engine

/*
 * Draws a list's triangle commands into an image on the CPU. Draw narrows each command to a pixel
 * box and a texture, then passes its index triples to Triangle, which tests pixel centres,
 * interpolates uv and colour, samples the texture and blends the product into the target. Commands
 * are drawn in list order and blend over what the target already holds, so that order decides the
 * picture.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Clamping repeats the edge texel for neighbours outside the image, where At would give
// transparent black and fade the border. The image must not be empty, or the upper bound falls
// below the lower one; Sample checks that first.
Rgba Texel(const PixelImage& image, int x, int y) {
    x = std::clamp(x, 0, image.Width() - 1);
    y = std::clamp(y, 0, image.Height() - 1);
    const Color32 c = image.At(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Rgba Sample(const PixelImage* image, FilterMode filter, float u, float v) {
    if (image == nullptr || image->Empty())
        return {1, 1, 1, 1};
    const float x = u * image->Width();
    const float y = v * image->Height();
    if (filter == FilterMode::Point)
        return Texel(*image, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // Texel centres lie at half positions, so the shift finds the texels around the point: width 4
    // and u 0.5 give x 2, fx 1.5, x0 1 and tx 0.5, an even mix of texels 1 and 2.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Rgba a = Texel(*image, x0, y0), b = Texel(*image, x0 + 1, y0);
    const Rgba c = Texel(*image, x0, y0 + 1), d = Texel(*image, x0 + 1, y0 + 1);
    auto mix = [&](float p, float q, float r, float s) {
        return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + s * tx) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
            mix(a.a, b.a, c.a, d.a)};
}

void Blend(Color32& dst, const Rgba& src) {
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    if (a <= 0)
        return;
    // With a = 0.5, a full source channel over 55 gives 127.5 + 27.5 = 155.
    auto channel = [a](uint8_t d, float s) {
        const float v = std::clamp(s, 0.0f, 1.0f) * 255.0f * a + d * (1 - a);
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    dst.r = channel(dst.r, src.r);
    dst.g = channel(dst.g, src.g);
    dst.b = channel(dst.b, src.b);
    dst.a =
        static_cast<uint8_t>(std::lround(std::clamp(a * 255.0f + dst.a * (1 - a), 0.0f, 255.0f)));
}

// Twice the signed area of triangle a, b, p: positive when p lies left of the line from a to b
// with y up, zero on the line.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct Area {
    int x0, y0, x1, y1;  // half-open pixel box
};

void Triangle(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const Area& area,
              PixelImage& target, const PixelImage* tex, FilterMode filter) {
    const float whole = Edge(v0.position, v1.position, v2.position);
    // A triangle without area has no inside, and inv below would divide by nearly zero.
    if (std::fabs(whole) < 1e-12f)
        return;
    const float minX = std::min({v0.position.x, v1.position.x, v2.position.x});
    const float maxX = std::max({v0.position.x, v1.position.x, v2.position.x});
    const float minY = std::min({v0.position.y, v1.position.y, v2.position.y});
    const float maxY = std::max({v0.position.y, v1.position.y, v2.position.y});
    const int x0 = std::max(area.x0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(area.x1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(area.y0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(area.y1, static_cast<int>(std::ceil(maxY)));
    const float inv = 1.0f / whole;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Dividing by the signed area makes the weights positive inside for either winding.
            // For corners (0, 0), (4, 0), (0, 4) whole is 16, and the centre (0.5, 0.5) gets 12/16
            // = 0.75, 2/16 = 0.125 and the remaining 0.125.
            const float w0 = Edge(v1.position, v2.position, p) * inv;
            const float w1 = Edge(v2.position, v0.position, p) * inv;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            const float u = v0.uv.x * w0 + v1.uv.x * w1 + v2.uv.x * w2;
            const float v = v0.uv.y * w0 + v1.uv.y * w1 + v2.uv.y * w2;
            auto lerp = [&](uint8_t a, uint8_t b, uint8_t c) {
                return (a * w0 + b * w1 + c * w2) / 255.0f;
            };
            const Rgba t = Sample(tex, filter, u, v);
            const Rgba c{t.r * lerp(v0.color.r, v1.color.r, v2.color.r),
                         t.g * lerp(v0.color.g, v1.color.g, v2.color.g),
                         t.b * lerp(v0.color.b, v1.color.b, v2.color.b),
                         t.a * lerp(v0.color.a, v1.color.a, v2.color.a)};
            // Draw has cut area to the target, so x and y are in range for this unchecked access.
            Blend(target.Data()[static_cast<std::size_t>(y) * target.Width() + x], c);
        }
    }
}

}  // namespace

void SoftwareRasterizer::Draw(const DrawList& list, PixelImage& target,
                              const TextureStore& textures) {
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    for (const DrawCommand& command : list.Commands()) {
        if (command.kind != DrawKind::Triangles)
            continue;
        Area area{0, 0, target.Width(), target.Height()};
        if (const RectInt* clip = list.ClipOf(command)) {
            area = {std::max(0, clip->x), std::max(0, clip->y),
                    std::min(target.Width(), clip->x + clip->width),
                    std::min(target.Height(), clip->y + clip->height)};
        }
        if (area.x0 >= area.x1 || area.y0 >= area.y1)
            continue;
        const PixelImage* tex = nullptr;
        FilterMode filter = FilterMode::Bilinear;
        if (command.texture != kWhiteTexture && !textures.Read(command.texture, tex, filter))
            tex = nullptr;
        const uint32_t end = std::min<uint32_t>(command.firstIndex + command.indexCount,
                                                static_cast<uint32_t>(indices.size()));
        // Stops before an incomplete triple: 7 indices from 0 give triangles at 0 and 3, and the
        // last index is ignored.
        for (uint32_t i = command.firstIndex; i + 2 < end; i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // A triangle naming a vertex out of range is dropped alone; the rest of the command
            // still draws.
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
                continue;
            Triangle(vertices[a], vertices[b], vertices[c], area, target, tex, filter);
        }
    }
}

}  // namespace engine

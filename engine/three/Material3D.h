#pragma once
// Material3D: how the rasterizer shades one sub-mesh. Model loaders map their own material
// descriptions onto this; props and tests fill it directly.

#include <cstdint>
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"

namespace engine {

enum class CullMode : std::uint8_t {
    Back,   // drop triangles facing away from the camera (closed meshes)
    Front,  // drop triangles facing the camera (inside views, outlines)
    None,   // draw both sides (cards, leaves, flat signs)
};

enum class BlendMode : std::uint8_t {
    Opaque,  // writes depth; alpha of the result is forced to the surface's coverage
    Alpha,   // straight alpha "over", drawn after every opaque surface, back to front, no depth
             // write
};

struct Material3D {
    Color baseColor = Color::White();  // multiplies texture, vertex colour and renderer colour
    // Sampled bilinear with the uv wrapping (repeat); uv (0, 0) is the image's bottom-left corner
    // (its row 0), so images stored top row first, as glTF's are, take v = 1 - v. Shared so that
    // many materials and renderers can point at one decoded image; null means a plain white texel.
    std::shared_ptr<const PixelImage> texture;
    CullMode cull = CullMode::Back;
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;  // true: colour as is, no lighting (emissive signs, eyes, UI cards)
};

}  // namespace engine

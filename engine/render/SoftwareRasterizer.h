#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws the triangles of a draw list into a CPU image, blending like the SDL backends (straight
// alpha: rgb = src * a + dst * (1 - a), alpha = a + dst.a * (1 - a)). Pixel centres decide
// coverage, textures come from the store's CPU copies (point or bilinear, clamped at the
// edges), clip rectangles are honoured. Text runs are left out: no font lives on the CPU side.
// Render targets use it, so a camera drawing into a texture gives the same pixels in the window
// and headless.
class SoftwareRasterizer {
public:
    static void Draw(const DrawList& list, PixelImage& target, const TextureStore& textures);
};

}  // namespace engine

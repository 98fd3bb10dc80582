#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"

namespace engine {

// What a backend draws with: the window's GPU renderer or a software renderer for headless runs.
// A frame is BeginFrame, any number of Draw calls in order, EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;

    // The last finished frame (row 0 at the bottom). False when reading back is not possible.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/render/DynamicTexture.h"
#include "engine/render/PixelImage.h"

namespace engine {

// A texture a camera draws into (WorldCamera::targetTexture). The camera's picture is kept as
// a CPU image, readable at any time, and sent to the texture after each render, so sprites and
// quads can show it. Starts transparent black.
class RenderTexture {
public:
    RenderTexture(int width, int height, FilterMode filter = FilterMode::Bilinear,
                  std::string name = "Render Texture");

    bool valid() const { return texture_.valid(); }
    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }
    const TexturePtr& texture() const { return texture_.texture(); }
    const SpritePtr& sprite() const { return texture_.sprite(); }

    // The picture as of the last render (row 0 at the bottom).
    const PixelImage& pixels() const { return image_; }
    // Copies the picture into `out`; false for an invalid texture.
    bool ReadPixels(PixelImage& out) const;
    // True once a camera has rendered into it.
    bool hasContents() const { return hasContents_; }

    // For the camera that draws into it.
    PixelImage& canvas() { return image_; }
    void Commit();

private:
    DynamicTexture texture_;
    PixelImage image_;
    bool hasContents_ = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine

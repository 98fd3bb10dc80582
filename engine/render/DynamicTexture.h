#pragma once

#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture whose pixels are replaced often (a picture drawn on the CPU each frame, a render
// target). Its size is fixed when made; Upload sends new pixels into the same texture, so a
// steady stream of frames allocates nothing. The whole-texture sprite is made once.
class DynamicTexture {
public:
    // An empty object (valid() false) for a non-positive size.
    DynamicTexture(int width, int height, FilterMode filter = FilterMode::Bilinear,
                   std::string name = "Dynamic Texture", float pixelsPerUnit = 100.0f);

    bool valid() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    const TexturePtr& texture() const { return texture_; }
    // The whole texture, pivot at the centre.
    const SpritePtr& sprite() const { return sprite_; }

    // Copies the image into the texture. Refused (false) when its size differs.
    bool Upload(const PixelImage& image);

private:
    int width_ = 0;
    int height_ = 0;
    TexturePtr texture_;
    SpritePtr sprite_;
};

}  // namespace engine

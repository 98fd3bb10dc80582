/*
 * Makes a blank clamped texture and one sprite covering it, then replaces the pixels on request.
 * If the texture can't be made, the size stays 0 and Upload refuses.
 */
#include "engine/render/DynamicTexture.h"

namespace engine {

DynamicTexture::DynamicTexture(int width, int height, FilterMode filter, std::string name,
                               float pixelsPerUnit) {
    if (width <= 0 || height <= 0)
        return;
    const PixelImage blank(width, height);
    TextureDesc desc{std::move(name), width, height, filter, WrapMode::Clamp};
    texture_ = CreateTexture(desc, blank);
    if (!texture_)
        return;
    width_ = width;
    height_ = height;
    sprite_ =
        Sprite::Create(texture_, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                       {0.5f, 0.5f}, pixelsPerUnit, {}, desc.name);
}

bool DynamicTexture::Upload(const PixelImage& image) {
    // Update gets a bare pointer without a size, so the dimensions must match exactly beforehand.
    if (!texture_ || image.Width() != width_ || image.Height() != height_)
        return false;
    texture_->Update(image.Data());
    return true;
}

}  // namespace engine

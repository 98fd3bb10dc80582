/*
 * Pairs the CPU image a camera draws into with the texture that shows it; the image is sized only
 * if the texture is valid, and drawing becomes visible through Commit.
 */
#include "engine/world/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, FilterMode filter, std::string name)
    : texture_(width, height, filter, std::move(name)) {
    if (texture_.valid())
        image_.Resize(width, height);
}

bool RenderTexture::ReadPixels(PixelImage& out) const {
    if (!valid())
        return false;
    if (out.Width() != image_.Width() || out.Height() != image_.Height())
        out.Resize(image_.Width(), image_.Height());
    std::copy_n(image_.Data(), image_.PixelCount(), out.Data());
    return true;
}

void RenderTexture::Commit() {
    // Once set, the flag survives a later failed upload.
    if (texture_.Upload(image_))
        hasContents_ = true;
}

}  // namespace engine

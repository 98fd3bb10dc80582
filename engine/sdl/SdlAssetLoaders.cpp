#include "engine/sdl/SdlAssetLoaders.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlImageFile.h"

namespace engine {
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

TexturePtr LoadTexture(const ResourceFile& file) {
    RgbaImage rgba;
    std::string error;
    const std::string type = file.extension == ".svg" ? "SVG" : "PNG";
    if (!SdlImageFile::Decode(file.bytes, type, rgba, error)) {
        Log::Warning("Cannot load picture " + file.file.string() + ": " + error);
        return nullptr;
    }
    TextureDesc desc;
    desc.name = file.path;
    desc.width = rgba.width;
    desc.height = rgba.height;
    return CreateTexture(desc, SdlImageFile::ToPixelImage(rgba));
}

}  // namespace

void SdlAssetLoaders::Register() {
    Resources::RegisterLoader<Texture>(kPictureExtensions, LoadTexture);
    Resources::RegisterLoader<
        Sprite>(kPictureExtensions, [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
        TexturePtr texture = LoadTexture(file);
        if (!texture)
            return nullptr;
        const Rect whole{0, 0, static_cast<float>(texture->Width()),
                         static_cast<float>(texture->Height())};
        return Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f, {}, file.file.stem().string());
    });
}

}  // namespace engine

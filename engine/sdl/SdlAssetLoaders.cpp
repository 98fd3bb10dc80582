#include "engine/sdl/SdlAssetLoaders.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/sdl/SdlTextureStore.h"

namespace engine {
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

bool Decode(const ResourceFile& file, PixelImage& out, std::string& error) {
    RgbaImage rgba;
    const std::string type = file.extension == ".svg" ? "SVG" : "PNG";
    if (!SdlImageFile::Decode(file.bytes, type, rgba, error))
        return false;
    out = SdlImageFile::ToPixelImage(rgba);
    return true;
}

// Runs on the prefetch workers: SDL_image decodes from memory without touching the renderer.
std::shared_ptr<void> DecodeAhead(const ResourceFile& file) {
    auto image = std::make_shared<PixelImage>();
    std::string error;
    if (!Decode(file, *image, error))
        return nullptr;
    return image;
}

// The picture decoded again from its file, for the first render target that samples it.
bool Reread(const ResourceFile& source, PixelImage& out) {
    ResourceFile file = source;
    std::ifstream in(file.file, std::ios::binary);
    if (!in)
        return false;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string error;
    return Decode(file, out, error);
}

TexturePtr LoadTexture(const ResourceFile& file) {
    PixelImage pixels;
    if (auto ahead = ResourcePrefetch::Take(file.file)) {
        pixels = std::move(*std::static_pointer_cast<PixelImage>(ahead));
    } else if (std::string error; !Decode(file, pixels, error)) {
        Log::Warning("Cannot load picture " + file.file.string() + ": " + error);
        return nullptr;
    }
    TextureDesc desc;
    desc.name = file.path;
    desc.width = pixels.Width();
    desc.height = pixels.Height();
    auto* store = dynamic_cast<SdlTextureStore*>(&Textures());
    if (store == nullptr || pixels.Empty())
        return CreateTexture(desc, pixels);
    ResourceFile source;
    source.file = file.file;
    source.extension = file.extension;
    source.path = file.path;
    const TextureId id = store->CreateRereadable(
        desc, pixels.Data(), [source](PixelImage& out) { return Reread(source, out); });
    return std::make_shared<Texture>(store, id, desc);
}

}  // namespace

void SdlAssetLoaders::Register() {
    ResourcePrefetch::SetDecoder(kPictureExtensions, DecodeAhead);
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

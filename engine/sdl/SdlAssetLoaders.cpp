#include "engine/sdl/SdlAssetLoaders.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Json.h"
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

// What the window keeps of a picture, from the catalogue: some are made only when a frame first
// draws them (the player's flat sheet: 17 MB, drawn only where his 3D look is missing); those
// under a kept folder are never let go (the windows' pictures: a window opening shows all of
// them in its first frame, and none is big).
struct ResidencyCatalogue {
    std::vector<std::string> madeWhenDrawn;  // asset paths
    std::vector<std::string> keptUp;         // folder prefixes
};

ResidencyCatalogue& Catalogue() {
    static ResidencyCatalogue catalogue;
    return catalogue;
}

std::vector<std::string> Texts(const Json& json, const char* key) {
    std::vector<std::string> out;
    if (json.is_object() && json.contains(key) && json[key].is_array()) {
        for (const Json& text : json[key]) {
            if (text.is_string())
                out.push_back(text.get<std::string>());
        }
    }
    return out;
}

void ReadResidencyCatalogue() {
    Catalogue() = {};
    if (const auto asset = Resources::Load<JsonAsset>("PictureResidency")) {
        const Json& json = JsonOf(asset->json);
        Catalogue().madeWhenDrawn = Texts(json, "madeWhenDrawn");
        Catalogue().keptUp = Texts(json, "keptUp");
    }
}

// The file's path under the asset root, without its extension ("player/sprites/PlayerSheet").
std::string AssetPath(const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_normal().lexically_relative(Resources::Root());
    relative.replace_extension();
    return relative.generic_string();
}

bool IsMadeWhenDrawn(const std::filesystem::path& file) {
    const std::vector<std::string>& paths = Catalogue().madeWhenDrawn;
    return !paths.empty() && std::find(paths.begin(), paths.end(), AssetPath(file)) != paths.end();
}

bool IsKeptUp(const std::filesystem::path& file) {
    const std::string path = AssetPath(file);
    return std::any_of(Catalogue().keptUp.begin(), Catalogue().keptUp.end(),
                       [&path](const std::string& folder) { return path.rfind(folder, 0) == 0; });
}

bool Decode(const ResourceFile& file, PixelImage& out, std::string& error) {
    RgbaImage rgba;
    const std::string type = file.extension == ".svg" ? "SVG" : "PNG";
    if (!SdlImageFile::Decode(file.bytes, type, rgba, error))
        return false;
    out = SdlImageFile::ToPixelImage(rgba);
    return true;
}

SdlTextureStore* WindowStore() {
    return dynamic_cast<SdlTextureStore*>(&Textures());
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

SdlTextureStore::Reread RereadOf(const ResourceFile& file) {
    ResourceFile source;
    source.file = file.file;
    source.extension = file.extension;
    source.path = file.path;
    return [source](PixelImage& out) { return Reread(source, out); };
}

// A picture decoded on a worker, then uploaded a strip at a time on the main thread while its
// scene waits to be built; its pixels go as soon as its last strip is up. A texture no load
// took goes with it, unless its store has gone first.
struct PreparedPicture {
    PreparedPicture() = default;
    PreparedPicture(const PreparedPicture&) = delete;
    PreparedPicture& operator=(const PreparedPicture&) = delete;
    ~PreparedPicture() {
        if (id != 0 && store == WindowStore())
            store->Destroy(id);
    }

    ResourceFile source;  // without its bytes
    PixelImage pixels;
    int width = 0;
    int height = 0;
    SdlTextureStore* store = nullptr;
    TextureId id = 0;
    int uploaded = 0;   // rows, from the top
    bool away = false;  // made without a texture until first drawn
};

// Runs on the prefetch workers: SDL_image decodes from memory without touching the renderer.
std::shared_ptr<void> DecodeAhead(const ResourceFile& file) {
    auto picture = std::make_shared<PreparedPicture>();
    std::string error;
    if (!Decode(file, picture->pixels, error))
        return nullptr;
    picture->source.file = file.file;
    picture->source.extension = file.extension;
    picture->width = picture->pixels.Width();
    picture->height = picture->pixels.Height();
    return picture;
}

// Gives a picture its place in the window's store as the catalogue keeps it, its pixels (if any)
// going up at once; true when it is made only when a frame first draws it (no texture yet, and
// `pixels` unused).
bool Enter(SdlTextureStore& store, const TextureDesc& desc, const ResourceFile& file,
           const Color32* pixels, TextureId& id) {
    const bool away = store.KeepsDrawnOnly() && IsMadeWhenDrawn(file.file);
    id = away ? store.CreateAway(desc, RereadOf(file))
              : store.CreateRereadable(desc, pixels, RereadOf(file));
    if (IsKeptUp(file.file))
        store.KeepUp(id);
    return away;
}

// Decoded pixels are freed on a worker: handing a big picture's pages back takes the main
// thread milliseconds.
void LetPixelsGo(PixelImage& pixels) {
    ResourcePrefetch::LetGo(std::make_shared<PixelImage>(std::move(pixels)));
    pixels = PixelImage();
}

// Uploads as many rows as `budget` bytes allow, one at least; true once the picture is up (or
// cannot go up ahead: no window store, or no pixels).
bool UploadAhead(PreparedPicture& picture, std::size_t& budget) {
    SdlTextureStore* store = WindowStore();
    if (store == nullptr || picture.pixels.Empty() || (picture.id != 0 && picture.store != store))
        return true;
    if (picture.id == 0) {
        TextureDesc desc;
        desc.width = picture.width;
        desc.height = picture.height;
        picture.store = store;
        picture.away = Enter(*store, desc, picture.source, nullptr, picture.id);
        if (picture.away) {
            LetPixelsGo(picture.pixels);
            return true;
        }
        if (!SdlTextureStore::ChargeMaking(picture.pixels, budget))
            return false;
    }
    picture.uploaded = store->UploadWithin(picture.id, picture.pixels, picture.uploaded, budget);
    if (picture.uploaded < picture.height)
        return false;
    LetPixelsGo(picture.pixels);
    return true;
}

// The texture of a picture uploaded (or being uploaded) ahead, its last rows sent now; null
// when it was not.
TexturePtr TakeUploaded(PreparedPicture& picture, const ResourceFile& file) {
    SdlTextureStore* store = WindowStore();
    if (picture.id == 0 || picture.store != store)
        return nullptr;
    std::size_t unbounded = static_cast<std::size_t>(-1);
    if (!picture.away)
        UploadAhead(picture, unbounded);
    TextureDesc desc;
    desc.name = file.path;
    desc.width = picture.width;
    desc.height = picture.height;
    const TextureId id = picture.id;
    picture.id = 0;
    return std::make_shared<Texture>(store, id, desc);
}

TexturePtr LoadTexture(const ResourceFile& file) {
    PixelImage pixels;
    const auto ahead = std::static_pointer_cast<PreparedPicture>(ResourcePrefetch::Take(file.file));
    if (ahead != nullptr) {
        if (TexturePtr uploaded = TakeUploaded(*ahead, file))
            return uploaded;
        pixels = std::move(ahead->pixels);
    }
    if (std::string error; pixels.Empty() && !Decode(file, pixels, error)) {
        Log::Warning("Cannot load picture " + file.file.string() + ": " + error);
        return nullptr;
    }
    TextureDesc desc;
    desc.name = file.path;
    desc.width = pixels.Width();
    desc.height = pixels.Height();
    SdlTextureStore* store = WindowStore();
    if (store == nullptr || pixels.Empty())
        return CreateTexture(desc, pixels);
    TextureId id = 0;
    Enter(*store, desc, file, pixels.Data(), id);
    return std::make_shared<Texture>(store, id, desc);
}

}  // namespace

void SdlAssetLoaders::Register() {
    ReadResidencyCatalogue();
    ResourcePrefetch::SetDecoder(
        kPictureExtensions, DecodeAhead, [](std::shared_ptr<void>& item, std::size_t& budget) {
            return UploadAhead(*std::static_pointer_cast<PreparedPicture>(item), budget);
        });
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

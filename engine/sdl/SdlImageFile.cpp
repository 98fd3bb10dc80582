/*
 * Moves pixels between image files, a renderer and the engine's images by way of tightly packed
 * RGBA rows. Load and Decode differ only in where SDL_image reads from; both end in ToRgba, which
 * converts whatever format came out. RgbaImage starts at the top row and PixelImage at the bottom
 * one, so the conversions between them reverse the rows. Loading reports failure through a bool
 * and a message, while saving and reading a renderer throw.
 */
#include "engine/sdl/SdlImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/sdl/SdlError.h"

namespace engine {

namespace {

// Takes ownership of `loaded`.
bool ToRgba(SDL_Surface* loaded, RgbaImage& out, std::string& error) {
    // The conversion makes a new surface, so the loaded one can go at once, even when this failed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = std::string("cannot convert the image: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // SDL may pad its rows, so they are copied one by one: source rows lie `pitch` bytes apart,
    // those of `out` exactly width * 4 (12 bytes for a width of 3).
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.pixels.data() + y * rowBytes,
                    src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool SdlImageFile::Load(const std::string& path, RgbaImage& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "cannot read image " + path + ": " + IMG_GetError();
        return false;
    }
    return ToRgba(loaded, out, error);
}

bool SdlImageFile::Decode(const std::string& bytes, const std::string& type, RgbaImage& out,
                          std::string& error) {
    // The stream reads straight from `bytes` without a copy, so decoding has to finish before this
    // returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = std::string("cannot read the image bytes: ") + SDL_GetError();
        return false;
    }
    // The 1 makes SDL_image close the stream, on failure too, so it is not freed here.
    SDL_Surface* loaded = type.empty() ? IMG_Load_RW(rw, 1) : IMG_LoadTyped_RW(rw, 1, type.c_str());
    if (loaded == nullptr) {
        error = std::string("cannot decode the image: ") + IMG_GetError();
        return false;
    }
    return ToRgba(loaded, out, error);
}

PixelImage SdlImageFile::ToPixelImage(const RgbaImage& image) {
    PixelImage out(image.width, image.height);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // The target offset counts pixels and the source offset bytes. With a height of 3, source
        // row 0 lands in row 2.
        std::memcpy(out.Data() + static_cast<std::size_t>(image.height - 1 - y) * image.width,
                    image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return out;
}

void SdlImageFile::SavePng(const RgbaImage& image, const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // An error here is not reported by itself: if the folder is still missing, the save below
        // fails and throws.
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    // The surface borrows the pixels instead of copying them, so `image` must outlive it and
    // freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        ThrowSdlError("cannot wrap pixels for " + path);
    // The result is kept so that the surface is freed before a possible throw.
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0)
        ThrowSdlError("cannot write " + path);
}

void SdlImageFile::SavePng(const PixelImage& image, const std::string& path) {
    RgbaImage rgba;
    rgba.width = image.Width();
    rgba.height = image.Height();
    rgba.pixels.resize(static_cast<std::size_t>(rgba.width) * rgba.height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba.width) * 4;
    for (int y = 0; y < rgba.height; ++y) {
        std::memcpy(rgba.pixels.data() + static_cast<std::size_t>(rgba.height - 1 - y) * rowBytes,
                    image.Data() + static_cast<std::size_t>(y) * rgba.width, rowBytes);
    }
    SavePng(rgba, path);
}

RgbaImage SdlImageFile::ReadRenderer(SDL_Renderer* renderer) {
    RgbaImage image;
    if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0) {
        ThrowSdlError("cannot size the screen");
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // Call this before the frame is presented, since SDL does not keep the drawn picture valid
    // afterwards. Rows arrive top first, as RgbaImage holds them.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        ThrowSdlError("cannot read the screen back");
    }
    return image;
}

}  // namespace engine

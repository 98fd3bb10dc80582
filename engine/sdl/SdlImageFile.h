#pragma once
// Image files to and from RGBA pixels: PNG and SVG in (through SDL_image), PNG out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

struct SDL_Renderer;

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, R G B A bytes per pixel
};

class SdlImageFile {
public:
    // Reads a PNG or SVG file. False with `error` set when it is missing or unreadable.
    static bool Load(const std::string& path, RgbaImage& out, std::string& error);
    // Decodes PNG or SVG bytes (`type` "PNG" or "SVG"; empty: guessed from the content).
    static bool Decode(const std::string& bytes, const std::string& type, RgbaImage& out,
                       std::string& error);
    // Top-down RGBA to an engine image (row 0 at the bottom).
    static PixelImage ToPixelImage(const RgbaImage& image);

    // Writes pixels as a PNG file, creating missing parent folders. Throws SdlError.
    static void SavePng(const RgbaImage& image, const std::string& path);

    // Writes an engine image (row 0 at the bottom) as a PNG file, top row first.
    static void SavePng(const PixelImage& image, const std::string& path);

    // Reads back what `renderer` has drawn so far (its whole output). Throws SdlError.
    static RgbaImage ReadRenderer(SDL_Renderer* renderer);
};

}  // namespace engine

#pragma once
// PreviewRenderer: a small flat-shaded software view of a generated model, posed by a baked clip,
// so the models can be looked at and tuned without the game. Orthographic like the game's
// capture camera (looking along +z, 3.4 m of view), a depth buffer, one key light; PNG output.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/GlbWriter.h"

namespace kv::modelgen {

struct PreviewImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    PreviewImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h) * 4) {}
    void Blit(const PreviewImage& cell, int x, int y);
};

// Draws the model turned by `yaw` degrees (0 faces away from the camera, 180 toward it) at
// frame `frame` of `clip` (nullptr: the rest pose), `size` pixels square.
// `view` metres of the stage fill the image, centred `centreY` above the ground (the game's
// capture: 3.4 and 1.15).
PreviewImage RenderPreview(const ModelOutput& model, const BakedClip* clip, std::size_t frame,
                           float yaw, int size, float view = 3.4f, float centreY = 1.15f);

std::vector<std::uint8_t> EncodePng(const PreviewImage& image);
void WritePng(const PreviewImage& image, const std::string& path);

// Writes <dir>/<variant>.png: turnaround row, then a few frames of every clip, one clip per row
// segment. Returns the clip names in sheet order.
std::vector<std::string> WriteContactSheet(const ModelOutput& model, const std::string& dir);

}  // namespace kv::modelgen

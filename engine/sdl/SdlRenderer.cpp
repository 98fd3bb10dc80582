#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sdl/SdlFontSet.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureStore.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color32 c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output, SdlTextureStore& textures,
                         SdlFontSet& fonts, SdlTextCache& text)
    : renderer_(renderer), output_(output), textures_(textures), fonts_(fonts), text_(text) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

int SdlRenderer::Width() const {
    if (area_)
        return area_->width;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    if (area_)
        return area_->height;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clearColor) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color32 c = ToColor32(clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);  // the whole output: bars around the game area included
    if (area_) {
        const SDL_Rect view{area_->x, area_->y, area_->width, area_->height};
        SDL_RenderSetViewport(renderer_, &view);
    }
}

bool SdlRenderer::ApplyClip(const RectInt* clip, int screenHeight) {
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    // SDL treats an empty clip rect as "no clipping", so empty scissors skip the command.
    if (clip->Empty())
        return false;
    const SDL_Rect rect{clip->x, screenHeight - (clip->y + clip->height), clip->width,
                        clip->height};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    const int screenHeight = Height();
    const auto source = list.Vertices();
    vertices_.resize(source.size());
    const auto h = static_cast<float>(screenHeight);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const DrawVertex& v = source[i];
        vertices_[i] = SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y}, ToSdl(v.color),
                                  SDL_FPoint{v.uv.x, 1.0f - v.uv.y}};
    }
    for (const DrawCommand& command : list.Commands()) {
        if (!ApplyClip(list.ClipOf(command), screenHeight))
            continue;
        if (command.kind == DrawKind::Triangles) {
            DrawTriangles(list, command);
        } else {
            DrawText(list, command, screenHeight);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& command) {
    if (command.indexCount < 3)
        return;
    const auto indices = list.Indices();
    if (command.firstIndex + command.indexCount > indices.size())
        return;
    static_assert(sizeof(int) == sizeof(uint32_t));
    SDL_RenderGeometry(renderer_, textures_.Find(command.texture), vertices_.data(),
                       static_cast<int>(vertices_.size()),
                       reinterpret_cast<const int*>(indices.data() + command.firstIndex),
                       static_cast<int>(command.indexCount));
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command, int screenHeight) {
    const auto runs = list.Texts();
    if (command.text >= runs.size())
        return;
    const TextRun& run = runs[command.text];
    const std::string_view text = list.TextOf(run);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.size * run.scale)));
    const Color32 ink = ToColor32(run.color);
    const SdlTextCache::Line line = text_.Get(text, pixelSize, run.style.bold, run.style.italic,
                                              (static_cast<std::uint32_t>(ink.r) << 16) |
                                                  (static_cast<std::uint32_t>(ink.g) << 8) | ink.b);
    if (line.texture == nullptr || line.width <= 0)
        return;

    // The layout measured the line proportionally; the rendered line can differ from that by a
    // pixel or two, so it is fitted to the measured width (within reason).
    float width = static_cast<float>(line.width);
    if (run.width > 0) {
        const float wanted = run.width * run.scale;
        width *= std::clamp(wanted / width, 0.8f, 1.25f);
    }
    const float left = run.origin.x;
    const float top = static_cast<float>(screenHeight) - run.origin.y -
                      static_cast<float>(fonts_.Ascent(pixelSize, run.style.bold));
    const float right = left + width;
    const float bottom = top + static_cast<float>(line.height);
    // A line in its own colours (emoji) is only faded, never tinted.
    const SDL_Color c =
        line.ownColours ? SDL_Color{255, 255, 255, ink.a} : ToSdl(ToColor32(run.color));
    const SDL_Vertex quad[4] = {
        {SDL_FPoint{left, top}, c, SDL_FPoint{0, 0}},
        {SDL_FPoint{right, top}, c, SDL_FPoint{1, 0}},
        {SDL_FPoint{right, bottom}, c, SDL_FPoint{1, 1}},
        {SDL_FPoint{left, bottom}, c, SDL_FPoint{0, 1}},
    };
    static const int kQuad[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, line.texture, quad, 4, kQuad, 6);
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetViewport(renderer_, nullptr);  // a capture is of the whole output
    if (captureNext_) {
        hasCapture_ = ReadNow(capture_);
        captureNext_ = false;
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadNow(PixelImage& out) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    out.Resize(w, h);
    // SDL reads top row first; engine images start at the bottom row.
    std::vector<Color32> rows(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) {
        return false;
    }
    const auto rowPixels = static_cast<std::size_t>(w);
    for (int y = 0; y < h; ++y) {
        std::memcpy(out.Data() + static_cast<std::size_t>(y) * rowPixels,
                    rows.data() + static_cast<std::size_t>(h - 1 - y) * rowPixels,
                    rowPixels * sizeof(Color32));
    }
    return true;
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
    if (output_ == Output::Memory)
        return ReadNow(out);
    if (!hasCapture_)
        return false;
    out = capture_;
    return true;
}

}  // namespace engine

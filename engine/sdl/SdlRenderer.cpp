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
    const int* first = reinterpret_cast<const int*>(indices.data() + command.firstIndex);
    const int count = static_cast<int>(command.indexCount);
    SDL_Texture* texture = textures_.Find(command.texture);
    // SDL's software rasterizer reads outside the texture of a triangle that reaches far past
    // the frame (a street backdrop several screens wide crashed it): those are cut to a guard
    // band around the frame first.
    if (FarOutside(first, count)) {
        DrawClipped(texture, first, count);
        return;
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       first, count);
}

namespace {

// The band around the frame inside which SDL draws triangles as given.
struct GuardBand {
    float minX, minY, maxX, maxY;
};

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                      {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
                       mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
                      {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// One Sutherland-Hodgman pass: keeps the part of the polygon on the inside of an edge.
template <class Inside, class Cross>
int ClipPass(const SDL_Vertex* in, int n, SDL_Vertex* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia)
            out[m++] = a;
        if (ia != ib)
            out[m++] = Between(a, b, cross(a, b));
    }
    return m;
}

int ClipToBand(const SDL_Vertex tri[3], const GuardBand& g, SDL_Vertex out[9]) {
    SDL_Vertex a[9], b[9];
    std::copy(tri, tri + 3, a);
    int n = 3;
    n = ClipPass(
        a, n, b, [&](const SDL_Vertex& v) { return v.position.x >= g.minX; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (g.minX - p.position.x) / (q.position.x - p.position.x);
        });
    n = ClipPass(
        b, n, a, [&](const SDL_Vertex& v) { return v.position.x <= g.maxX; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (g.maxX - p.position.x) / (q.position.x - p.position.x);
        });
    n = ClipPass(
        a, n, b, [&](const SDL_Vertex& v) { return v.position.y >= g.minY; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (g.minY - p.position.y) / (q.position.y - p.position.y);
        });
    n = ClipPass(
        b, n, out, [&](const SDL_Vertex& v) { return v.position.y <= g.maxY; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (g.maxY - p.position.y) / (q.position.y - p.position.y);
        });
    return n;
}

GuardBand BandOf(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {-w * 0.25f, -h * 0.25f, w * 1.25f, h * 1.25f};
}

}  // namespace

bool SdlRenderer::FarOutside(const int* indices, int count) const {
    const GuardBand g = BandOf(Width(), Height());
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = vertices_[static_cast<std::size_t>(indices[i])].position;
        if (!(p.x >= g.minX && p.x <= g.maxX && p.y >= g.minY && p.y <= g.maxY))
            return true;
    }
    return false;
}

void SdlRenderer::DrawClipped(SDL_Texture* texture, const int* indices, int count) {
    const GuardBand g = BandOf(Width(), Height());
    clipped_.clear();
    clippedIndices_.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex tri[3] = {vertices_[static_cast<std::size_t>(indices[i])],
                                   vertices_[static_cast<std::size_t>(indices[i + 1])],
                                   vertices_[static_cast<std::size_t>(indices[i + 2])]};
        SDL_Vertex poly[9];
        const int n = ClipToBand(tri, g, poly);
        const int base = static_cast<int>(clipped_.size());
        for (int k = 0; k < n; ++k)
            clipped_.push_back(poly[k]);
        for (int k = 1; k + 1 < n; ++k) {
            clippedIndices_.push_back(base);
            clippedIndices_.push_back(base + k);
            clippedIndices_.push_back(base + k + 1);
        }
    }
    if (!clippedIndices_.empty())
        SDL_RenderGeometry(renderer_, texture, clipped_.data(), static_cast<int>(clipped_.size()),
                           clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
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

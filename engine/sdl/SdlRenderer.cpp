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
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    text_.NextFrame();
    textures_.NextFrame();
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
    for (const TextureId id : list.Ahead())
        textures_.AskAhead(id);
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
    // A picture on its way back is left out for its few frames rather than drawn white.
    SDL_Texture* texture = nullptr;
    if (!textures_.ForDraw(command.texture, texture))
        return;
    DrawGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), first, count);
}

namespace {

// SDL's software rasterizer works out each pixel's texel with a 32-bit product of a texel
// coordinate and the triangle's doubled area in its half-pixel fixed point (four times the
// doubled area in pixels). Past 2^31 the product wraps and the rasterizer reads far outside the
// texture: wrong texels, or a crash where the memory ends (a menu backdrop 1600 texels wide
// over the bottom 330 rows of the frame is already past it). Triangles that could come near are
// cut into rows low enough to stay below half of it.
constexpr double kTexelAreaLimit = 1073741824.0;  // 2^30

// The band around the frame inside which SDL draws triangles as given.
struct GuardBand {
    float minX, minY, maxX, maxY;
};

struct Box {
    float minX, minY, maxX, maxY;
};

Box BoxOf(const SDL_Vertex* v, int n) {
    Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < n; ++i) {
        b.minX = std::min(b.minX, v[i].position.x);
        b.maxX = std::max(b.maxX, v[i].position.x);
        b.minY = std::min(b.minY, v[i].position.y);
        b.maxY = std::max(b.maxY, v[i].position.y);
    }
    return b;
}

bool Inside(const Box& b, const GuardBand& g) {
    return b.minX >= g.minX && b.maxX <= g.maxX && b.minY >= g.minY && b.maxY <= g.maxY;
}

// The largest texel coordinate the rasterizer is given for these vertices.
double LargestTexel(const SDL_Vertex* v, int n, int texW, int texH) {
    double t = 0.0;
    for (int i = 0; i < n; ++i) {
        t = std::max(t, std::fabs(static_cast<double>(v[i].tex_coord.x)) * texW);
        t = std::max(t, std::fabs(static_cast<double>(v[i].tex_coord.y)) * texH);
    }
    return t + 1.0;
}

// A bound of the rasterizer's product for any triangle of these vertices: a triangle inside a
// w x h box has a doubled area of at most w * h.
double TexelAreaProduct(const SDL_Vertex* v, int n, int texW, int texH) {
    if (texW <= 0 || texH <= 0)
        return 0.0;
    const Box b = BoxOf(v, n);
    const double w = static_cast<double>(b.maxX) - b.minX + 1.0;
    const double h = static_cast<double>(b.maxY) - b.minY + 1.0;
    return 4.0 * w * h * LargestTexel(v, n, texW, texH);
}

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

// The polygon's part between x (or y) = lo and hi, in place.
int KeepBetween(SDL_Vertex* poly, int n, bool alongX, float lo, float hi) {
    auto coord = [alongX](const SDL_Vertex& v) { return alongX ? v.position.x : v.position.y; };
    SDL_Vertex tmp[SdlRenderer::MaxPolygon];
    n = ClipPass(
        poly, n, tmp, [&](const SDL_Vertex& v) { return coord(v) >= lo; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (lo - coord(p)) / (coord(q) - coord(p));
        });
    return ClipPass(
        tmp, n, poly, [&](const SDL_Vertex& v) { return coord(v) <= hi; },
        [&](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (hi - coord(p)) / (coord(q) - coord(p));
        });
}

GuardBand BandOf(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {-w * 0.25f, -h * 0.25f, w * 1.25f, h * 1.25f};
}

// Two triangles covering an axis-aligned rectangle with the texture laid straight on it (a
// sprite, an image, a line of text) in one colour; `src` and `flip` say which texels and how.
bool AsRect(const SDL_Vertex* v, const int* idx, int texW, int texH, SDL_Rect& src, SDL_FRect& dst,
            int& flip) {
    const SDL_Vertex six[6] = {v[idx[0]], v[idx[1]], v[idx[2]], v[idx[3]], v[idx[4]], v[idx[5]]};
    const Box b = BoxOf(six, 6);
    if (!(b.maxX > b.minX && b.maxY > b.minY))
        return false;
    // Each corner's texel coordinate, found at the vertices standing on it.
    bool seen[4] = {};
    SDL_FPoint uv[4];
    for (const SDL_Vertex& p : six) {
        const bool right = p.position.x == b.maxX, bottom = p.position.y == b.maxY;
        if ((!right && p.position.x != b.minX) || (!bottom && p.position.y != b.minY))
            return false;
        const int corner = (bottom ? 2 : 0) + (right ? 1 : 0);
        if (seen[corner] && (uv[corner].x != p.tex_coord.x || uv[corner].y != p.tex_coord.y))
            return false;
        seen[corner] = true;
        uv[corner] = p.tex_coord;
        const SDL_Color& c = p.color;
        const SDL_Color& c0 = six[0].color;
        if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a)
            return false;
    }
    // All four corners, each triangle on three of them, and u running along x, v along y.
    auto corners = [&](int first) {
        int mask = 0;
        for (int k = first; k < first + 3; ++k)
            mask |= 1 << ((six[k].position.y == b.maxY ? 2 : 0) +
                          (six[k].position.x == b.maxX ? 1 : 0));
        return mask;
    };
    const int one = corners(0), other = corners(3);
    if (!seen[0] || !seen[1] || !seen[2] || !seen[3] || (one | other) != 15 ||
        __builtin_popcount(one) != 3 || __builtin_popcount(other) != 3)
        return false;
    if (uv[0].x != uv[2].x || uv[1].x != uv[3].x || uv[0].y != uv[1].y || uv[2].y != uv[3].y)
        return false;
    const float u0 = uv[0].x * texW, u1 = uv[1].x * texW;
    const float v0 = uv[0].y * texH, v1 = uv[2].y * texH;
    const float x = std::min(u0, u1), y = std::min(v0, v1);
    const float w = std::fabs(u1 - u0), h = std::fabs(v1 - v0);
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 0.01f; };
    if (!whole(x) || !whole(y) || !whole(w) || !whole(h) || w < 1 || h < 1 || x < 0 || y < 0 ||
        x + w > texW + 0.01f || y + h > texH + 0.01f)
        return false;
    src = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
           static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    dst = {b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY};
    flip = (u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) | (v1 < v0 ? SDL_FLIP_VERTICAL : 0);
    return true;
}

}  // namespace

bool SdlRenderer::NeedsCutting(const SDL_Vertex* vertices, const int* indices, int count, int texW,
                               int texH) const {
    const GuardBand g = BandOf(Width(), Height());
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex tri[3] = {vertices[indices[i]], vertices[indices[i + 1]],
                                   vertices[indices[i + 2]]};
        if (!Inside(BoxOf(tri, 3), g) || TexelAreaProduct(tri, 3, texW, texH) >= kTexelAreaLimit)
            return true;
    }
    return false;
}

void SdlRenderer::AddFan(const SDL_Vertex* poly, int n) {
    const int base = static_cast<int>(clipped_.size());
    for (int k = 0; k < n; ++k)
        clipped_.push_back(poly[k]);
    for (int k = 1; k + 1 < n; ++k) {
        clippedIndices_.push_back(base);
        clippedIndices_.push_back(base + k);
        clippedIndices_.push_back(base + k + 1);
    }
}

void SdlRenderer::AddInRows(const SDL_Vertex* poly, int n, int texW, int texH) {
    // Rows of a power-of-two height on a grid of the frame, so that the two halves of a quad
    // are cut at the same lines.
    const Box b = BoxOf(poly, n);
    const double width = static_cast<double>(b.maxX) - b.minX + 1.0;
    const double fit = kTexelAreaLimit / (4.0 * width * LargestTexel(poly, n, texW, texH));
    float rows = 1.0f;
    while (rows * 2.0f <= fit && rows < 4096.0f)
        rows *= 2.0f;
    for (float top = std::floor(b.minY / rows) * rows; top < b.maxY; top += rows) {
        SDL_Vertex piece[MaxPolygon];
        std::copy(poly, poly + n, piece);
        AddFan(piece, KeepBetween(piece, n, false, top, top + rows));
    }
}

void SdlRenderer::FlushCut(SDL_Texture* texture) {
    if (!clippedIndices_.empty())
        SDL_RenderGeometry(renderer_, texture, clipped_.data(), static_cast<int>(clipped_.size()),
                           clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
    clipped_.clear();
    clippedIndices_.clear();
}

bool SdlRenderer::CopyRect(SDL_Texture* texture, const SDL_Vertex* vertices, const int* indices,
                           int texW, int texH) {
    SDL_Rect src;
    SDL_FRect dst;
    int flip = 0;
    if (!AsRect(vertices, indices, texW, texH, src, dst, flip))
        return false;
    // SDL mirrors through a picture of the whole destination: not for one far past the frame.
    const Box box{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    if (flip != 0 && !Inside(box, BandOf(Width(), Height())))
        return false;
    FlushCut(texture);
    const SDL_Color c = vertices[indices[0]].color;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int count) {
    int texW = 0;
    int texH = 0;
    if (texture != nullptr && software_)
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    // Triangles reaching far past the frame are cut to a guard band around it first. Those the
    // software rasterizer would get wrong are copied as rectangles where they make one, else
    // cut into rows.
    if (!NeedsCutting(vertices, indices, count, texW, texH)) {
        SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, count);
        return;
    }
    const GuardBand g = BandOf(Width(), Height());
    clipped_.clear();
    clippedIndices_.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        if (i + 5 < count && texW > 0 && NeedsCutting(vertices, indices + i, 6, texW, texH) &&
            CopyRect(texture, vertices, indices + i, texW, texH)) {
            i += 3;
            continue;
        }
        SDL_Vertex poly[MaxPolygon] = {vertices[indices[i]], vertices[indices[i + 1]],
                                       vertices[indices[i + 2]]};
        int n = 3;
        if (!Inside(BoxOf(poly, n), g)) {
            n = KeepBetween(poly, n, true, g.minX, g.maxX);
            n = KeepBetween(poly, n, false, g.minY, g.maxY);
        }
        if (n >= 3 && TexelAreaProduct(poly, n, texW, texH) >= kTexelAreaLimit)
            AddInRows(poly, n, texW, texH);
        else
            AddFan(poly, n);
    }
    FlushCut(texture);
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
    DrawGeometry(line.texture, quad, 4, kQuad, 6);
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

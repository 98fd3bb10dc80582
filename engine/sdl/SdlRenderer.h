#pragma once

#include <optional>
// Draws engine DrawLists with an SDL renderer: triangles through SDL_RenderGeometry (vertex
// colours and UVs), clip rectangles as SDL clip rects, text runs as cached line textures.
// The window and the headless memory screen both draw through this class.

#include <vector>

#include <SDL.h>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlWindowFrame.h"

namespace engine {

class SdlFontSet;
class SdlTextCache;
class SdlTextureStore;

class SdlRenderer : public Renderer {
public:
    enum class Output {
        Memory,  // a software renderer on a surface: pixels can be read at any time
        Window,  // a presented window: pixels are only valid before the frame is presented
    };

    SdlRenderer(SDL_Renderer* renderer, Output output, SdlTextureStore& textures, SdlFontSet& fonts,
                SdlTextCache& text);

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clearColor) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    // Window output: the frame captured at the last EndFrame after CaptureNextFrame(), else false.
    bool ReadPixels(PixelImage& out) override;

    // Window output: keep a copy of the next finished frame for ReadPixels.
    void CaptureNextFrame() { captureNext_ = true; }
    // Frames after this are drawn inside `area` of the output (pixels from the top-left);
    // Width and Height are then its size. The rest of the output keeps the clear colour.
    void SetGameArea(const FrameRect& area) { area_ = area; }

    SDL_Renderer* Native() const { return renderer_; }

    // The most vertices a triangle has once cut to the guard band and to one row.
    static constexpr int MaxPolygon = 16;

private:
    void DrawTriangles(const DrawList& list, const DrawCommand& command);
    void DrawText(const DrawList& list, const DrawCommand& command, int screenHeight);
    bool ApplyClip(const RectInt* clip, int screenHeight);  // false when nothing can show
    bool ReadNow(PixelImage& out);

    SDL_Renderer* renderer_;
    Output output_;
    SdlTextureStore& textures_;
    SdlFontSet& fonts_;
    SdlTextCache& text_;
    std::vector<SDL_Vertex> vertices_;  // the list's vertices in SDL's top-left space
    // Triangles cut for SDL's software rasterizer (see DrawGeometry).
    std::vector<SDL_Vertex> clipped_;
    std::vector<int> clippedIndices_;
    bool software_ = false;
    void DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int count);
    bool NeedsCutting(const SDL_Vertex* vertices, const int* indices, int count, int texW,
                      int texH) const;
    void AddFan(const SDL_Vertex* poly, int n);
    void AddInRows(const SDL_Vertex* poly, int n, int texW, int texH);
    bool CopyRect(SDL_Texture* texture, const SDL_Vertex* vertices, const int* indices, int texW,
                  int texH);
    void FlushCut(SDL_Texture* texture);
    bool captureNext_ = false;
    std::optional<FrameRect> area_;
    bool hasCapture_ = false;
    PixelImage capture_;
};

}  // namespace engine

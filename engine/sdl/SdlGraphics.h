#pragma once
// Everything drawing needs on one SDL renderer: the texture store (installed as the engine's
// store while this object lives), the text line cache and the DrawList renderer.

#include <memory>

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureStore.h"

namespace engine {

class SdlFontSet;

class SdlGraphics {
public:
    SdlGraphics(SDL_Renderer* renderer, SdlRenderer::Output output, SdlFontSet& fonts);
    ~SdlGraphics();
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    SdlRenderer& Renderer() { return renderer_; }
    SdlTextureStore& Store() { return *textures_; }
    SdlTextCache& TextCache() { return text_; }

private:
    std::unique_ptr<SdlTextureStore> textures_;
    SdlTextCache text_;
    SdlRenderer renderer_;
};

}  // namespace engine

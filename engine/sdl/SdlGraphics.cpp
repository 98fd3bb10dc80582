#include "engine/sdl/SdlGraphics.h"

#include <vector>

namespace engine {
namespace {

// Textures still alive when the renderer goes (a cache freed at exit) keep a pointer to their
// store, so such a store is parked here, emptied of SDL objects, for the rest of the process.
// The holder is never destroyed: exit-time destructors may still reach it.
void Retire(std::unique_ptr<SdlTextureStore> store) {
    static auto* retired = new std::vector<std::unique_ptr<SdlTextureStore>>();
    retired->push_back(std::move(store));
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, SdlRenderer::Output output, SdlFontSet& fonts)
    : textures_(std::make_unique<SdlTextureStore>(renderer)),
      text_(renderer, fonts),
      renderer_(renderer, output, *textures_, fonts, text_) {
    SetTextureStore(textures_.get());
}

SdlGraphics::~SdlGraphics() {
    if (&Textures() == textures_.get())
        SetTextureStore(nullptr);
    text_.Clear();
    textures_->Release();
    if (textures_->Count() > 0)
        Retire(std::move(textures_));
}

}  // namespace engine

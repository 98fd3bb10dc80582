/*
 * Draws the game into a memory screen on request: Screenshot runs Draw, which renders the list the
 * frame source returns, then reads the pixels back and saves them as a PNG.
 */
#include "engine/sdl/SdlHeadlessBackend.h"

#include <exception>

#include "engine/sdl/SdlAssetLoaders.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/Screen.h"

namespace engine {

SdlHeadlessBackend::SdlHeadlessBackend(int width, int height)
    : screen_(width, height), graphics_(screen_.Renderer(), SdlRenderer::Output::Memory, fonts_) {
    SetBuiltinFont(&font_);
    SdlAssetLoaders::Register();
    Screen::SetSize(width, height);
}

SdlHeadlessBackend::~SdlHeadlessBackend() {
    // Another font may have been installed since, so only this backend's own is taken out, before
    // font_ is destroyed.
    if (&BuiltinFont() == &font_)
        SetBuiltinFont(nullptr);
}

void SdlHeadlessBackend::Draw() {
    SdlRenderer& renderer = graphics_.Renderer();
    renderer.BeginFrame(clear_);
    // Without a source the frame is just the clear colour.
    if (source_)
        renderer.Draw(source_());
    renderer.EndFrame();
}

bool SdlHeadlessBackend::Screenshot(const std::string& path, std::string& error) {
    try {
        Draw();
        PixelImage image;
        if (!graphics_.Renderer().ReadPixels(image)) {
            error = "cannot read the screen back";
            return false;
        }
        SdlImageFile::SavePng(image, path);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine

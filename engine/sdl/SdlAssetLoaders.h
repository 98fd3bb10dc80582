#pragma once
// Resource loaders for pictures under assets/: sprites and textures from PNG or SVG files
// (SVG is rasterised at its own size). Sprites cover the whole picture with the pivot at the
// centre and 100 pixels per unit. Textures go to the texture store installed at load time, so
// the backends register these after installing theirs.

namespace engine {

class SdlAssetLoaders {
public:
    static void Register();
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a world renderer is drawn: a main texture (used when the renderer brings none of its
// own, like a line or a mesh) and a colour every vertex colour is multiplied by. Materials are
// shared between renderers; a change shows on all of them.
class Material {
public:
    explicit Material(std::string name = "Sprites-Default") : name_(std::move(name)) {}

    // The engine's default sprite material: white, no texture. One shared object.
    static const std::shared_ptr<Material>& DefaultSprite();

    const std::string& name() const { return name_; }
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void SetMainTexture(TexturePtr texture) { mainTexture_ = std::move(texture); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

private:
    std::string name_;
    TexturePtr mainTexture_;
    Color color_ = Color::White();
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer values laid over a shared material without copying it: a main texture that
// wins over the sprite's and the material's, and a colour multiplied in.
struct MaterialPropertyBlock {
    TexturePtr mainTexture;
    bool hasColor = false;
    Color color = Color::White();

    void SetMainTexture(TexturePtr texture) { mainTexture = std::move(texture); }
    void SetColor(Color value) {
        color = value;
        hasColor = true;
    }
    bool empty() const { return !mainTexture && !hasColor; }
};

}  // namespace engine

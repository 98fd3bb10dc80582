#pragma once
// SpriteRenderer: draws one sprite at its object's transform in the 2D world.
//
// This header is the agreed surface other engine parts (the sprite animator) rely on; the
// world renderer owns its implementation and may add to it, but keeps these members.
//
// The sprite's rect is drawn with its pivot at the object's origin, sized rect / pixels per
// unit and scaled by the transform; a sprite with custom geometry draws only its triangles.
// Flipping mirrors about the pivot. The drawn colour is the material's colour times color()
// times the property block's colour; the texture is the property block's, else the sprite's.
// Without a sprite nothing is drawn.

#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/world/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) {
        sprite_ = std::move(sprite);
        Touch();
    }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool flip) {
        flipX_ = flip;
        Touch();
    }
    void SetFlipY(bool flip) {
        flipY_ = flip;
        Touch();
    }

    // sortingLayer(), sortingOrder(), SetSortingLayer and SetSortingOrder come from
    // WorldRenderer, with the draw order it documents.

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<SpriteRenderer>(*this);
    }

    bool LocalBounds(Bounds& out) const override;
    void Emit(const WorldDrawItem& item, const ScreenProjector& projector,
              DrawList& out) const override;
    TextureId AheadTexture() const override {
        return TextureFor(sprite_ ? sprite_->GetTexture() : nullptr);
    }

protected:
    // A sprite's rect and pivot never change, so its bounds move only with these setters.
    bool KeepsBounds() const override { return true; }

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine

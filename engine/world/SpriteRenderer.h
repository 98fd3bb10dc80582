#pragma once
// SpriteRenderer: draws one sprite at its object's transform in the 2D world.
//
// This header is the agreed surface other engine parts (the sprite animator) rely on; the
// world renderer owns its implementation and may add to it, but keeps these members.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine

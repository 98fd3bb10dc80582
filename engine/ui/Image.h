#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

// A sprite (or a plain colour without one) drawn simple, sliced or filled in the rectangle.
class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    SpritePtr sprite;
    // Shown instead of `sprite` while set.
    SpritePtr overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.0f;

    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the sprite's pixel size (divided by its density relative to the
    // canvas's 100 pixels per unit).
    void SetNativeSize();

    void OnPopulateMesh(MeshBuilder& mesh, const Rect& rect,
                        float referencePixelsPerUnit) const override;
    TextureId MainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
};

// A texture (or a part of one through uvRect) stretched over the rectangle.
class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }

    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};

    void OnPopulateMesh(MeshBuilder& mesh, const Rect& rect,
                        float referencePixelsPerUnit) const override;
    TextureId MainTexture() const override { return texture ? texture->Id() : kWhiteTexture; }
};

}  // namespace engine

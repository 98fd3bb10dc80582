/*
 * Feeds the shared mesh builders from UI components. Image copies its public fields into an
 * ImageMeshParams on each mesh build and hands over to BuildImageMesh, while RawImage adds its
 * single quad directly. Mesh, texture and preferred size all go through activeSprite(), so an
 * override sprite changes them together.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::OnPopulateMesh(MeshBuilder& mesh, const Rect& rect,
                           float referencePixelsPerUnit) const {
    ImageMeshParams p;
    p.sprite = activeSprite().get();
    p.type = type;
    p.preserveAspect = preserveAspect;
    p.fillCenter = fillCenter;
    p.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    p.referencePixelsPerUnit = referencePixelsPerUnit;
    p.fillMethod = fillMethod;
    p.fillOrigin = fillOrigin;
    p.fillAmount = fillAmount;
    p.fillClockwise = fillClockwise;
    if (const RectTransform* rt = rectTransform())
        p.pivot = rt->pivot();
    p.color = ToColor32(color);
    BuildImageMesh(mesh, rect, p);
}

TextureId Image::MainTexture() const {
    const SpritePtr& s = activeSprite();
    return s ? s->TextureIdOrWhite() : kWhiteTexture;
}

// A sprite 200 pixels wide at 200 pixels per unit prefers 200 * 100 / 200 = 100 units; without a
// sprite it is 0.
float Image::preferredWidth() const {
    const SpritePtr& s = activeSprite();
    if (!s)
        return 0;
    return s->PixelSize().x * 100.0f / s->PixelsPerUnit();
}

float Image::preferredHeight() const {
    const SpritePtr& s = activeSprite();
    if (!s)
        return 0;
    return s->PixelSize().y * 100.0f / s->PixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !activeSprite())
        return;
    // Bringing both anchors together first makes the size delta the full size, not an addition to
    // a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::OnPopulateMesh(MeshBuilder& mesh, const Rect& rect, float) const {
    mesh.AddRectQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max(), ToColor32(color));
}

}  // namespace engine

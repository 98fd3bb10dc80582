#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;
class Shadow;

// What a graphic needs to put itself into a draw list.
struct UiEmitContext {
    DrawList& list;
    MeshBuilder& scratch;  // reusable, cleared by whoever uses it
    float referencePixelsPerUnit = 100.0f;
    const Shadow* const* effects = nullptr;  // shadow-like effects on the object
    int effectCount = 0;
};

// Something the UI draws inside its object's rectangle and hit-tests against. The final colour
// of every vertex is the graphic's own colour (applied by the mesh) times the tint (the
// cross-faded colour controls animate) times the alpha of the canvas groups above.
class Graphic : public UiBehaviour {
public:
    UiKind uiKind() const override { return UiKind::Graphic; }

    Color color = Color::White();
    // Whether touches can hit it (and so stop at it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // Animates the tint towards `target` over `duration` seconds of unscaled time (or scaled
    // time unless ignoreTimeScale). useAlpha / useRgb pick which channels change.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now, and the one the running fade ends at.
    Color CurrentTint() const;
    Color TargetTint() const { return tintTo_; }

    // Local-space hit test after the rectangle test passed; true by default.
    virtual bool RaycastLocal(Vec2 /*localPoint*/) const { return true; }

    // The triangles of the graphic in local space for its rectangle. The default is the
    // rectangle in `color`.
    virtual void OnPopulateMesh(MeshBuilder& mesh, const Rect& rect,
                                float referencePixelsPerUnit) const;
    virtual TextureId MainTexture() const { return kWhiteTexture; }
    // Puts the graphic into ctx.list, transformed by `world` and multiplied by `tint`.
    virtual void Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint);

    // Preferred size for layout (0 when the graphic has none).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    // Graphics that cache their mesh rebuild it on the next draw.
    virtual void SetVerticesDirty() {}

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    // Adds a built mesh to the list: effect copies first, then the mesh itself.
    static void EmitMesh(UiEmitContext& ctx, const MeshBuilder& mesh, TextureId texture,
                         const Affine2& world, Color tint);

private:
    double Now() const;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

}  // namespace engine

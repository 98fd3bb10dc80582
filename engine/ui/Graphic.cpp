/*
 * Draws a graphic in two stages: OnPopulateMesh builds local triangles in the graphic's own
 * colour, then EmitMesh places them in the draw list with the world transform and tint applied.
 * The fade is never stepped per frame; CurrentTint works it out from the start time and duration
 * whenever it is asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

double Graphic::Now() const {
    return fadeUnscaled_ ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

// A zero duration means no fade and also avoids dividing by zero. A fade of alpha from 1 to 0
// begun at 10 s over 2 s gives t = 0.25 at 10.5 s, so alpha is 0.75.
Color Graphic::CurrentTint() const {
    if (fadeDuration_ <= 0)
        return tintTo_;
    const double t = (Now() - fadeStart_) / fadeDuration_;
    if (t >= 1)
        return tintTo_;
    return Lerp(tintFrom_, tintTo_, static_cast<float>(t < 0 ? 0 : t));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRgb) {
    // Read before fadeUnscaled_ changes, because the running fade must be evaluated on its own
    // clock. Starting from this value avoids a jump; channels not chosen stop where they are now.
    const Color now = CurrentTint();
    Color to = now;
    if (useRgb) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha)
        to.a = target.a;
    fadeUnscaled_ = ignoreTimeScale;
    tintFrom_ = now;
    tintTo_ = to;
    // Taken after fadeUnscaled_ is set, so that the start time comes from the new fade's clock.
    fadeStart_ = Now();
    fadeDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color{0, 0, 0, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh, const Rect& rect, float) const {
    mesh.AddRectQuad(rect.min(), rect.max(), {0, 0}, {1, 1}, ToColor32(color));
}

void Graphic::Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint) {
    ctx.scratch.Clear();
    OnPopulateMesh(ctx.scratch, rect, ctx.referencePixelsPerUnit);
    EmitMesh(ctx, ctx.scratch, MainTexture(), world, tint);
}

namespace {

Color32 Multiply(Color32 c, const Color& tint) {
    // Rounds to nearest and saturates: 255 * 0.5 = 127.5 becomes 128, and 200 * 2 becomes 255.
    auto ch = [](uint8_t v, float t) {
        const float x = static_cast<float>(v) * t;
        return static_cast<uint8_t>(x <= 0 ? 0 : (x >= 255 ? 255 : x + 0.5f));
    };
    return {ch(c.r, tint.r), ch(c.g, tint.g), ch(c.b, tint.b), ch(c.a, tint.a)};
}

void AddTransformed(DrawList& list, const MeshBuilder& mesh, TextureId texture,
                    const Affine2& world, Vec2 offset, const Color& tint, const Color32* recolor,
                    bool useGraphicAlpha) {
    const std::span<DrawVertex> out =
        list.AddTrianglesInPlace(texture, mesh.Vertices().size(), mesh.Indices());
    const bool plain = recolor == nullptr && tint == Color::White();
    if (plain) {  // the common case: no fade, no group alpha, no effect colour
        for (std::size_t i = 0; i < out.size(); ++i) {
            const DrawVertex& v = mesh.Vertices()[i];
            out[i] = {world.Apply(v.position + offset), v.uv, v.color};
        }
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const DrawVertex& v = mesh.Vertices()[i];
        Color32 c = v.color;
        if (recolor != nullptr) {
            // Product of the two alphas, rounded to nearest: 128 and 127 give (16256 + 127) / 255
            // = 64.
            const auto a = static_cast<uint8_t>(
                useGraphicAlpha ? (recolor->a * v.color.a + 127) / 255 : recolor->a);
            c = {recolor->r, recolor->g, recolor->b, a};
        }
        // The offset is added before the transform, so an effect's displacement scales and rotates
        // with the graphic.
        out[i] = {world.Apply(v.position + offset), v.uv, Multiply(c, tint)};
    }
}

}  // namespace

void Graphic::EmitMesh(UiEmitContext& ctx, const MeshBuilder& mesh, TextureId texture,
                       const Affine2& world, Color tint) {
    if (mesh.IndexCount() == 0)
        return;
    // Each effect adds up to four shifted copies in its own colour. They get the same tint as the
    // mesh, so they fade together with it.
    for (int e = 0; e < ctx.effectCount; ++e) {
        const Shadow& fx = *ctx.effects[e];
        Vec2 offsets[4];
        const int n = fx.Offsets(offsets);
        const Color32 c = ToColor32(fx.effectColor);
        for (int i = 0; i < n; ++i)
            AddTransformed(ctx.list, mesh, texture, world, offsets[i], tint, &c,
                           fx.useGraphicAlpha);
    }
    AddTransformed(ctx.list, mesh, texture, world, {}, tint, nullptr, false);
}

}  // namespace engine

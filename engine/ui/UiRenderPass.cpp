/*
 * Turns a walk over the UI into draw list commands. For each drawn graphic the emitter combines
 * tint and group alpha, brings the scissor up to date and lets the graphic emit itself. The walker
 * and scratch mesh persist between passes, while the clip state lives in an emitter made for one
 * pass.
 */
#include "engine/ui/UiRenderPass.h"

#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Rounds the edges, not the size, so clips that share an edge meet without a gap. Edges 10.4 and
// 20.6 become 10 and 21, giving a width of 11.
RectInt ClipPixels(const Rect& clip) {
    const long x0 = std::lround(clip.xMin());
    const long y0 = std::lround(clip.yMin());
    const long x1 = std::lround(clip.xMax());
    const long y1 = std::lround(clip.yMax());
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

class UiRenderPass::Emitter : public UiVisitor {
public:
    Emitter(DrawList& list, MeshBuilder& scratch) : list_(list), scratch_(scratch) {}

    void Visit(const UiVisit& v) override {
        if (!v.drawn)
            return;
        Color tint = v.graphic->CurrentTint();
        tint.a *= v.group.alpha;
        // Leaving before SetClip keeps invisible graphics from causing scissor changes.
        if (tint.a <= 0)
            return;
        SetClip(v.clip);
        UiEmitContext ctx{list_, scratch_, v.referencePixelsPerUnit, v.parts->effects.data(),
                          v.parts->effectCount};
        v.graphic->Emit(ctx, v.rect, v.world, tint);
    }

    // Pops a clip still pushed after the last graphic, so pushes and pops balance and later
    // additions to the list are not clipped by it.
    void Finish() { SetClip(nullptr); }

private:
    // Keeps at most one clip pushed: a new one replaces the old instead of nesting in it.
    // Comparing whole pixels lets neighbours with the same scissor share one push.
    void SetClip(const Rect* clip) {
        if (clip == nullptr) {
            if (pushed_)
                list_.PopClip();
            pushed_ = false;
            return;
        }
        const RectInt px = ClipPixels(*clip);
        if (pushed_ && px == current_)
            return;
        if (pushed_)
            list_.PopClip();
        list_.PushClip(px);
        current_ = px;
        pushed_ = true;
    }

    DrawList& list_;
    MeshBuilder& scratch_;
    // Meaningful only while pushed_ is true.
    RectInt current_;
    bool pushed_ = false;
};

void UiRenderPass::Build(DrawList& out) {
    out.Clear();
    Append(out);
}

void UiRenderPass::Append(DrawList& out) {
    Emitter emitter(out, scratch_);
    walker_.Walk(emitter, true);
    emitter.Finish();
}

}  // namespace engine

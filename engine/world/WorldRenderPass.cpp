/*
 * Turns the enabled renderers into draw commands for each camera. Prepare takes one snapshot of
 * them, which every camera then culls, sorts and emits through Emit, so it has to run before any
 * camera draws. Cameras with a target texture go through a private list that is rasterised into
 * their image; screen cameras append to the caller's list. The item, key and camera vectors are
 * members, reused from call to call to keep their capacity.
 */
#include "engine/world/WorldRenderPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/world/WorldCamera.h"

namespace engine {

WorldRenderPass& WorldRenderPass::Main() {
    static WorldRenderPass pass;
    return pass;
}

void WorldRenderPass::Prepare() {
    items_.clear();
    for (const WorldRenderer* r : WorldRenderer::Enabled()) {
        if (r->forcedOff() || !r->isActiveAndEnabled())
            continue;
        WorldDrawItem item;
        item.renderer = r;
        if (!r->Place(item.placement, item.bounds))
            continue;
        // A position gone wrong (NaN, infinity) would break the sort's ordering: such a
        // renderer cannot be drawn anyway.
        const Vec3 c = item.bounds.center;
        const Vec3 e = item.bounds.extents;
        // One sum tests all six numbers, since a NaN or an infinity in any of them leaves the sum
        // non-finite.
        if (!std::isfinite(c.x + c.y + c.z + e.x + e.y + e.z))
            continue;
        const int layer = r->gameObject().layer();
        // A layer outside 0 to 31 gets no bit, so no culling mask can match it; shifting by such a
        // number would be undefined. Layer 3 gives the bit value 8.
        item.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
        item.sortingLayer = r->sortingLayer();
        item.sortingOrder = r->sortingOrder();
        item.serial = r->creationSerial();
        items_.push_back(item);
    }
}

// Works on items_ as the last Prepare left them and overwrites keys_, so the cameras must be
// emitted one after another.
void WorldRenderPass::Emit(const WorldCamera& camera, DrawList& out) {
    const Camera view = camera.CurrentView();
    if (!view.CanDraw())
        return;
    const Frustum frustum = Frustum::Of(view);
    const Vec3 forward = view.Forward();
    // An unrotated orthographic camera sees an axis-aligned box: a cheaper, exact test than
    // the six planes.
    const Quat& q = view.rotation;
    const bool boxView = view.orthographic && q.x == 0 && q.y == 0 && q.z == 0;
    const Vec2 half = view.HalfExtentsAt(1.0f);
    const Bounds viewBox = Bounds::MinMax(
        {view.position.x - half.x, view.position.y - half.y, view.position.z + view.nearClip},
        {view.position.x + half.x, view.position.y + half.y, view.position.z + view.farClip});
    // What stands within half a view of its edges is asked for ahead: a window that lets idle
    // pictures go has it up before it scrolls in.
    const Bounds aheadBox{viewBox.center,
                          {viewBox.extents.x * 2, viewBox.extents.y * 2, viewBox.extents.z}};
    keys_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const WorldDrawItem& item = items_[i];
        if ((item.layerBit & camera.cullingMask) == 0)
            continue;
        if (boxView && !viewBox.Intersects(item.bounds)) {
            // Only a texture is requested here; the item is still not drawn. With a view 10 units
            // wide centred on x = 0, the view box spans -5 to 5 and the ahead box -10 to 10, so a
            // picture at x = 7 is asked for and one at x = 12 is not.
            if (aheadBox.Intersects(item.bounds))
                out.AskAhead(item.renderer->AheadTexture());
            continue;
        }
        if (!boxView && !frustum.TestBounds(item.bounds))
            continue;
        const Bounds& b = item.bounds;
        const float centreDepth = Dot(forward, b.center - view.position);
        if (!view.orthographic) {
            // Perspective divides by depth: a renderer reaching the near plane is left out
            // whole rather than drawn torn.
            const Vec3 e = b.extents;
            // Half the length of the box along the view direction. Looking along +z at a box with
            // centre depth 2.1 and z extent 2, the nearest point is at 0.1; with a near plane of
            // 0.3 the renderer is dropped.
            const float reach = std::fabs(forward.x) * e.x + std::fabs(forward.y) * e.y +
                                std::fabs(forward.z) * e.z;
            if (centreDepth - reach < view.nearClip)
                continue;
        }
        // Packs layer and order into one number that compares by layer first. Order 0 becomes 2^31
        // in the low half and order -1 one less, so negative orders sort properly. Layer -1 with
        // the highest order gives -1, still below layer 0 with the lowest order, which gives 0.
        // Multiplying also handles negative layers, where a left shift may not be defined.
        const int64_t sorting =
            static_cast<int64_t>(item.sortingLayer) * (int64_t{1} << 32) +
            (static_cast<int64_t>(item.sortingOrder) - std::numeric_limits<int32_t>::min());
        keys_.push_back({sorting, centreDepth, static_cast<uint32_t>(i), item.serial});
    }
    // Larger depth comes first so that nearer renderers cover farther ones. The serial differs
    // between renderers, which makes the result independent of the registry's order even though
    // std::sort is not stable.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.sorting != b.sorting)
            return a.sorting < b.sorting;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.serial < b.serial;
    });
    const ScreenProjector projector(view);
    for (const Key& k : keys_) {
        const WorldDrawItem& item = items_[k.item];
        item.renderer->Emit(item, projector, out);
    }
    drawn_ += keys_.size();
}

bool WorldRenderPass::DrawCamera(const WorldCamera& camera, DrawList& out) {
    const Camera view = camera.CurrentView();
    if (!view.CanDraw())
        return false;
    out.PushClip(ClipPixels(view.pixelRect));
    // A fully transparent colour would add a rectangle that changes nothing, so it is skipped.
    if (camera.clearFlags == CameraClear::SolidColor && camera.backgroundColor.a > 0)
        out.AddRect(view.pixelRect, camera.backgroundColor);
    Emit(camera, out);
    out.PopClip();
    return true;
}

bool WorldRenderPass::RenderTarget(WorldCamera& camera) {
    RenderTexture* target = camera.targetTexture.get();
    if (target == nullptr || !target->valid())
        return false;
    const Camera view = camera.CurrentView();
    if (!view.CanDraw())
        return false;
    PixelImage& image = target->canvas();
    targetList_.Clear();
    // The pixels are written directly, not blended as a rectangle, so a transparent background
    // really replaces the old picture. The loops stay inside the image whatever the pixel rect is.
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color32 clear = ToColor32(camera.backgroundColor);
        const RectInt px = ClipPixels(view.pixelRect);
        for (int y = std::max(0, px.y); y < std::min(image.Height(), px.y + px.height); ++y) {
            for (int x = std::max(0, px.x); x < std::min(image.Width(), px.x + px.width); ++x)
                image.Set(x, y, clear);
        }
    }
    targetList_.PushClip(ClipPixels(view.pixelRect));
    Emit(camera, targetList_);
    targetList_.PopClip();
    SoftwareRasterizer::Draw(targetList_, image, Textures());
    // Comes after the rasteriser, so that the committed picture holds the finished drawing.
    target->Commit();
    return true;
}

// Places the renderers afresh, because they may have moved since the last frame. This replaces
// items_ for later DrawCamera calls too.
bool WorldRenderPass::RenderToTarget(WorldCamera& camera) {
    Prepare();
    camera.SyncView();
    const bool drawn = RenderTarget(camera);
    if (drawn)
        WorldCamera::EndCameraRendering().Invoke(camera);
    return drawn;
}

void WorldRenderPass::Draw(DrawList& out) {
    drawn_ = 0;
    // Views are synced for all cameras before any is drawn, so a handler run after the first one
    // already finds the others' view() current.
    cameras_.assign(WorldCamera::Enabled().begin(), WorldCamera::Enabled().end());
    for (WorldCamera* c : cameras_)
        c->SyncView();
    if (cameras_.empty())
        return;
    Prepare();
    // Insertion sort: stable without a scratch buffer, and there are only a few cameras.
    auto before = [](const WorldCamera* a, const WorldCamera* b) {
        const bool ta = a->targetTexture != nullptr;
        const bool tb = b->targetTexture != nullptr;
        if (ta != tb)
            return ta;
        return a->depth < b->depth;
    };
    // Screen camera A at depth 0, target camera B at depth 5 and screen camera C at depth -1 end
    // up as B, C, A. Equal cameras are never swapped, so they keep the order in which they were
    // enabled.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    }
    // The list is a copy: a handler of the notice may enable or disable cameras, and one
    // disabled before its turn no longer draws.
    for (WorldCamera* c : cameras_) {
        if (!c->isActiveAndEnabled())
            continue;
        const bool drawn = c->targetTexture ? RenderTarget(*c) : DrawCamera(*c, out);
        if (drawn)
            WorldCamera::EndCameraRendering().Invoke(*c);
    }
}

}  // namespace engine

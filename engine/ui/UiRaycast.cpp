/*
 * Collects the graphics under a screen point by walking the UI with a visitor that rejects
 * candidates step by step, then sorts the survivors by draw order. RaycastTop runs the same full
 * pass and takes the first result. Hits hold plain pointers and do not keep their objects alive.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {

namespace {

class HitCollector : public UiVisitor {
public:
    HitCollector(Vec2 point, std::vector<UiHit>& out) : point_(point), out_(out) {}

    void Visit(const UiVisit& v) override {
        if (!v.raycastable || !v.group.blocksRaycasts || !v.graphic->raycastTarget)
            return;
        // A scene still waking takes no touch: its parts have not all started.
        if (const Scene* scene = v.object->scene(); scene != nullptr && scene->waking())
            return;
        // The clip is compared in screen space, so this test comes before the point is converted
        // to local space.
        if (v.clip != nullptr && !v.clip->Contains(point_))
            return;
        Affine2 inv;
        // A graphic whose matrix has no inverse, such as one scaled to zero, cannot be hit.
        if (!v.world.Invert(inv))
            return;
        const Vec2 local = inv.Apply(point_);
        if (!v.rect.Contains(local) || !v.graphic->RaycastLocal(local))
            return;
        out_.push_back({v.graphic, v.object, v.drawOrder, point_, local});
    }

private:
    Vec2 point_;
    std::vector<UiHit>& out_;
};

UiWalker& Walker() {
    static UiWalker walker;
    return walker;
}

}  // namespace

void UiRaycast::RaycastAll(Vec2 screenPoint, std::vector<UiHit>& out) {
    out.clear();
    HitCollector collector(screenPoint, out);
    Walker().Walk(collector, false);
    // Descending order: draw orders 3, 7, 5 become 7, 5, 3.
    std::sort(out.begin(), out.end(),
              [](const UiHit& a, const UiHit& b) { return a.drawOrder > b.drawOrder; });
}

UiHit UiRaycast::RaycastTop(Vec2 screenPoint) {
    // Kept between calls so its capacity is reused; the hit is returned by value and outlives the
    // next call.
    static std::vector<UiHit> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? UiHit{} : hits.front();
}

}  // namespace engine

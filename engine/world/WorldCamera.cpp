/*
 * Keeps a registry of enabled cameras and turns each camera's fields and transform into the Camera
 * value used for drawing and point conversion. Enabling adds the component to the registry;
 * disabling or destroying it removes it. Both Main() and the world pass read that one list, so its
 * order decides ties between cameras. Render() hands a single camera to the world pass at once,
 * outside the frame's own drawing.
 */
#include "engine/world/WorldCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/world/WorldRenderPass.h"

namespace engine {
namespace {

std::vector<WorldCamera*>& Registry() {
    static std::vector<WorldCamera*> cameras;
    return cameras;
}

}  // namespace

WorldCamera* WorldCamera::Main() {
    WorldCamera* best = nullptr;
    for (WorldCamera* c : Registry()) {
        // A marked camera wins at once, even one with a target texture; the fallback considers
        // screen cameras only. The strict comparison keeps the first enabled of equal depths.
        if (c->isMain)
            return c;
        if (!c->targetTexture && (best == nullptr || c->depth < best->depth))
            best = c;
    }
    return best;
}

std::span<WorldCamera* const> WorldCamera::Enabled() {
    return Registry();
}

Event<WorldCamera&>& WorldCamera::EndCameraRendering() {
    static Event<WorldCamera&> event;
    return event;
}

WorldCamera::~WorldCamera() {
    std::erase(Registry(), this);
}

void WorldCamera::OnEnable() {
    SyncView();
    auto& r = Registry();
    // A second entry would make the pass draw this camera twice a frame.
    if (std::find(r.begin(), r.end(), this) == r.end())
        r.push_back(this);
}

void WorldCamera::OnDisable() {
    std::erase(Registry(), this);
}

Rect WorldCamera::pixelRect() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    }
    // The normalised rect is cut to the target, as a camera cannot draw outside it.
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f) * w;
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f) * w;
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f) * h;
    // The max keeps a reversed rect empty instead of negative. On an 800 pixel wide target, xMin
    // 0.5 and xMax 1.5 give pixels 400 to 800; xMin 1.2 and xMax 1.5 both clamp to 800, so the
    // width is zero.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void WorldCamera::SetPixelRect(Rect pixels) {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    }
    // Without a target area there is nothing to divide by, so the old rect stays.
    if (w <= 0 || h <= 0)
        return;
    rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

float WorldCamera::aspect() const {
    return CurrentView().Aspect();
}

Camera WorldCamera::CurrentView() const {
    Camera c;
    c.orthographic = orthographic;
    c.orthographicSize = orthographicSize;
    c.fieldOfView = fieldOfView;
    c.nearClip = nearClipPlane;
    c.farClip = farClipPlane;
    c.position = transform().position();
    c.rotation = transform().rotation();
    c.pixelRect = pixelRect();
    return c;
}

bool WorldCamera::Render() {
    return WorldRenderPass::Main().RenderToTarget(*this);
}

}  // namespace engine

/*
 * Keeps the list of enabled canvases and answers questions about their nesting, draw order and
 * scale. OnEnable and OnDisable maintain the shared list and stamp each canvas from a global
 * counter, while the queries walk up the parents at every call, so they follow a reparented canvas
 * at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it is ready whenever the first canvas is
// enabled.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}
uint64_t g_sequence = 0;
}  // namespace

void Canvas::Awake() {
    RectTransform::Of(gameObject()).SyncTransform();
}

void Canvas::OnEnable() {
    if (RectTransform* rt = GetComponent<RectTransform>())
        rt->SyncTransform();
    enableSequence_ = ++g_sequence;
    Live().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

const std::vector<Canvas*>& Canvas::LiveCanvases() {
    return Live();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (const GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
        if (Canvas* c = p->GetComponent<Canvas>())
            root = c;
    }
    return *root;
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting)
        return sortingOrder;
    // Recursion stops at the nearest ancestor canvas that is a root or overrides sorting: under an
    // overriding canvas of order 10 inside a root of order 5, a plain nested canvas gets 10.
    const GameObject* p = gameObject().parent();
    const Canvas* parent = p != nullptr ? p->GetComponentInParent<Canvas>(true) : nullptr;
    return parent != nullptr ? parent->EffectiveSortingOrder() : sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (&root != this)
        return root.scaleFactor();
    // A world-space root keeps its set factor even when it carries a CanvasScaler, as the screen
    // size has no say there.
    if (renderMode == RenderMode::WorldSpace)
        return scaleFactor_;
    // The enabled flag, not the lifecycle state: layout must not depend on whether the scene
    // has woken yet.
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->enabled())
        return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                          static_cast<float>(Screen::height()));
    return scaleFactor_;
}

}  // namespace engine

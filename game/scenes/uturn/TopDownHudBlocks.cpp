/*
 * Walks the HUD roots that Find cached, depth first, and gathers the screen rectangles of the
 * painted images. Find has to run before Collect, which passes over null roots.
 */
#include "game/scenes/uturn/TopDownHudBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiQueries.h"

namespace kv {
namespace {

// Both sides must reach 90%: on a 1000 by 2000 screen, 900 by 1800 is a backdrop but 1000 by 1700
// is not.
bool Backdrop(const engine::Rect& rect) {
    return rect.width >= 0.9f * static_cast<float>(engine::Screen::width()) &&
           rect.height >= 0.9f * static_cast<float>(engine::Screen::height());
}

void CollectFrom(const engine::GameObject& object, std::vector<engine::Rect>& out,
                 bool touchedOnly) {
    if (!object.activeInHierarchy())
        return;
    const auto* image = object.GetComponent<engine::Image>();
    // A disabled, fully transparent or backdrop image does not end the branch; the walk goes on
    // into its children.
    if (image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.0f) {
        const engine::Rect rect = engine::ScreenRectOf(object);
        if (!Backdrop(rect)) {
            // With touchedOnly an image that takes no touches is dropped, yet it still ends its
            // branch.
            if (!touchedOnly || image->raycastTarget)
                out.push_back(rect);
            return;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectFrom(*object.GetChild(i), out, touchedOnly);
}

}  // namespace

void TopDownHudBlocks::Find(const engine::Scene& scene) {
    for (std::size_t i = 0; i < Roots.size(); ++i)
        roots_[i] = scene.Find(Roots[i]);
}

void TopDownHudBlocks::Collect(std::vector<engine::Rect>& out, bool touchedOnly) const {
    out.clear();
    for (const engine::GameObject* root : roots_)
        if (root != nullptr)
            CollectFrom(*root, out, touchedOnly);
}

}  // namespace kv

#include "game/core/ui/SharedPanelTheme.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/KulinerButtonTypography.h"
#include "game/core/ui/UIContentFit.h"
#include "game/core/ui/UITextContrast.h"
#include "game/core/ui/WartegReferenceTheme.h"

namespace kv {

SharedPanelTheme& SharedPanelTheme::Mark(engine::GameObject& root) {
    if (auto* mark = root.GetComponent<SharedPanelTheme>())
        return *mark;
    return root.AddComponent<SharedPanelTheme>();
}

bool SharedPanelTheme::Eligible(const engine::GameObject& g) {
    return g.GetComponent<SharedPanelTheme>() != nullptr;
}

int SharedPanelTheme::Prepare(engine::GameObject& root) {
    return Prepare(root, WartegReferenceTheme::Shared());
}

int SharedPanelTheme::Prepare(engine::GameObject& root, const WartegReferenceTheme* theme) {
    int changes = 0;
    if (theme != nullptr && Eligible(root))
        changes += theme->Apply(root);
    changes += UIContentFit::Apply(root, true, theme);
    changes += KulinerButtonTypography::Apply(root, true, theme);
    std::vector<engine::Canvas*> canvases;
    root.GetComponentsInChildren(canvases, true);
    if (canvases.empty() || canvases.front() != root.GetComponent<engine::Canvas>()) {
        if (auto* above = root.GetComponentInParent<engine::Canvas>(true)) {
            canvases.insert(canvases.begin(), above);
        }
    }
    for (engine::Canvas* canvas : canvases)
        changes += UITextContrast::Apply(canvas, true);
    return changes;
}

}  // namespace kv

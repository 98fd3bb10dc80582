/*
 * Runs four passes over a window's object tree in a fixed order: theme, fit, button font,
 * contrast. Prepare does it inside one call and adds up the changes; PrepareInSteps queues each
 * pass with the scene manager and drops the counts. Mark puts the component on a root, and the
 * theme pass reads it, so a builder has to mark the root before either call for that pass to run.
 * The other three passes run with or without the mark.
 */
#include "game/core/ui/SharedPanelTheme.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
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

namespace {

// Gathers the canvases under the root, inactive ones too, and adds up what UITextContrast changes
// on each.
int Contrast(engine::GameObject& root) {
    int changes = 0;
    std::vector<engine::Canvas*> canvases;
    root.GetComponentsInChildren(canvases, true);
    // A root without a canvas of its own draws on one further up, so that one goes in front. A
    // root with no canvas that holds one nested canvas thus gives two to go through.
    if (canvases.empty() || canvases.front() != root.GetComponent<engine::Canvas>()) {
        if (auto* above = root.GetComponentInParent<engine::Canvas>(true)) {
            canvases.insert(canvases.begin(), above);
        }
    }
    for (engine::Canvas* canvas : canvases)
        changes += UITextContrast::Apply(canvas, true);
    return changes;
}

}  // namespace

int SharedPanelTheme::Prepare(engine::GameObject& root, const WartegReferenceTheme* theme) {
    int changes = 0;
    if (theme != nullptr && Eligible(root))
        changes += theme->Apply(root);
    changes += UIContentFit::Apply(root, true, theme);
    changes += KulinerButtonTypography::Apply(root, true, theme);
    // Contrast goes last so that it judges the images and fonts the earlier passes left behind.
    return changes + Contrast(root);
}

void SharedPanelTheme::PrepareInSteps(engine::GameObject& root, std::function<void()> then) {
    using Pass = void (*)(engine::GameObject&, const WartegReferenceTheme*);
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // static.
    static constexpr Pass kPasses[] = {
        [](engine::GameObject& g, const WartegReferenceTheme* theme) {
            if (theme != nullptr && Eligible(g))
                theme->Apply(g);
        },
        [](engine::GameObject& g, const WartegReferenceTheme* theme) {
            UIContentFit::ApplyInSteps(g, true, theme);
        },
        [](engine::GameObject& g, const WartegReferenceTheme* theme) {
            KulinerButtonTypography::Apply(g, true, theme);
        },
        [](engine::GameObject& g, const WartegReferenceTheme*) { Contrast(g); },
    };
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // A queued step may run after the window is destroyed; the Ref then gives null and the step
    // does nothing.
    const engine::Ref<engine::GameObject> window(&root);
    for (Pass pass : kPasses) {
        scenes.BuildLater([window, pass](engine::Scene&) {
            // The theme is looked up when the step runs, not when it is queued.
            if (engine::GameObject* g = window.get())
                pass(*g, WartegReferenceTheme::Shared());
        });
    }
    // Queued after the passes. The callback is skipped when the window is gone or no callback was
    // given.
    scenes.BuildLater([window, then = std::move(then)](engine::Scene&) {
        if (window.get() != nullptr && then)
            then();
    });
}

}  // namespace kv

#pragma once
// Marks a window root that takes the shared panel theme, and prepares windows built in code:
// the theme, fit, button-font and contrast passes run once, where the window is built. A window
// takes the theme because its builder marked it, never because of what it is called.

#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kv {

class WartegReferenceTheme;

class SharedPanelTheme : public engine::Component {
public:
    SharedPanelTheme() = default;
    SharedPanelTheme(const SharedPanelTheme& other) : engine::Component(other) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SharedPanelTheme>(*this);
    }

    // Marks `root` as taking the shared theme (once; a second mark is the first).
    static SharedPanelTheme& Mark(engine::GameObject& root);
    // Whether the root carries the mark.
    static bool Eligible(const engine::GameObject& g);

    // Runs the passes over a freshly built window, in order: the theme pass (only for an
    // eligible root), the fit pass, the button-font pass, then the contrast pass over every
    // canvas the window draws on. Inactive parts are included. Returns the changes counted.
    static int Prepare(engine::GameObject& root);
    static int Prepare(engine::GameObject& root, const WartegReferenceTheme* theme);
    // The same passes in the same order, each a build step of its own, then `then`: a big
    // window (the kiosk's hundreds of rows) spreads them over frames when the scene is built
    // over frames, and runs them at once, inside the call, otherwise.
    static void PrepareInSteps(engine::GameObject& root, std::function<void()> then);
};

}  // namespace kv

/*
 * Answers a script's questions about the running engine and steps it frame by frame. Objects are
 * looked up afresh in each call, so no object pointers are kept between frames; the engine and
 * input are held by reference and must outlive this object. Step advances the engine, and the
 * queries then read the state it left. A path that finds nothing gives an empty result or an
 * explanatory text, not an exception.
 */
#include "engine/headless/EngineScriptWorld.h"

#include "engine/core/BackgroundWork.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRaycast.h"
#include "engine/world/WorldRenderer.h"

namespace engine {
namespace {

// Writes one line for the object, then its children in order, two spaces deeper per level.
// Inactive branches are listed too. Roots start at depth 1, which indents them under their scene's
// heading.
void DescribeObject(GameObject& object, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    // + active, - switched off itself, ~ on but under a switched-off parent.
    out << (object.activeInHierarchy() ? '+' : (object.activeSelf() ? '~' : '-')) << ' '
        << object.name();
    // Only the object's own text: its parents would otherwise repeat their children's.
    if (const Text* text = object.GetComponent<Text>())
        out << " \"" << text->text << '"';
    out << '\n';
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        DescribeObject(*object.GetChild(i), depth + 1, out);
    }
}

// Its own renderers and graphics only: a parent does not count as drawn by its children.
bool Draws(const GameObject& object) {
    if (!object.activeInHierarchy())
        return false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        if (const auto* r = dynamic_cast<const WorldRenderer*>(c); r && r->drawsSomething())
            return true;
        // The colour is not looked at here, unlike in Paints, which requires an alpha above 0.
        if (const auto* g = dynamic_cast<const Graphic*>(c); g && g->isActiveAndEnabled())
            return true;
    }
    return false;
}

}  // namespace

EngineScriptWorld::EngineScriptWorld(Engine& engine, Input& input, ScreenshotHook screenshot,
                                     std::function<void()> afterStep)
    : engine_(engine),
      input_(input),
      screenshot_(std::move(screenshot)),
      afterStep_(std::move(afterStep)) {}

void EngineScriptWorld::Step(double delta) {
    engine_.Step(delta);
    // Background work is waited for before the hook runs, so both the hook and the next frame come
    // after it.
    WaitForBackgroundWork();
    if (afterStep_)
        afterStep_();
}

std::optional<std::string> EngineScriptWorld::ShownText(GameObject& object) {
    std::string text = TextOf(object);
    // An empty string counts as no text, so callers have one case to test instead of two.
    if (text.empty())
        return std::nullopt;
    return text;
}

// An inactive object is still described; only a path that finds nothing gives nullopt.
std::optional<ScriptObject> EngineScriptWorld::Inspect(std::string_view path) {
    GameObject* object = engine_.scenes().Find(path);
    if (object == nullptr)
        return std::nullopt;
    ScriptObject result;
    result.activeInHierarchy = object->activeInHierarchy();
    result.text = ShownText(*object);
    result.worldPosition = object->transform().position();
    result.drawn = Draws(*object);
    // Without a RectTransform there is no screen rectangle, and screenCentre keeps its initial
    // value.
    if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        result.screenCentre = ScreenRect(*rect).center();
    }
    return result;
}

ScriptHit EngineScriptWorld::HitTest(std::string_view path, Vec2 screenPoint) {
    ScriptHit result;
    GameObject* target = engine_.scenes().Find(path);
    // The raycast ignores the path, so top names whatever lies uppermost even when the target does
    // not exist. onTarget goes by ancestry, so a hit on a label inside a button counts for the
    // button.
    const UiHit hit = UiRaycast::RaycastTop(screenPoint);
    if (hit.object == nullptr)
        return result;
    result.top = hit.object->path();
    result.onTarget = target != nullptr && hit.object->IsChildOf(*target);
    return result;
}

std::vector<ScriptButton> EngineScriptWorld::ActiveButtons() {
    std::vector<ScriptButton> out;
    for (Button* button : engine_.scenes().FindObjectsOfType<Button>()) {
        // A button can be enabled and still not interactable, so both are tested.
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) {
            continue;
        }
        GameObject& object = button->gameObject();
        out.push_back({object.path(), TextOf(object)});
    }
    return out;
}

std::string EngineScriptWorld::ActiveSceneName() {
    Scene* active = engine_.scenes().activeScene();
    return active == nullptr ? std::string() : active->name();
}

std::string EngineScriptWorld::DescribeTree() {
    std::ostringstream out;
    out << "# + active, - inactive, ~ active itself but under an inactive parent\n";
    Scene* active = engine_.scenes().activeScene();
    engine_.scenes().ForEachScene([&](Scene& scene) {
        // Scenes are compared by address, so of two with the same name only the active one is
        // marked. With no active scene, none is.
        out << "scene \"" << scene.name() << '"' << (&scene == active ? " (active)" : "") << '\n';
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            DescribeObject(*scene.GetRoot(i), 1, out);
        }
    });
    return out.str();
}

bool EngineScriptWorld::Screenshot(const std::string& file, std::string& error) {
    // Calling an empty std::function would throw, so a run without a hook is answered with an
    // error text.
    if (!screenshot_) {
        error = "this run has no screen to capture";
        return false;
    }
    return screenshot_(file, error);
}

namespace {

// The RectTransform is required because CheckPanels dereferences it without testing again.
bool Paints(GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    return image != nullptr && image->isActiveAndEnabled() && image->color.a > 0.0f &&
           object.GetComponent<RectTransform>() != nullptr;
}

// The topmost painted objects under `object` (itself included), active ones only.
void CollectPanels(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy())
        return;
    if (Paints(object)) {
        out.push_back(&object);
        // Stops at the outermost painted object. Images inside a panel would otherwise be reported
        // as overlapping it.
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectPanels(*object.GetChild(i), out);
}

}  // namespace

// Returns an empty string when the layout passes, otherwise the first problem found. Each path
// must name an active object. Panels from all paths go into one list, so two panels under the same
// path are compared as well.
std::string EngineScriptWorld::CheckPanels(const std::vector<std::string>& paths) {
    std::vector<GameObject*> panels;
    for (const std::string& path : paths) {
        GameObject* root = engine_.scenes().Find(path);
        if (root == nullptr)
            return "no object at \"" + path + "\"";
        if (!root->activeInHierarchy())
            return "\"" + path + "\" is inactive";
        CollectPanels(*root, panels);
    }
    if (panels.empty())
        return "no panel under the given objects";
    // Tolerance for small deviations: on a screen 1280 wide, a right edge at 1280.4 passes and one
    // at 1280.6 fails.
    constexpr float kSlack = 0.5f;
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    // boxes[i] belongs to panels[i]; the overlap message relies on the two lists staying in step.
    std::vector<Rect> boxes;
    for (GameObject* p : panels) {
        const Rect r = ScreenRect(*p->GetComponent<RectTransform>());
        if (r.xMin() < screen.xMin() - kSlack || r.yMin() < screen.yMin() - kSlack ||
            r.xMax() > screen.xMax() + kSlack || r.yMax() > screen.yMax() + kSlack) {
            std::ostringstream why;
            why << '"' << p->path() << "\" at (" << r.x << ", " << r.y << ") " << r.width << " x "
                << r.height << " sticks out of the " << screen.width << " x " << screen.height
                << " screen";
            return why.str();
        }
        boxes.push_back(r);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 compares each pair once and no entry with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect both = boxes[i].Intersect(boxes[j]);
            // Both sides must exceed the slack: panels that share an edge or overlap by 0.3 x 200
            // pass, while 2 x 200 is reported.
            if (both.width > kSlack && both.height > kSlack)
                return '"' + panels[i]->path() + "\" overlaps \"" + panels[j]->path() + '"';
        }
    }
    return {};
}

void EngineScriptWorld::Kill() {
    // _Exit runs no destructors or atexit handlers and need not flush C streams, so buffered
    // output is written out first.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace engine

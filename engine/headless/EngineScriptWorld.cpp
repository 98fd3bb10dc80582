#include "engine/headless/EngineScriptWorld.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

void DescribeObject(GameObject& object, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    // + active, - switched off itself, ~ on but under a switched-off parent.
    out << (object.activeInHierarchy() ? '+' : (object.activeSelf() ? '~' : '-')) << ' '
        << object.name();
    if (const std::optional<std::string> text = EngineScriptWorld::ShownText(object)) {
        out << " \"" << *text << '"';
    }
    out << '\n';
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        DescribeObject(*object.GetChild(i), depth + 1, out);
    }
}

}  // namespace

EngineScriptWorld::EngineScriptWorld(Engine& engine, Input& input, ScreenshotHook screenshot)
    : engine_(engine), input_(input), screenshot_(std::move(screenshot)) {}

void EngineScriptWorld::Step(double delta) { engine_.Step(delta); }

std::optional<std::string> EngineScriptWorld::ShownText(GameObject&) { return std::nullopt; }

std::optional<ScriptObject> EngineScriptWorld::Inspect(std::string_view path) {
    GameObject* object = engine_.scenes().Find(path);
    if (object == nullptr) return std::nullopt;
    ScriptObject result;
    result.activeInHierarchy = object->activeInHierarchy();
    result.text = ShownText(*object);
    return result;
}

ScriptHit EngineScriptWorld::HitTest(std::string_view, Vec2) { return {}; }

std::vector<ScriptButton> EngineScriptWorld::ActiveButtons() { return {}; }

std::string EngineScriptWorld::ActiveSceneName() {
    Scene* active = engine_.scenes().activeScene();
    return active == nullptr ? std::string() : active->name();
}

std::string EngineScriptWorld::DescribeTree() {
    std::ostringstream out;
    out << "# + active, - inactive, ~ active itself but under an inactive parent\n";
    Scene* active = engine_.scenes().activeScene();
    engine_.scenes().ForEachScene([&](Scene& scene) {
        out << "scene \"" << scene.name() << '"' << (&scene == active ? " (active)" : "") << '\n';
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            DescribeObject(*scene.GetRoot(i), 1, out);
        }
    });
    return out.str();
}

bool EngineScriptWorld::Screenshot(const std::string& file, std::string& error) {
    if (!screenshot_) {
        error = "this run has no screen to capture";
        return false;
    }
    return screenshot_(file, error);
}

}  // namespace engine

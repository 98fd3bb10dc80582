#pragma once
// The running engine as a headless script sees it: objects found by path across every loaded
// scene (the persistent one included), the UI's screen rectangles, raycast and texts, and
// frames stepped through Engine::Step. Screenshots go through a hook the backend provides,
// so this stays free of any drawing backend.

#include <functional>
#include <string>

#include "engine/headless/ScriptWorld.h"

namespace engine {

class Engine;
class GameObject;

using ScreenshotHook = std::function<bool(const std::string& file, std::string& error)>;

class EngineScriptWorld : public ScriptWorld {
public:
    // `afterStep` runs after every frame (a window pumps its events and presents there).
    EngineScriptWorld(Engine& engine, Input& input, ScreenshotHook screenshot,
                      std::function<void()> afterStep = {});

    Input& ScriptInput() override { return input_; }
    void Step(double delta) override;
    std::optional<ScriptObject> Inspect(std::string_view path) override;
    ScriptHit HitTest(std::string_view path, Vec2 screenPoint) override;
    std::vector<ScriptButton> ActiveButtons() override;
    std::string ActiveSceneName() override;
    std::string DescribeTree() override;
    bool Screenshot(const std::string& file, std::string& error) override;
    void Kill() override;
    std::string CheckPanels(const std::vector<std::string>& paths) override;

    // The text an object shows (its own text component), if any.
    static std::optional<std::string> ShownText(GameObject& object);

private:
    Engine& engine_;
    Input& input_;
    ScreenshotHook screenshot_;
    std::function<void()> afterStep_;
};

}  // namespace engine

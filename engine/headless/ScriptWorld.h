#pragma once
// What a headless script sees of the running game. The engine's implementation is
// EngineScriptWorld; tests of the script runner give it a small fake.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Input;

// An object found by path (across every loaded scene, inactive objects included).
struct ScriptObject {
    bool activeInHierarchy = false;
    std::optional<Vec2> screenCentre;  // centre of its screen rectangle, when it has one
    std::optional<std::string> text;   // the text it shows, when it shows one
    Vec3 worldPosition;                // where its transform stands in the world
    bool drawn = false;                // a world renderer or UI graphic of its own draws this frame
};

struct ScriptButton {
    std::string path;
    std::string text;  // what the button shows
};

struct ScriptHit {
    bool onTarget = false;  // the topmost hit is the object or one of its descendants
    std::string top;        // path of the topmost hit, empty when nothing was hit
};

class ScriptWorld {
public:
    virtual ~ScriptWorld() = default;

    // The input the steps feed; it takes effect at the next Step.
    virtual Input& ScriptInput() = 0;
    // Runs one frame of `delta` seconds.
    virtual void Step(double delta) = 0;

    // std::nullopt when no object has that path.
    virtual std::optional<ScriptObject> Inspect(std::string_view path) = 0;
    // The UI raycast at a screen point (pixels, y up), as a player's press would see it.
    virtual ScriptHit HitTest(std::string_view path, Vec2 screenPoint) = 0;
    // Buttons that are active in the hierarchy and interactable, in scene order.
    virtual std::vector<ScriptButton> ActiveButtons() = 0;
    virtual std::string ActiveSceneName() = 0;

    // The hierarchy of every loaded scene, with active flags and texts.
    virtual std::string DescribeTree() = 0;
    // Draws the current frame and writes it as a PNG. False with `error` set on failure.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Ends the process at once, as if it were killed: nothing the game does on quitting runs.
    // The runner stops after it, should an implementation return.
    virtual void Kill() = 0;
};

}  // namespace engine

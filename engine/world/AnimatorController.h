#pragma once
// AnimatorController: the state machine an Animator runs, read from a JSON file under assets/
// (Resources path without extension, "animation/walker/Walker").
//
//   {
//     "parameters": [{"name": "speed", "type": "float", "default": 0},
//                    {"name": "Hit", "type": "trigger"}],   // float, int, bool, trigger
//     "defaultState": "Idle",                                // else the first state
//     "states": [
//       {"name": "Idle", "clip": "animation/walker/Idle", "speed": 1,
//        "speedParameter": "speed",                           // optional float multiplier
//        "transitions": [
//          {"to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater",
//                                          "threshold": 0.1}]},
//          {"to": "Rest", "exitTime": 1.0, "offset": 0}]}
//     ],
//     "anyState": [{"to": "Hurt", "conditions": [{"parameter": "Hit", "mode": "if"}]}]
//   }
//
// Condition modes: "if" / "ifNot" (bool; "if" for triggers), "greater" / "less" (float, int),
// "equals" / "notEqual" (int). A transition fires when all its conditions hold and, with an
// "exitTime" (in normalized time), when the state's time reaches it: below 1 on a looping
// clip, each loop as it passes that fraction; otherwise once it is that far in. "offset" is the
// normalized time the target state starts at. Transitions are instant: sprite frames do not blend.
// Any-state transitions are checked first and never re-enter the current state unless
// "canTransitionToSelf".
//
// Load logs a missing controller or clip by name and gives null; a malformed file is refused
// with one error line naming the file and the field.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonFwd.h"
#include "engine/world/AnimationClip.h"

namespace engine {

// Names of states and parameters as numbers (32-bit FNV-1a), usable at compile time:
//     static constexpr int kSpeed = AnimatorHash("Speed");
constexpr int AnimatorHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

class AnimatorController {
public:
    enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0;  // index into parameters()
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = 0;  // index into states()
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;
        float offset = 0;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int hash = 0;
        std::string clipPath;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        int speedParameter = -1;  // float parameter multiplying the speed, or -1
        std::vector<Transition> transitions;
    };

    // Loads the controller and the clips of its states; null (with one log line) when it or
    // a clip is missing or refused.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // Reads a controller whose clips come from `clipFor(path)`; a null clip refuses the file
    // at the field that names it. Throws animation_json::Refusal.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string name,
                                                        const ClipSource& clipFor);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    int FindState(int hash) const;
    int FindParameter(int hash) const;

private:
    friend class AnimatorControllerLoader;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
    bool valid_ = true;
};

}  // namespace engine

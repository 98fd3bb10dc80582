#pragma once
// Animator: plays an AnimatorController on its object. Each frame (after every game pass,
// ExecutionOrder::kAnimators) it advances the current state by the frame's scaled time times
// its speed, takes at most one transition, and poses the object and its children from the
// current state's clip: sprites and colours through their SpriteRenderer, position, rotation
// and scale through their Transform.
//
// - Update(seconds) advances by hand; Update(0) re-evaluates transitions and the pose without
//   advancing (after setting parameters, to show the result at once).
// - A disabled animator stands still and keeps its state and parameters; enabling it again
//   continues where it was. Rebind() goes back to the default state and parameter values and
//   finds the animated children again (after the hierarchy changed).
// - Parameters are set by name or by hash (AnimatorHash); a name the controller does not have,
//   or a value of another type, is ignored. A trigger stays set until a transition that tests
//   it fires (which clears it) or ResetTrigger.
// - Without a controller (none set, or LoadController failed: logged once) it does nothing.
// - When a transition fires, the new state starts at its offset; the rest of that frame's time
//   is not carried over.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/ExecutionOrder.h"

namespace engine {

class SpriteRenderer;

struct AnimatorStateInfo {
    int nameHash = 0;
    // Seconds played over the clip length; the whole part counts the loops done.
    float normalizedTime = 0;
    float length = 0;           // of the state's clip, in seconds
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value (1 without one)
    bool loop = false;
    bool IsName(std::string_view name) const { return AnimatorHash(name) == nameHash; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;  // 1 for the clip playing; states do not blend
};

class Animator : public Component {
public:
    static constexpr int kDefaultExecutionOrder = ExecutionOrder::kAnimators;

    Animator();
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // False, with one log line, when the controller or one of its clips is missing or refused;
    // the animator then has no controller.
    bool LoadController(std::string_view path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    bool HasParameter(int hash) const { return Find(hash) >= 0; }
    bool HasParameter(std::string_view name) const { return HasParameter(AnimatorHash(name)); }
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    // For triggers too: whether it is set.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }

    // Jumps to a state at a normalized time; shown at the next update. Unknown: logged.
    void Play(int stateHash, float normalizedTime = 0);
    void Play(std::string_view state, float normalizedTime = 0);

    void Update(float deltaSeconds);
    void Rebind();

    AnimatorStateInfo GetCurrentStateInfo() const;
    AnimatorClipInfo GetCurrentClipInfo() const;
    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const;

    void Update() override;
    std::unique_ptr<Component> Clone() const override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // What one track of one state's clip animates, found by path when binding.
    struct Target {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
    };

    int Find(int hash) const;
    int FindTyped(int hash, AnimatorParameterType type) const;
    void ResetParameters();
    void Bind();
    bool Holds(const AnimatorController::Transition& t, float before, float after) const;
    bool TryTransitions(float before, float after);
    void Enter(int state, float normalizedTime);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Target> targets_;
    std::vector<std::size_t> firstTarget_;  // per state: its tracks' first entry in targets_
    int state_ = -1;
    float seconds_ = 0;  // time played in the current state, before wrapping
    float speed_ = 1;
    bool bound_ = false;
};

}  // namespace engine

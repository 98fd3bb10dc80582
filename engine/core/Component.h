#pragma once
// Component: behaviour attached to a GameObject, driven by the engine through virtual hooks.
//
// Lifecycle (each hook runs at most as described; all on the main thread):
// - Awake: once, the first time the object is active in the hierarchy of a loaded scene (even
//   when the component itself is disabled). When a scene loads, every component of the scene
//   wakes (and the enabled ones get OnEnable) before any Start runs. A component added at run
//   time to an active object of a loaded scene wakes inside AddComponent.
// - OnEnable / OnDisable: strictly paired; the component counts as enabled while `enabled` is
//   set and its object is active in the hierarchy. Disabling also stops its routines.
// - Start: once, before the component's first Update/FixedUpdate/LateUpdate, at the next
//   start pass (the start of the frame's fixed steps, or before Update), in the order the
//   components were enabled. Never before Awake of the rest of its scene. A component that is
//   disabled before its Start gets it when enabled.
// - FixedUpdate (per fixed step), Update, LateUpdate (after every Update and the routines):
//   ordered by executionOrder (lower first; equal values keep the order components were
//   added). Only enabled, started components that are not being destroyed are called.
// - OnDestroy: when the component (or its object, or its scene) is really destroyed, after
//   OnDisable; only for components that woke.
// - OnApplicationFocus / OnApplicationPause / OnApplicationQuit: to every enabled component.
//
// Components must not be touched in their constructor through gameObject(): the owner is
// attached afterwards. Put set-up in Awake. Do not call the Component:: versions of the hooks
// from overrides: the engine skips components whose class never overrides a hook.
//
// Cloning (Instantiate): a component is copied only when it overrides Clone(); others are left
// out of the copy. After the whole tree is copied, OnCloned(map) lets each copy point its
// references at the copied objects.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class CloneMap;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake and on an object active in the hierarchy (OnEnable has run).
    bool isActiveAndEnabled() const { return enabledState_; }

    int executionOrder() const { return executionOrder_; }
    void SetExecutionOrder(int order);

    // Components of the same object and its relatives (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines owned by this component: they stop when it is disabled, its object deactivated
    // or it is destroyed. Starting needs an awake, enabled component on an active object;
    // otherwise a warning is logged and the routine is dropped (an invalid handle comes back).
    // The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    bool StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A copy for Instantiate, or nullptr (the default) to leave this component out of copies.
    // Typical override: `return std::make_unique<MyComponent>(*this);`
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy once the whole tree is copied, before it wakes.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    // Bit set of hooks the concrete class overrides (filled by AddComponent).
    enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    std::uint8_t hookMask() const { return hooks_; }

protected:
    Component();
    // For Clone(): copies `enabled` and the execution order, nothing of the bookkeeping.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    std::uint64_t serial_ = 0;  // add order, for ties of executionOrder
    int executionOrder_ = 0;
    int routineCount_ = 0;
    std::size_t liveIndex_ = 0;
    std::uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool registered_ = false;
    bool dead_ = false;  // torn down: no more hooks
};

namespace detail {

// Whether T (or a base between it and Component) overrides a hook. A hook that is not publicly
// reachable on T was redeclared, so it counts as overridden.
#define KV_DETAIL_OVERRIDES(HOOK)                                              \
    template <class T>                                                         \
    constexpr bool Overrides##HOOK() {                                         \
        if constexpr (requires { &T::HOOK; }) {                                \
            return !std::is_same_v<decltype(&T::HOOK), void (Component::*)()>; \
        } else {                                                               \
            return true;                                                       \
        }                                                                      \
    }
KV_DETAIL_OVERRIDES(FixedUpdate)
KV_DETAIL_OVERRIDES(Update)
KV_DETAIL_OVERRIDES(LateUpdate)
#undef KV_DETAIL_OVERRIDES

template <class T>
constexpr std::uint8_t HookMaskOf() {
    return (OverridesFixedUpdate<T>() ? Component::kFixedUpdate : 0) |
           (OverridesUpdate<T>() ? Component::kUpdate : 0) |
           (OverridesLateUpdate<T>() ? Component::kLateUpdate : 0);
}

}  // namespace detail
}  // namespace engine

// The template members above are defined in GameObject.h, which needs Component complete.
#include "engine/core/GameObject.h"
